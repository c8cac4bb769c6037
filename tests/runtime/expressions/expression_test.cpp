/*
 * Tests the expression language behind filters and orders. Text is compiled from Windows-1252 and
 * evaluated to a number, a text, or an error with its column, and bound variables and dictionary
 * fields are read at each evaluation. Helpers turn every result into one string, so most tests are
 * tables of text and expected outcome. Names are bound per thread in stacked scopes: the fixture
 * pushes one in SetUp and pops it in TearDown, and the fields fixture adds four dictionary tables
 * on top. Order texts are split into components, each with its direction.
 */
#include "runtime/expressions/expression.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "dictionary/fields.h"
#include "runtime/expressions/expression_bindings.h"
#include "runtime/testing/halt_trap.h"
#include "runtime/testing/message_box_recorder.h"
#include "runtime/values/date.h"
#include "runtime/values/text.h"

using namespace runtime;

namespace {

// Meant only for literals known to parse: the result goes through value() without a check.
Decimal dec(std::string_view s) { return Decimal::parse(s).value(); }

// Numbers go through numberText, which drops trailing zeros (12.50 shows as 12.5). Texts are shown
// in UTF-8 so that the expectations can be written with accents.
std::string describe(const ExpressionValue& value) {
  if (value.isText()) return "text '" + toUtf8(value.text()) + "'";
  return "number " + numberText(value.number());
}

// Columns count from 1: an empty or blank text reports @1.
std::string describe(const ExpressionError& error) {
  return "error " + toUtf8(error.message) + " @" + std::to_string(error.column);
}

// Compiles and evaluates a UTF-8 text once: "number 3.5", "text 'abc'" or "error <message> @<column>".
std::string outcome(std::string_view utf8) {
  // The UTF-8 input is converted to Windows-1252 before compiling. Compile errors and evaluation
  // errors come back as the same kind of "error" string.
  auto compiled = Expression::compile(fromUtf8(utf8));
  if (const auto* error = std::get_if<ExpressionError>(&compiled)) return describe(*error);
  auto value = std::get<Expression>(compiled).evaluate();
  if (const auto* error = std::get_if<ExpressionError>(&value)) return describe(*error);
  return describe(std::get<ExpressionValue>(value));
}

// Takes text already in Windows-1252. On a compile error it records a failure and returns the
// expression 0, so the test goes on and can report more than one broken case.
Expression compiled(std::string_view cp1252) {
  auto result = Expression::compile(cp1252);
  if (const auto* error = std::get_if<ExpressionError>(&result)) {
    ADD_FAILURE() << cp1252 << ": " << describe(*error);
    return std::get<Expression>(Expression::compile("0"));
  }
  return std::move(std::get<Expression>(result));
}

// An evaluation error is recorded as a failure and returned as false.
bool passes(Expression& filter) {
  auto truth = filter.isTrue();
  if (const auto* error = std::get_if<ExpressionError>(&truth)) {
    ADD_FAILURE() << filter.text() << ": " << describe(*error);
    return false;
  }
  return std::get<bool>(truth);
}

struct Case {
  std::string text;      // UTF-8
  std::string expected;  // as outcome() writes it
};

// Each failure message carries the case's text, so a failing row can be found in the table.
void expectOutcomes(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(outcome(c.text), c.expected) << c.text;
}

// Each test binds its names in a scope of its own, as a window does.
class ExpressionTest : public ::testing::Test {
 protected:
  // The scope is pushed before binding, so these names belong to this test alone and go when
  // TearDown pops them. The variables are members, so they outlive every expression the test
  // evaluates.
  void SetUp() override {
    pushBindingScope();
    bindVariable("l_fecha", fecha_);
    bindVariable("l_cero", cero_);
    bindVariable("l_importe", importe_);
    bindVariable("l_nombre", nombre_);
  }
  void TearDown() override { popBindingScope(); }

  // makeDate takes day, month and year: 15 March 2024, which YEAR, MONTH and DAY read back below
  // as 2024, 3 and 15.
  std::int32_t fecha_ = makeDate(15, 3, 2024);
  std::int32_t cero_ = 0;
  Decimal importe_ = dec("1234.50");
  FixedString<20> nombre_{"O'Brien"};
};

// Two quotes inside a text stand for one, so '''' is a one-character text. Comparisons yield 1 or
// 0 and chain left to right, which is why 3 > 2 > 1 gives 0.
TEST_F(ExpressionTest, LiteralsOperatorsAndPrecedence) {
  expectOutcomes({
      {"12", "number 12"},
      {"12.50", "number 12.5"},
      {"'O''Brien'", "text 'O'Brien'"},
      {"''''", "text '''"},
      {"''", "text ''"},
      {"1 + 2 * 3", "number 7"},
      {"(1 + 2) * 3", "number 9"},
      {"10 - 4 - 3", "number 3"},
      {"24 / 4 / 2", "number 3"},
      {"2 * -3", "number -6"},
      {"- -3", "number 3"},
      {"+3", "number 3"},
      {"7 / 2", "number 3.5"},
      {"1 / 3", "number 0.333333333333"},
      {"0.1 + 0.2 = 0.3", "number 1"},  // exact decimals, no binary rounding
      {"'a' & 'b' & 'c'", "text 'abc'"},
      {"'ab  ' & 'c  '", "text 'abc  '"},  // joined text loses its trailing blanks, the last part keeps them
      {"'n' & 1 + 2", "text 'n3'"},        // & binds looser than +
      {"1 & 2", "text '12'"},
      {"'x' & 7 / 2", "text 'x3.5'"},
      {"'5' + 1", "number 6"},    // a text counts as the number it holds...
      {"'abc' + 1", "number 1"},  // ...and as 0 when it holds none
      {"1 = 1 AND 2 = 3", "number 0"},
      {"1 = 1 OR 2 = 3", "number 1"},
      {"1 OR 0 AND 0", "number 1"},  // AND binds tighter than OR
      {"NOT 1 = 2", "number 1"},     // NOT applies to the whole comparison
      {"NOT 0 AND 0", "number 0"},
      {"not 0 or 0", "number 1"},
      {"'x' AND '   '", "number 0"},  // a blank text is false
      {"3 > 2 > 1", "number 0"},      // (3 > 2) is 1, and 1 > 1 is false
      {"1 <> 2", "number 1"},
      {"2 <= 2 AND 2 >= 2 AND 1 < 2", "number 1"},
  });
}

// A number against a text holding a number compares as numbers. Otherwise the number is compared
// as its text, so 'abc' > 5 because "5" sorts before "abc".
TEST_F(ExpressionTest, TextsCompareWithoutTrailingBlanksAndWithNumbersByWhatTheyHold) {
  expectOutcomes({
      {"'abc' = 'abc   '", "number 1"},
      {"'abc' = '  abc'", "number 0"},  // leading blanks count
      {"'ABC' = 'abc'", "number 0"},
      {"'abc' < 'abd'", "number 1"},
      {"'ab' < 'abc'", "number 1"},
      {"'10' > '9'", "number 0"},  // two texts compare as texts...
      {"'10' > 9", "number 1"},    // ...a numeric text and a number as numbers
      {"' 05.0 ' = 5", "number 1"},
      {"5 = '-5'", "number 0"},
      {"'abc' > 5", "number 1"},  // not numeric: compared with the text "5"
      {"'1.5x' = 1.5", "number 0"},
      {"'1.5' = 3 / 2", "number 1"},
      {"'' = 0", "number 0"},  // a blank text holds no number
      {"l_nombre = 'O''Brien'", "number 1"},
      {"UPPER(l_nombre) = 'O''BRIEN'", "number 1"},
  });
}

// SUB counts position and length from 1 and truncates fractions (2.9 acts as 2). INSTRING's third
// argument is the step, negative to search from the end, and its fourth is the start: with step 1
// and start 4, 'C' in 'ABCABC' is found at 6.
TEST_F(ExpressionTest, Functions) {
  expectOutcomes({
      {"UPPER('ñandú y pingüino')", "text 'ÑANDÚ Y PINGÜINO'"},
      {"LOWER('ÁRBOL Ñ')", "text 'árbol ñ'"},
      {"upper(12.5)", "text '12.5'"},
      {"CLIP('ab  ')", "text 'ab'"},
      {"SUB('ABCDEF', 2, 3)", "text 'BCD'"},
      {"SUB('ABC', 2, 10)", "text 'BC'"},
      {"SUB('ABC', 0, 2)", "text 'A'"},  // position 0 is outside the text
      {"SUB('ABC', 4, 1)", "text ''"},
      {"SUB('ABC', 2, 0)", "text ''"},
      {"SUB('ABC', 2, -1)", "text ''"},
      {"SUB(20304, 2, 3)", "text '030'"},
      {"SUB('ABCDEF', 2.9, 2)", "text 'BC'"},
      {"INSTRING('C', 'ABCABC')", "number 3"},
      {"INSTRING('C', 'ABCABC', 1, 4)", "number 6"},
      {"INSTRING('X', 'ABC')", "number 0"},
      {"INSTRING('', 'ABC')", "number 0"},
      {"INSTRING('ABCD', 'ABC')", "number 0"},
      {"INSTRING('C', 'ABCABC', -1)", "number 6"},  // backwards from the end
      {"INSTRING('C', 'ABCABC', -1, 5)", "number 3"},
      {"INSTRING('C', 'ABCABC', -1, 99)", "number 6"},
      {"INSTRING('AB', 'ABABAB', 2, 2)", "number 0"},   // tries 2 and 4 only
      {"INSTRING('BA', 'ABABAB', 2, -2)", "number 2"},  // a start before the text moves in by whole steps
      {"INSTRING('A', 'ABA', 0)", "number 0"},
      {"INSTRING('b ', 'ab c')", "number 2"},  // sub is taken as it stands
      {"YEAR(l_fecha)", "number 2024"},
      {"MONTH(l_fecha)", "number 3"},
      {"day(l_fecha)", "number 15"},
      {"YEAR(0)", "number 0"},
      {"YEAR(-5)", "number 0"},
      {"YEAR(99999999999)", "number 0"},
      {"TODAY() = " + std::to_string(today()), "number 1"},
      {"YEAR(TODAY()) >= 2024", "number 1"},
  });
}

// The column is that of the offending token. For an unclosed parenthesis or quote it is the
// opening one: UPPER('a' reports @6, its '(', and 1 = 'a'' reports @5, where the text begins.
TEST_F(ExpressionTest, MalformedTextsAreErrorsWithTheirColumn) {
  expectOutcomes({
      {"", "error La expresión está vacía @1"},
      {"   ", "error La expresión está vacía @1"},
      {"1 +", "error La expresión termina donde se esperaba un valor @4"},
      {"(1 + 2", "error Falta el paréntesis que cierra este @1"},
      {"UPPER('a'", "error Falta el paréntesis que cierra este @6"},
      {"1 + 2)", "error Sobra un paréntesis de cierre @6"},
      {"1 2", "error Se esperaba un operador en lugar de 2 @3"},
      {"= 1", "error Se esperaba un valor en lugar de = @1"},
      {"(1, 2)", "error Se esperaba un operador o ')' en lugar de , @3"},
      {"SUB('a' 1, 2)", "error Se esperaba una coma o ')' en lugar de 1 @9"},
      {"'abc", "error Falta la comilla que cierra el texto @1"},
      {"1 = 'a''", "error Falta la comilla que cierra el texto @5"},
      {"1 # 2", "error Carácter no válido en la expresión: # @3"},
      {"l_fecha = nadie", "error Nombre desconocido: nadie @11"},
      {"FOO(1)", "error Función desconocida: FOO @1"},
      {"1 + sub('a', 1)", "error La función SUB lleva 3 argumentos @5"},
      {"UPPER()", "error La función UPPER lleva 1 argumento @1"},
      {"TODAY(1)", "error La función TODAY no lleva argumentos @1"},
      {"INSTRING('a')", "error La función INSTRING lleva de 2 a 4 argumentos @1"},
      {"1 + 1234567890123456789012345678901234567890",
       "error El número 1234567890123456789012345678901234567890 tiene demasiadas cifras @5"},
      {"1.", "error Carácter no válido en la expresión: . @2"},
  });
}

// `(((...1...)))`, `levels` deep. Appended rather than concatenated: GCC 12 warns falsely (-Warray-bounds) on a
// temporary string plus a literal when it inlines the copy.
std::string nested(std::size_t levels) {
  // For example, nested(2) is ((1)).
  std::string text(levels, '(');
  text += '1';
  text.append(levels, ')');
  return text;
}

// Both 5000 parentheses and 5000 unary minus signs are refused at column 101, where the 101st
// level opens. Fifty levels still evaluate.
TEST_F(ExpressionTest, DeepNestingIsRefusedInsteadOfExhaustingTheStack) {
  EXPECT_EQ(outcome(nested(5000)), "error La expresión tiene demasiados niveles anidados @101");
  std::string negations(5000, '-');
  negations += '1';
  EXPECT_EQ(outcome(negations), "error La expresión tiene demasiados niveles anidados @101");
  EXPECT_EQ(outcome(nested(50)), "number 1");
}

// The error column is that of the operator that fails: in 1 + 10 / l_cero the / is at column 8,
// and in the product of two 20-digit numbers the * is at 22.
TEST_F(ExpressionTest, ValuesThatCannotBeComputedAreErrorsAtTheirOperator) {
  expectOutcomes({
      {"1 + 10 / l_cero", "error División por cero. @8"},
      {"l_importe / (2 - 2)", "error División por cero. @11"},
      {"99999999999999999999 * 99999999999999999999",
       "error El resultado es demasiado grande para calcularlo con exactitud. @22"},
      // A division on a side of OR that is never reached is never computed.
      {"1 = 1 OR 1 / l_cero", "number 1"},
      {"1 = 2 AND 1 / l_cero", "number 0"},
  });
}

// Each kind of variable is bound by reference, so changing the locals after compiling changes the
// next result. Names match regardless of case, so L_FIJO is read as l_fijo, and 0.10 shows as 0.1.
TEST_F(ExpressionTest, VariablesOfEveryKindAreReadAtEachEvaluation) {
  std::int32_t entero = 7;
  Decimal decimal = dec("0.10");
  PackedDecimal<7> importe = dec("99.99");
  FixedString<10> fijo{"abc"};
  std::string libre = "libre";
  bindVariable("l_entero", entero);
  bindVariable("l_decimal", decimal);
  bindVariable("l_importe", importe);  // hides the fixture's l_importe
  bindVariable("L_FIJO", fijo);
  bindVariable("l_libre", libre);

  Expression expression = compiled("l_entero & '|' & l_decimal & '|' & l_importe & '|' & l_fijo & '|' & l_libre");
  auto first = expression.evaluate();
  ASSERT_TRUE(std::holds_alternative<ExpressionValue>(first));
  EXPECT_EQ(describe(std::get<ExpressionValue>(first)), "text '7|0.1|99.99|abc|libre'");

  entero = -3;
  decimal = dec("2.5");
  importe = dec("0.5");
  fijo = "xyz";
  libre = "otro";
  auto second = expression.evaluate();
  ASSERT_TRUE(std::holds_alternative<ExpressionValue>(second));
  EXPECT_EQ(describe(std::get<ExpressionValue>(second)), "text '-3|2.5|0.5|xyz|otro'");

  // outcome compiles the text anew, and it reads the same variables after their change: 0.5 × 2 =
  // 1.
  EXPECT_EQ(outcome("l_fijo = 'xyz' AND l_entero < 0 AND l_importe * 2 = 1"), "number 1");
}

// A temporary would be destroyed before any evaluation reads it, so binding one does not compile.
template <class T>
concept BindableTemporary = requires {
  bindVariable("l_x", T{});
};
static_assert(!BindableTemporary<std::int32_t>);
static_assert(!BindableTemporary<Decimal>);
static_assert(!BindableTemporary<std::string>);
static_assert(!BindableTemporary<FixedString<4>>);
static_assert(!BindableTemporary<const char*>);
template <class T>
concept BindableVariable = requires(const T& variable) {
  bindVariable("l_x", variable);
};
// Lvalues of each kind bind, even through a const reference.
static_assert(BindableVariable<std::int32_t> && BindableVariable<std::string> && BindableVariable<PackedDecimal<4>>);

// A name resolves in the innermost scope that binds it, regardless of case, so L_AAA hides l_aaa
// until the pop.
TEST_F(ExpressionTest, InnerScopesHideOuterNamesUntilTheyArePopped) {
  std::int32_t outer = 1;
  std::int32_t inner = 2;
  std::int32_t replaced = 3;
  bindVariable("l_aaa", outer);

  pushBindingScope();
  bindVariable("L_AAA", inner);
  EXPECT_EQ(outcome("l_aaa"), "number 2");
  // Compiled while L_AAA names inner. Its later result of 20 is 2 × 10, so neither rebinding the
  // name to replaced nor popping the scope changes what it reads.
  Expression keptByTheWindow = compiled("l_aaa * 10");
  bindVariable("l_aaa", replaced);  // binding again in the same scope replaces
  EXPECT_EQ(outcome("l_aaa"), "number 3");
  popBindingScope();

  EXPECT_EQ(outcome("l_aaa"), "number 1");
  // A compiled expression keeps the variable it was compiled with.
  auto value = keptByTheWindow.evaluate();
  ASSERT_TRUE(std::holds_alternative<ExpressionValue>(value));
  EXPECT_EQ(describe(std::get<ExpressionValue>(value)), "number 20");

  pushBindingScope();
  EXPECT_EQ(outcome("l_aaa + 1"), "number 2");  // outer names stay visible
  popBindingScope();
}

// The new thread has none of this test's scopes, so l_fecha is unknown there, and the lookup
// leaves the main thread's binding as it was.
TEST_F(ExpressionTest, EachThreadHasItsOwnNames) {
  std::string seenElsewhere;
  std::thread other([&] { seenElsewhere = outcome("l_fecha"); });
  other.join();
  EXPECT_EQ(seenElsewhere, "error Nombre desconocido: l_fecha @1");
  EXPECT_EQ(outcome("l_fecha"), "number " + std::to_string(fecha_));
}

// Runs on a thread of its own so that its binding stack holds only the thread's first scope. With
// the trap in place, the halt surfaces as ProgramHalted, caught below.
TEST(ExpressionScopes, PoppingTheThreadsFirstScopeIsAProgrammingError) {
  std::thread([] {
    MessageBoxRecorder boxes;
    HaltTrap trap;
    pushBindingScope();
    popBindingScope();
    try {
      // The push and the pop above balance, so this pop would remove the thread's first scope; the
      // test fails if it returns.
      popBindingScope();
      ADD_FAILURE() << "a pop without its push went on";
    } catch (const ProgramHalted& halted) {
      // The halt text must name WINDOWMGR and the name scope.
      EXPECT_NE(toUtf8(halted.text()).find("WINDOWMGR"), std::string::npos) << toUtf8(halted.text());
      EXPECT_NE(toUtf8(halted.text()).find("ámbito de nombres"), std::string::npos) << toUtf8(halted.text());
    }
  }).join();
}

// Records of the dictionary's tables, reached through the calling thread's buffers as views read them.
class ExpressionFieldsTest : public ExpressionTest {
 protected:
  // The fixture's variables stay bound, and the fields of four tables are added on top. The two
  // records written below are cleared, so text fields start blank and numbers at 0, as COM1:CUIT =
  // '' and COM1:DEPOSART100 = 0 check.
  void SetUp() override {
    ExpressionTest::SetUp();
    bindFields(dictionary::tableDef(dictionary::Table::COMERCIO), dictionary::recordOf);
    bindFields(dictionary::tableDef(dictionary::Table::CTA_COMERCIO), dictionary::recordOf);
    bindFields(dictionary::tableDef(dictionary::Table::FAMILIA), dictionary::recordOf);
    bindFields(dictionary::tableDef(dictionary::Table::OPER_LBANCO), dictionary::recordOf);
    dictionary::record(dictionary::Table::COMERCIO).clear();
    dictionary::record(dictionary::Table::CTA_COMERCIO).clear();
  }

  // Fills the CTA_COMERCIO fields that the year and business filters read.
  static void declaration(std::int32_t comercio, Date fecha, std::string_view boleta) {
    CTA2::COMERCIO = comercio;
    CTA2::FECHA = fecha;
    CTA2::BOLETA = boleta;
  }
};

// Text fields are read at full width with their blanks, as the 50 characters of razonsocial show.
// COM1:REMUNART100 * 0.02 is exactly 1000.10 × 0.02 = 20.002.
TEST_F(ExpressionFieldsTest, FieldsOfEveryTypeAndTheMemoAreReadFromTheRecord) {
  COM1::ID = 42;
  COM1::RAZONSOCIAL = "Almacén Ñandú"_cp;
  COM1::REMUNART100 = dec("1000.10");
  COM1::Observaciones = "cliente antiguo";
  FAM::EDAD = 200;
  OPE::DESCRIPCIÓN = "Depósito"_cp;
  expectOutcomes({
      {"COM1:ID", "number 42"},
      {"com1:razonsocial", "text 'Almacén Ñandú                                     '"},  // all 50 characters
      {"COM1:RazonSocial = 'Almacén Ñandú'", "number 1"},
      {"UPPER(COM1:RAZONSOCIAL) = 'ALMACÉN ÑANDÚ'", "number 1"},
      {"COM1:REMUNART100 * 0.02", "number 20.002"},
      {"COM1:DEPOSART100 = 0", "number 1"},
      {"COM1:Observaciones", "text 'cliente antiguo'"},
      {"INSTRING('antiguo', COM1:OBSERVACIONES)", "number 9"},
      {"FAM:EDAD + 1", "number 201"},
      {"COM1:CUIT = ''", "number 1"},                // a cleared text field is blank
      {"ope:descripción = 'Depósito'", "number 1"},  // accented names in any case
      {"COM1:NOEXISTE", "error Nombre desconocido: COM1:NOEXISTE @1"},
  });
}

// Writes a non-digit byte inside the stored field. The error column must be 5, that of the field's
// name after "1 + ".
TEST_F(ExpressionFieldsTest, ACorruptDecimalFieldIsAnErrorAtItsName) {
  const runtime::FieldDef& field = CTA2::DEPOSIART100.def();
  dictionary::record(dictionary::Table::CTA_COMERCIO).bytes()[field.offset + 1] = '\xAB';  // not digits
  const std::string result = outcome("1 + CTA2:DEPOSIART100");
  EXPECT_TRUE(result.starts_with("error ")) << result;
  EXPECT_TRUE(result.ends_with(" @5")) << result;
}

// Both ends of 2023 pass, while the days on either side, another business, and kNoDate all fail.
TEST_F(ExpressionFieldsTest, TheYearFilterOfTheDeclarationsListKeepsOneBusinessInOneYear) {
  std::int32_t anio = 2023;
  std::int32_t comercio = 7;
  bindVariable("l_aaa", anio);
  bindVariable("l_co", comercio);
  Expression filter = compiled("l_aaa=year(CTA2:Fecha) and l_co = CTA2:Comercio");

  struct Row {
    std::int32_t comercio;
    Date fecha;
    bool expected;
  };
  const Row rows[] = {
      {7, makeDate(1, 1, 2023), true},  {7, makeDate(31, 12, 2023), true}, {7, makeDate(31, 12, 2022), false},
      {7, makeDate(1, 1, 2024), false}, {8, makeDate(1, 6, 2023), false},  {7, kNoDate, false},
  };
  for (const Row& row : rows) {
    declaration(row.comercio, row.fecha, "");
    EXPECT_EQ(passes(filter), row.expected) << row.comercio << " " << row.fecha;
  }
  // The same compiled filter follows the variables as the window changes them.
  anio = 2022;
  // With anio now 2022, the same compiled filter takes the last day of 2022, which failed above.
  declaration(7, makeDate(31, 12, 2022), "");
  EXPECT_TRUE(passes(filter));
}

TEST_F(ExpressionFieldsTest, FiltersOfTheKindTheViewManagerBuilds) {
  COM1::RAZONSOCIAL = "o'higgins s.a.";
  COM1::ID = 12;
  declaration(12, makeDate(10, 5, 2023), "00001234");
  CTA2::BANCO = 3;
  // The range limits are the dates' day numbers written as digits, as a generated filter holds
  // them.
  const std::string desde = std::to_string(makeDate(1, 5, 2023));
  const std::string hasta = std::to_string(makeDate(31, 5, 2023));
  const struct {
    std::string text;
    bool expected;
  } filters[] = {
      {"UPPER(COM1:RAZONSOCIAL) = UPPER('O''Higgins S.A.')", true},
      {"UPPER(COM1:RAZONSOCIAL) = UPPER('O''Higgins')", false},
      {"COM1:RAZONSOCIAL = 'O''Higgins S.A.'", false},
      {"CTA2:COMERCIO = 12 AND CTA2:FECHA >= " + desde + " AND CTA2:FECHA <= " + hasta, true},
      {"CTA2:COMERCIO = 12 AND CTA2:FECHA >= " + hasta, false},
      {"CTA2:COMERCIO = 12 AND (YEAR(CTA2:Fecha) = 2023) AND (CTA2:BANCO = 3)", true},
      {"CTA2:COMERCIO = 12 AND (YEAR(CTA2:Fecha) = 2023) AND (CTA2:BANCO = 4)", false},
      {"CTA2:BOLETA = '00001234'", true},
      {"CTA2:BOLETA = 1234", true},  // a numeric text against a number compares as numbers
      {"CTA2:BOLETA = '1234'", false},
  };
  // BOLETA holds '00001234': against 1234 it compares as numbers and is equal, but against the
  // text '1234' the leading zeros make it differ.
  for (const auto& f : filters) {
    Expression filter = compiled(f.text);
    EXPECT_EQ(passes(filter), f.expected) << f.text;
  }
}

// With 23 characters per added term the text grows past 5000 characters, over 200 terms, far
// beyond the 100 nesting levels refused above, so a chain of AND must not count as nesting.
TEST_F(ExpressionFieldsTest, ALongRangeFilterStaysFlat) {
  // As long as the view's longest filter text: several hundred terms joined by AND.
  std::string text = "CTA2:COMERCIO = 12";
  while (text.size() < 5000) text += " AND CTA2:COMERCIO = 12";
  // Every term tests the same field, so 12 passes them all and 13 fails at the first.
  declaration(12, 0, "");
  Expression filter = compiled(text);
  EXPECT_TRUE(passes(filter));
  declaration(13, 0, "");
  EXPECT_FALSE(passes(filter));
}

// The expression holds the field rather than its value, so each thread reads its own record: 99 on
// the other thread and 5 here.
TEST_F(ExpressionFieldsTest, FieldsAreReadFromTheEvaluatingThreadsRecord) {
  COM1::ID = 5;
  Expression expression = compiled("COM1:ID");
  std::string onOtherThread;
  std::thread([&] {
    COM1::ID = 99;
    auto value = expression.evaluate();
    onOtherThread = std::holds_alternative<ExpressionValue>(value) ? describe(std::get<ExpressionValue>(value)) : "?";
  }).join();
  EXPECT_EQ(onOtherThread, "number 99");
  auto here = expression.evaluate();
  ASSERT_TRUE(std::holds_alternative<ExpressionValue>(here));
  EXPECT_EQ(describe(std::get<ExpressionValue>(here)), "number 5");
}

// "-CTA2:FECHA" -> "desc CTA2:FECHA"; components joined by " | "; or the error.
std::string orderOutcome(std::string_view text) {
  auto parsed = parseOrder(text);
  if (const auto* error = std::get_if<ExpressionError>(&parsed)) return describe(*error);
  std::string out;
  for (const OrderComponent& component : std::get<std::vector<OrderComponent>>(parsed)) {
    if (!out.empty()) out += " | ";
    out += (component.descending ? "desc " : "asc ") + component.expression.text();
  }
  return out;
}

// A leading minus makes a component descending and a plus ascending. A component keeps its text as
// written between the sign and the comma, inner blanks included, as " - UPPER( COM1:CUIT ) "
// shows. An empty or blank order has no components, and ",," fails at the second comma, column 9.
TEST_F(ExpressionFieldsTest, OrderTextsSplitIntoComponentsWithTheirDirection) {
  const Case cases[] = {
      {"COM1:RAZONSOCIAL", "asc COM1:RAZONSOCIAL"},
      {"UPPER(COM1:RAZONSOCIAL),-CTA2:FECHA", "asc UPPER(COM1:RAZONSOCIAL) | desc CTA2:FECHA"},
      {" +CTA2:COMERCIO , - UPPER( COM1:CUIT ) ", "asc CTA2:COMERCIO | desc UPPER( COM1:CUIT )"},
      {"SUB(COM1:CUIT, 1, 2),COM1:ID", "asc SUB(COM1:CUIT, 1, 2) | asc COM1:ID"},
      {"-(CTA2:FECHA)", "desc (CTA2:FECHA)"},
      {"", ""},
      {"   ", ""},
      {"COM1:ID,,COM1:CUIT", "error Se esperaba un valor en lugar de , @9"},
      {"COM1:ID,", "error La expresión termina donde se esperaba un valor @9"},
      {"-", "error La expresión termina donde se esperaba un valor @2"},
      {"COM1:ID COM1:CUIT", "error Se esperaba una coma entre los componentes del orden en lugar de COM1:CUIT @9"},
      {"COM1:ID,-CTA2:NADA", "error Nombre desconocido: CTA2:NADA @10"},
  };
  for (const Case& c : cases) EXPECT_EQ(orderOutcome(c.text), c.expected) << c.text;
}

TEST_F(ExpressionFieldsTest, OrderComponentsEvaluateAgainstTheRecord) {
  COM1::RAZONSOCIAL = "Ñandú"_cp;
  declaration(3, makeDate(2, 1, 2023), "");
  auto parsed = parseOrder("UPPER(COM1:RAZONSOCIAL),-CTA2:FECHA");
  ASSERT_TRUE(std::holds_alternative<std::vector<OrderComponent>>(parsed));
  auto& components = std::get<std::vector<OrderComponent>>(parsed);
  ASSERT_EQ(components.size(), 2u);
  auto name = components[0].expression.evaluate();
  auto date = components[1].expression.evaluate();
  ASSERT_TRUE(std::holds_alternative<ExpressionValue>(name));
  ASSERT_TRUE(std::holds_alternative<ExpressionValue>(date));
  // The upper-cased field keeps its trailing blanks, so it is clipped before the check. The date
  // component gives the date's day number.
  EXPECT_EQ(toUtf8(clip(std::get<ExpressionValue>(name).text())), "ÑANDÚ");
  EXPECT_EQ(std::get<ExpressionValue>(date).number(), Decimal(makeDate(2, 1, 2023)));
}

// compareValues follows the rules of expressions: " 5.00  " equals 5 in either order, and 5
// against "abc" compares as the text "5".
TEST(ExpressionValues, CompareByTheSameRulesAsExpressions) {
  const ExpressionValue five = ExpressionValue::number(5);
  const ExpressionValue fiveText = ExpressionValue::text(" 5.00  ");
  const ExpressionValue word = ExpressionValue::text("abc");
  EXPECT_EQ(compareValues(five, fiveText), std::strong_ordering::equal);
  EXPECT_EQ(compareValues(fiveText, five), std::strong_ordering::equal);
  EXPECT_EQ(compareValues(five, word), std::strong_ordering::less);  // "5" before "abc"
  EXPECT_EQ(compareValues(word, five), std::strong_ordering::greater);
  EXPECT_EQ(compareValues(ExpressionValue::text("b"), ExpressionValue::text("a   ")), std::strong_ordering::greater);
  // numberText drops trailing zeros and any trailing decimal point, and keeps every significant
  // digit on both sides of the point.
  EXPECT_EQ(numberText(dec("-0.50")), "-0.5");
  EXPECT_EQ(numberText(dec("100")), "100");
  EXPECT_EQ(numberText(dec("100.00")), "100");
  EXPECT_EQ(numberText(dec("0.05")), "0.05");
  EXPECT_EQ(numberText(dec("-123456789012345678.123456789012345678")), "-123456789012345678.123456789012345678");
}

}  // namespace
