// The payment slip printed from a declaration left in the business variables, written to a PDF as
// `varnobc boleta --pdf` does, then read the way the bank and a person read it (printed_slip.h): the PDF's
// page drawn at 300 dpi and its three bar codes read back with zbarimg, its texts extracted with pdftotext.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app_state/globals.h"
#include "dictionary/fields.h"
#include "dictionary/keys.h"
#include "dictionary/records.h"
#include "dictionary_access/access.h"
#include "procedures/bus_letra.h"
#include "procedures/declaration_figures.h"
#include "procedures/imp_boleta.h"
#include "procedures/interest_slip.h"
#include "procedures/slip_codes.h"
#include "procedures/slip_texts.h"
#include "procedures/valida_digito.h"
#include "runtime/values/decimal.h"
#include "runtime/values/text.h"
#include "tests/procedures/table_procedure_fixture.h"
#include "tests/support/command.h"
#include "tests/support/gui_application.h"
#include "tests/support/printed_slip.h"
#include "util/ini_mgr.h"
#include "util/program_settings.h"

namespace {

namespace fs = std::filesystem;
using namespace runtime;
using dictionary::Table;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;
using testing_support::occurrences;
using testing_support::quoted;

::testing::Environment* const kGuiApplication =
    ::testing::AddGlobalTestEnvironment(new testing_support::GuiApplication);

// Runs the command and keeps only its standard output; the tests use it to ask pdfinfo for the
// page count.
std::string shell(const std::string& command) { return testing_support::runCommand(command).out; }

// One declaration's figures as they are left in the business variables. Fields ending in 100 are
// the Art. 100 line and those ending in Cs the membership line, as the checks on the printed
// figures show. Amounts are in cents. boleta is the slip number as text, and empty means no
// number.
struct Declaration {
  std::int32_t business, month, year;
  std::int32_t staff100;
  std::int64_t remun100, deposit100;  // cents
  std::int32_t staffCs;
  std::int64_t remunCs, depositCs;
  const char* boleta;
};

// Each test gets the INI settings, one LISTADO row, one deposit account and one business. The
// tests then leave a declaration in the globals and run Imp_Boleta on the procedure driver.
class ImpBoletaTest : public testing_support::TableProcedureTest {
 protected:
  // The settings are loaded before any procedure runs; the digits test later changes entries
  // through this same manager.
  ImpBoletaTest() { INIMgr.Init("radezo.INI"); }
  // Procedures are ended first, while the settings are still loaded, and the INI manager is
  // released only after that.
  ~ImpBoletaTest() override {
    driver.endProcedures();
    INIMgr.Kill();
  }

  void SetUp() override {
    // Imp_Boleta needs this row. Without it the user is told there is nothing to print, as the
    // LISTADO test shows.
    store(Table::LISTADO, [] { LIS::CODIGO = 1; });
    // The code 00123 starts every bar code. With CUIT 20123456786, March 2012 and check digit 7,
    // the first code reads 00123, 1, 20123456786, 0312, 7.
    store(Table::BANCODEP, [] {
      BAN1::NOMBRE = "Banco de la Nación Argentina"_cp;
      BAN1::CUENTA = "3-456/78";
      BAN1::CODIGO = "00123";
    });
    // This is the only business stored here, and the declarations refer to it as business 1.
    store(Table::COMERCIO, [] {
      COM1::RAZONSOCIAL = "Almacén Don Ñoño S.R.L."_cp;
      COM1::CUIT = "20123456786";
      COM1::DOMICILIO = "San Martín 1234"_cp;
      COM1::TELEFONO = "0351-4223344";
    });
  }

  // Copies the declaration into the globals Imp_Boleta reads. The cents become Money amounts.
  static void leave(const Declaration& d) {
    G_EMPRESA = d.business;
    G_MES = d.month;
    G_ANO = d.year;
    G_PERART100 = d.staff100;
    G_REMUNART100 = Money(Decimal::cents(d.remun100));
    G_DEPOSART100 = Money(Decimal::cents(d.deposit100));
    G_PERCS = d.staffCs;
    G_REMUNCS = Money(Decimal::cents(d.remunCs));
    G_DEPOSCS = Money(Decimal::cents(d.depositCs));
    // The total is the two deposits: 24,69 + 10,00 = 34,69 for the usual declaration.
    G_TOTAL = Money(Decimal::cents(d.deposit100 + d.depositCs));
    // FixedString<13> holds the slip number as text, and an empty string gives a slip without a
    // number.
    G_BOLETA = FixedString<13>(d.boleta);
  }

  // Prints the slip of the declaration to the PDF, as the command line does.
  void printSlip(const Declaration& d) {
    leave(d);
    // The PDF path is captured by value, because the lambda runs inside the procedure driver.
    runProcedure([pdf = pdf_] { procedures::Imp_Boleta(pdf); });
    ASSERT_TRUE(driver.finished());
  }

  // The bar codes read from the PDF's page drawn at 300 dpi, as printed (with start and stop).
  std::vector<std::string> barCodes() const { return testing_support::slipBarCodes(pdf_); }
  // The texts pdftotext extracts from the PDF, with both copies on one page.
  std::string pdfText() const { return testing_support::slipText(pdf_); }

  // The deposit account's bank code, changed as the account's form saves it.
  static void setBankCode(std::string_view code) {
    // Only the first BANCODEP row is changed. The tests that blank the code or delete the account
    // rely on there being just that one.
    changeFirst(Table::BANCODEP, [code] { BAN1::CODIGO = code; });
  }

  // The PDF lives in the fixture's directory. Tests that print more than once remove it first, so
  // that they never read a stale slip.
  fs::path pdf_ = directory.path() / "boleta.pdf";
};

// The codes read here have 25 digits after the code and line number. For example, the Art. 100
// code is 0007 staff, 0000123450 remuneration, 0000002469 deposit and check digit 7; the
// membership code is 0003, 0000050000, 0000001000 and 2.
TEST_F(ImpBoletaTest, TheSlipCarriesTheThreeBarCodesTheBankReadsBackExactly) {
  printSlip({1, 3, 2012, 7, 123450, 2469, 3, 50000, 1000, "42"});
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_THAT(driver.messages(), ::testing::IsEmpty());
  EXPECT_THAT(barCodes(), UnorderedElementsAre("*0012312012345678603127*", "*0012320007000012345000000024697*",
                                               "*0012330003000005000000000010002*"));
  EXPECT_THAT(shell("pdfinfo " + quoted(pdf_)), ::testing::ContainsRegex("Pages: +1\n"));
}

// Each figure appears twice, once on the original and once on the duplicate. The slip number is
// padded to 8 digits, so 42 prints as 00000042.
TEST_F(ImpBoletaTest, BothCopiesShowTheFiguresTheTotalInWordsAndTheSlipNumber) {
  printSlip({1, 3, 2012, 7, 123450, 2469, 3, 50000, 1000, "42"});
  const std::string text = pdfText();
  EXPECT_EQ(occurrences(text, "ORIGINAL: Para el Cliente"), 1u) << text;
  EXPECT_EQ(occurrences(text, "DUPLICADO: Para el Organismo Gremial"), 1u);
  EXPECT_EQ(occurrences(text, "Boleta Nro: 00000042"), 2u);
  EXPECT_EQ(occurrences(text, "DEPOSITOS VARIOS"), 2u);
  EXPECT_EQ(occurrences(text, "1.234,50"), 2u);  // Art. 100 remuneration
  EXPECT_EQ(occurrences(text, "24,69"), 2u);     // Art. 100 deposit
  EXPECT_EQ(occurrences(text, "500,00"), 2u);    // membership remuneration
  EXPECT_EQ(occurrences(text, "34,69"), 2u);     // total
  EXPECT_EQ(occurrences(text, "TREINTA Y CUATRO CON SESENTA Y NUEVE CENTAVOS"), 2u);
  EXPECT_EQ(occurrences(text, "Marzo"), 2u);
  EXPECT_THAT(text, ::testing::ContainsRegex("del año: +2012.*\n(.*\n)*.*del año: +2012"));
  EXPECT_EQ(occurrences(text, "Almacén Don Ñoño S.R.L."), 2u);
  EXPECT_EQ(occurrences(text, "Banco de la Nación Argentina"), 2u);
  EXPECT_EQ(occurrences(text, "Nota de Crédito para la cuenta Nº 3-456/78"), 2u);
  EXPECT_EQ(occurrences(text, "Firma Depositante"), 2u);
  EXPECT_EQ(occurrences(text, "*0012320007000012345000000024697*"), 1u) << "each code once in plain text";
}

// The total is 88 888 888,88 + 88 888 888,89 = 177 777 777,77. Its words are split by
// slipWordLines at the width 50 passed here, and each resulting line must appear on both copies.
TEST_F(ImpBoletaTest, ALargeTotalIsWrittenInWordsWholeOverTheLinesItNeeds) {
  // 177 777 777.77 in words is 117 characters: the words run onto a third line rather than being cut.
  printSlip({1, 5, 2013, 12, 99'999'999'99, 88'888'888'88, 40, 99'999'999'99, 88'888'888'89, "7"});
  const std::string text = pdfText();
  EXPECT_EQ(occurrences(text, "Boleta Nro: 00000007"), 2u);
  const auto lines = procedures::slipWordLines(procedures::Bus_Letra(177'777'777.77), 50);
  ASSERT_EQ(lines.size(), 3u);
  for (const std::string& line : lines) EXPECT_EQ(occurrences(text, line), 2u) << line << "\n" << text;
}

// There is no business 99, so the name and CUIT are blank, and an empty slip number prints no
// "Boleta Nro:" at all.
TEST_F(ImpBoletaTest, WithoutASlipNumberOrABusinessTheSlipStillPrintsWithBlanksInTheirPlaces) {
  printSlip({99, 3, 2012, 7, 123450, 2469, 3, 50000, 1000, ""});
  EXPECT_EQ(response, RequestCompleted);
  const std::string text = pdfText();
  EXPECT_EQ(occurrences(text, "Boleta Nro:"), 0u);
  EXPECT_EQ(occurrences(text, "Almacén"), 0u);
  // The identifier's 11 positions are blanks, which count 0 in the check digit.
  const std::string body = "001231           0312";
  EXPECT_THAT(barCodes(),
              UnorderedElementsAre("*" + body + procedures::Valida_Digito(body) + "*",
                                   "*0012320007000012345000000024697*", "*0012330003000005000000000010002*"));
}

// Without a PDF path, Imp_Boleta opens the preview instead of writing a file.
TEST_F(ImpBoletaTest, ThePreviewOffersThePdfUnderTheSlipsNumberBusinessAndPeriodOutsideTheDataFolder) {
  // This is the second business stored, so the declaration left below names business 2.
  store(Table::COMERCIO, [] {
    COM1::RAZONSOCIAL = "Panadería Ñandú 24/7"_cp;  // a '/' cannot be in a file name
    COM1::CUIT = "27280335148";
  });
  leave({2, 11, 2026, 7, 123450, 2469, 3, 50000, 1000, "42"});
  runProcedure([] { procedures::Imp_Boleta(); });
  ASSERT_EQ(driver.caption(), "Vista previa");
  // The offered name is the padded slip number, the business name with its '/' turned into '_',
  // and month-year 11-2026.
  EXPECT_EQ(offeredPdf().filename(), "Boleta 00000042 - Panadería Ñandú 24_7 - 11-2026.pdf");
  driver.press(reports::PreviewCtl::kExit);
  EXPECT_TRUE(driver.finished());
}

// The only LISTADO row is deleted through the access layer. The table is opened, positioned before
// its first record, the record is read with Next and deleted, and then the table is closed.
TEST_F(ImpBoletaTest, WithoutTheRowOfListadoTheUserIsToldThereIsNothingToPrint) {
  // The row is gone, as a sister program might leave the table.
  std::vector<int> rows = rowsOf<int>(Table::LISTADO, [] { return LIS::CODIGO.get(); });
  ASSERT_EQ(rows.size(), 1u);
  Access::LISTADO->Open();
  Access::LISTADO->UseFile();
  Access::LISTADO->GetFile()->set(0);
  ASSERT_EQ(Access::LISTADO->Next(), Level::Benign);
  ASSERT_EQ(Access::LISTADO->DeleteRecord(false), Level::Benign);
  Access::LISTADO->Close();

  // The OK answer is queued before the run, because the message box is shown inside the procedure.
  driver.answerNext(Button::Ok);
  printSlip({1, 3, 2012, 7, 123450, 2469, 3, 50000, 1000, "42"});
  ASSERT_EQ(driver.messages().size(), 1u);
  EXPECT_EQ(driver.messages()[0].text, "No se encontraron registros disponibles para procesar.");
  EXPECT_FALSE(fs::exists(pdf_));
}

// Leading zeros and trailing blanks both count 0, so "123" gives the same check digits as "00123":
// 7, 7 and 2. "285" gives 2, 2 and 7.
TEST_F(ImpBoletaTest, TheBankReadsTheDepositAccountsCodeAtTheStartOfEveryCodeAShortOneBlankPadded) {
  struct Case {
    const char* code;
    std::vector<std::string> codes;
  };
  const Case cases[] = {
      {"00123", {"*0012312012345678603127*", "*0012320007000012345000000024697*", "*0012330003000005000000000010002*"}},
      // Positions 5 and 6 stay blank and count 0 in the check digits.
      {"123", {"*123  12012345678603127*", "*123  20007000012345000000024697*", "*123  30003000005000000000010002*"}},
      {"285", {"*285  12012345678603122*", "*285  20007000012345000000024692*", "*285  30003000005000000000010007*"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    setBankCode(c.code);
    // The file is removed so that barCodes reads only this case's print.
    fs::remove(pdf_);
    printSlip({1, 3, 2012, 7, 123450, 2469, 3, 50000, 1000, "42"});
    EXPECT_EQ(response, RequestCompleted);
    EXPECT_THAT(driver.messages(), ::testing::IsEmpty()) << "a code, however short, asks nothing";
    EXPECT_THAT(barCodes(), ::testing::UnorderedElementsAreArray(c.codes));
  }
}

// Either missing piece asks one Yes/No question. SI prints the slip with blanks, and No cancels
// without writing the PDF.
TEST_F(ImpBoletaTest, WithoutTheBankCodeTheSlipAsksOnceAndPrintsOnlyWhenTold) {
  const std::string codeMissing{
      "La cuenta de depósito no tiene el código del banco: las boletas saldrán sin él.|¿Imprime igual?"_cp};
  const std::string accountMissing{
      "No hay una cuenta de depósito cargada: las boletas saldrán sin banco, sin cuenta y sin el código del "
      "banco.|¿Imprime igual?"_cp};
  struct Case {
    const char* situation;
    bool noAccount;
    int answer;  // 1 "&SI", 2 "&No"
    const std::string& asked;
    std::vector<std::string> codes;  // none: nothing printed
  };
  // The cases depend on their order. The account deleted in the third case stays gone for the
  // fourth, and the blank code set below holds for the first two.
  const Case cases[] = {
      {"blank code, printed",
       false,
       1,
       codeMissing,
       {"*     12012345678603121*", "*     20007000012345000000024691*", "*     30003000005000000000010006*"}},
      {"blank code, not printed", false, 2, codeMissing, {}},
      {"no account, not printed", true, 2, accountMissing, {}},
      {"no account, printed",
       true,
       1,
       accountMissing,
       {"*     12012345678603121*", "*     20007000012345000000024691*", "*     30003000005000000000010006*"}},
  };
  // Five blanks is the code as the account form saves an empty one. Printed, the codes start with
  // five blanks and have check digits 1, 1 and 6.
  setBankCode("     ");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.situation);
    // The account is deleted only while a row exists, so the fourth case finds it already gone.
    if (c.noAccount && !rowsOf<int>(Table::BANCODEP, [] { return BAN1::ID.get(); }).empty()) {
      Access::BANCODEP->Open();
      Access::BANCODEP->UseFile();
      Access::BANCODEP->GetFile()->set(0);
      ASSERT_EQ(Access::BANCODEP->Next(), Level::Benign);
      ASSERT_EQ(Access::BANCODEP->DeleteRecord(false), Level::Benign);
      Access::BANCODEP->Close();
    }
    fs::remove(pdf_);
    // Messages pile up across cases, so each case counts only the messages added after this point.
    const std::size_t before = driver.messages().size();
    driver.answerNext(c.answer);
    printSlip({1, 3, 2012, 7, 123450, 2469, 3, 50000, 1000, "42"});
    ASSERT_EQ(driver.messages().size(), before + 1) << "asked once";
    const ShownMessage asked = driver.messages().back();
    EXPECT_EQ(asked.text, c.asked);
    EXPECT_EQ(asked.caption, "Impresion de la Boleta");
    EXPECT_EQ(asked.buttons, (std::vector<std::string>{"&SI", "&No"}));
    EXPECT_EQ(asked.icon, Icon::Question);
    if (c.codes.empty()) {
      // Answering No leaves the request cancelled rather than failed.
      EXPECT_EQ(response, RequestCancelled) << "declined, not failed";
      EXPECT_FALSE(fs::exists(pdf_));
    } else {
      EXPECT_EQ(response, RequestCompleted);
      EXPECT_THAT(barCodes(), ::testing::UnorderedElementsAreArray(c.codes));
    }
  }
}

// The town printed is looked up from the slip's business. A town id with no row, or 0, prints an
// empty Localidad line.
TEST_F(ImpBoletaTest, TheLocalityIsTheTownOfTheSlipsBusinessNeverOneLeftInTheBuffer) {
  std::int32_t villaMaria = 0;
  store(Table::LOCALIDAD, [&] {
    LOC::DESCRIPCION = "Villa María"_cp;
    villaMaria = LOC::ID;
  });
  // The second town is the one the procedure's LOC buffer holds before printing. It must never
  // reach the slip.
  store(Table::LOCALIDAD, [] { LOC::DESCRIPCION = "Otra Ciudad"; });
  struct Case {
    const char* business;
    std::int32_t town;    // COM1:LOCALIDAD
    const char* printed;  // UTF-8; empty: the line is blank
  };
  const Case cases[] = {
      {"with its town", villaMaria, "Villa María"},
      {"without a town", 0, ""},
      {"with a town that is gone", 777, ""},
  };
  std::int32_t business = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.business);
    store(Table::COMERCIO, [&] {
      COM1::RAZONSOCIAL = c.business;
      COM1::CUIT = "20123456786";
      COM1::LOCALIDAD = c.town;
      business = COM1::ID;
    });
    leave({business, 3, 2012, 7, 123450, 2469, 3, 50000, 1000, "42"});
    fs::remove(pdf_);
    // The calling window's thread last held another town.
    auto callersTown = std::make_shared<std::string>();
    // The caller's town is read back after Imp_Boleta through a shared string captured by value.
    // That way the lambda can copy it and still hand the value back.
    runProcedure([pdf = pdf_, callersTown] {
      LOC::ID = 2;
      LOC::DESCRIPCION = "Otra Ciudad";
      procedures::Imp_Boleta(pdf);
      *callersTown = std::string(LOC::DESCRIPCION.clipped());
    });
    ASSERT_TRUE(driver.finished());
    EXPECT_EQ(response, RequestCompleted);
    const std::string text = pdfText();
    EXPECT_EQ(occurrences(text, c.business), 2u) << text;
    EXPECT_EQ(occurrences(text, "Otra Ciudad"), 0u) << text;
    if (*c.printed) {
      const std::string line = std::string("Localidad: +") + c.printed;
      EXPECT_THAT(text, ::testing::ContainsRegex(line + "(.*\n)+.*" + line)) << "on both copies:\n" << text;
    } else {
      EXPECT_THAT(text, ::testing::ContainsRegex("Localidad: *\n(.*\n)*.*Localidad: *\n")) << text;
    }
    // Imp_Boleta leaves the LOC buffer holding the caller's record after its own lookup.
    EXPECT_EQ(*callersTown, "Otra Ciudad") << "the caller's record is left as it was";
  }
}

// The setting [Boleta] DigitosImporte widens the amounts in the codes. Without it, or at 10, the
// limit is 99 999 999,99, and larger amounts are refused before any PDF is written.
TEST_F(ImpBoletaTest, AmountsOfTwelveDigitsPrintWhenTheSettingSaysSoAndTheBankReadsTheWiderCodes) {
  struct Case {
    const char* digits;              // [Boleta] DigitosImporte; nullptr: none
    std::int64_t remun100;           // cents; the deposit is 2 % of it
    std::vector<std::string> codes;  // read back; none: refused
    const char* refusal;
  };
  const Case cases[] = {
      {nullptr,
       99'999'999'99,
       {"*0012312012345678603127*", "*0012320007999999999902000000005*", "*0012330003000005000000000010002*"},
       ""},
      {nullptr,
       100'000'000'00,
       {},
       "El importe 100.000.000,00 no cabe en el código de barras de la boleta (de 0,00 a 99.999.999,99)."},
      {"12",
       99'999'999'99,
       {"*0012312012345678603127*", "*00123200070099999999990002000000005*", "*00123300030000000500000000000010002*"},
       ""},
      {"12",
       1'234'567'890'12,
       {"*0012312012345678603127*", "*00123200071234567890120024691357808*", "*00123300030000000500000000000010002*"},
       ""},
      {"10",
       1'234'567'890'12,
       {},
       "El importe 1.234.567.890,12 no cabe en el código de barras de la boleta (de 0,00 a 99.999.999,99)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.digits ? c.digits : "-") + " " + std::to_string(c.remun100));
    if (c.digits) {
      // With 12 digits, each amount in the code takes 12 positions. For example, 9 999 999 999
      // cents reads 009999999999.
      INIMgr.Update(util::kSlipSection, util::kSlipAmountDigitsEntry, c.digits);
    } else {
      // Removing the entry tests the default width, which matches the 10-digit cases.
      INIMgr.Remove(util::kSlipSection, util::kSlipAmountDigitsEntry);
    }
    fs::remove(pdf_);
    // The deposit is 2 % rounded half up in whole cents. For example, (9 999 999 999 × 2 + 50) /
    // 100 = 200 000 000 cents, which reads 000200000000 in the 12-digit code.
    const std::int64_t deposit100 = (c.remun100 * 2 + 50) / 100;
    const std::size_t before = driver.messages().size();
    // A refusal shows one message that must be answered. When no refusal is expected, no answer is
    // queued.
    if (*c.refusal) driver.answerNext(Button::Ok);
    printSlip({1, 3, 2012, 7, c.remun100, deposit100, 3, 50000, 1000, "42"});
    if (*c.refusal) {
      ASSERT_EQ(driver.messages().size(), before + 1);
      EXPECT_EQ(driver.messages().back().text, std::string(runtime::fromUtf8(c.refusal)));
      EXPECT_FALSE(fs::exists(pdf_));
      EXPECT_NE(response, RequestCompleted);
      continue;
    }
    EXPECT_EQ(driver.messages().size(), before);
    EXPECT_EQ(response, RequestCompleted);
    EXPECT_THAT(barCodes(), ::testing::UnorderedElementsAreArray(c.codes));
    // The figures show whole, with their thousands marks, on both copies.
    const std::string text = pdfText();
    EXPECT_EQ(occurrences(text, runtime::shownNumber(Decimal::cents(c.remun100), 2)), 2u) << text;
    EXPECT_EQ(occurrences(text, runtime::shownNumber(Decimal::cents(deposit100), 2)), 2u) << text;
  }
}

// The due date is the stored due day of the month after the period, limited to that month's last
// day. With no parameters row, the 15th is used.
TEST_F(ImpBoletaTest, BothCopiesSayTheDueDateOfTheStoredDueDay) {
  struct Case {
    std::int32_t dueDay;  // 0: the store has no parameters row and the usual 15th applies
    std::int32_t month, year;
    const char* line;
  };
  const Case cases[] = {
      {0, 3, 2012, "Vencimiento: 15/04/2012"},
      {31, 1, 2024, "Vencimiento: 29/02/2024"},  // February is shorter: its last day
      {10, 12, 2026, "Vencimiento: 10/01/2027"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    if (c.dueDay != 0) {
      // The parameters row is created once and changed afterwards. The first case therefore relies
      // on running before any row exists.
      if (rowsOf<int>(Table::PARAM_COBRANZA, [] { return 0; }).empty()) {
        store(Table::PARAM_COBRANZA, [] {});
      }
      changeFirst(Table::PARAM_COBRANZA, [&c] { PCO::DIAVENCIMIENTO = c.dueDay; });
    }
    fs::remove(pdf_);
    printSlip({1, c.month, c.year, 7, 123450, 2469, 3, 50000, 1000, "42"});
    EXPECT_EQ(response, RequestCompleted);
    EXPECT_EQ(occurrences(pdfText(), c.line), 2u) << pdfText();
    EXPECT_THAT(barCodes(), ::testing::SizeIs(3));
  }
}

// A declaration stored as the declaration window stores it, and the slip counter, as a reprint finds them.
class InterestSlipTest : public ImpBoletaTest {
 protected:
  // The counter starts at 42, so the first interest slip issued takes number 43.
  void SetUp() override {
    ImpBoletaTest::SetUp();
    // This SECUENCIA row holds the slip counter that issueInterestSlip advances.
    store(Table::SECUENCIA, [] {
      SEC::DESCRIPCION = "BOLETA";
      SEC::NUMERO = 42;
      SEC::VISIBLE = "SI";
    });
    // Art. 100: 24,69 of 1 234,50; membership 10,00 of 500,00; slip 42, due 15 April 2012.
    store(Table::CTA_COMERCIO, [] {
      CTA2::COMERCIO = 1;
      CTA2::FECHA = makeDate(1, 3, 2012);
      CTA2::REMUNART100 = Decimal::cents(123450);
      CTA2::EMPLEAART100 = 7;
      CTA2::DEPOSIART100 = Decimal::cents(2469);
      CTA2::REMUNART101 = Decimal::cents(50000);
      CTA2::EMPLEAART101 = 3;
      CTA2::DEPOSIART101 = Decimal::cents(1000);
      CTA2::BOLETA = "42";
    });
    // 3 % a month, 4,50 % from 21 April 2012.
    addRate(makeDate(1, 1, 2012), "3.00");
    addRate(makeDate(21, 4, 2012), "4.50");
  }

  // The rate applies from `from` onwards, until the next rate's date. The percent is parsed from
  // text so that it stays an exact Decimal.
  static void addRate(Date from, const char* percent) {
    store(Table::TASA_INTERES, [&] {
      TAS::DESDE = from;
      TAS::TASAMENSUAL = *Decimal::parse(percent);
    });
  }

  // The declaration read back into CTA2's buffer and the business variables, then its slip with interest to
  // `until` printed to the PDF, as `varnobc boleta --intereses-al` does; the slip's number, blank when none.
  std::string printWithInterest(Date until) {
    // The number stays empty when the declaration isn't found or the slip is refused.
    std::string number;
    runProcedure([this, until, &number] {
      Access::CTA_COMERCIO->Open();
      dictionary::record(Table::CTA_COMERCIO).clear();
      CTA2::COMERCIO = 1;
      CTA2::FECHA = makeDate(1, 3, 2012);
      // The declaration is fetched by business and period through the key at index 1, after the
      // buffer is cleared and those two fields are set.
      if (Access::CTA_COMERCIO->TryFetch(dictionary::keys::CTA_COMERCIO[1]) != Level::Benign) return;
      procedures::loadStoredDeclaration();
      // This either reuses a slip kept for the same day or issues a new one. A refusal shows its
      // message and returns none.
      const auto slip = procedures::issueInterestSlip(until);
      Access::CTA_COMERCIO->Close();
      if (!slip) return;
      number = slip->number;
      // The interest slip's number replaces the declaration's, so the printed slip shows 43
      // instead of 42.
      G_BOLETA = FixedString<13>(slip->number);
      procedures::Imp_Boleta(pdf_, procedures::askToPrintWithoutBankCode, slip->interest);
    });
    EXPECT_TRUE(driver.finished());
    return number;
  }

  // One BOLETA_INTERES row with the figures a reprint needs. The defaulted equality lets the
  // matchers compare whole rows.
  struct Kept {
    std::int32_t declaration;
    std::string boleta;
    Date due, until;
    std::int32_t days;
    Decimal deposit100, interest100, depositCs, interestCs;
    bool operator==(const Kept&) const = default;
  };
  static std::vector<Kept> kept() {
    return rowsOf<Kept>(Table::BOLETA_INTERES, [] {
      return Kept{BOI::DECLARACION.get(),      std::string(BOI::BOLETA.clipped()), BOI::VENCIMIENTO.get(),
                  BOI::FECHAINTERES.get(),     BOI::DIAS.get(),                    BOI::DEPOSIART100.get(),
                  BOI::INTERESART100.get(),    BOI::DEPOSIART101.get(),            BOI::INTERESART101.get()};
    });
  }
  // at(0) assumes the counter row stored in SetUp is still there.
  static std::int32_t counter() {
    return rowsOf<std::int32_t>(Table::SECUENCIA, [] { return SEC::NUMERO.get(); }).at(0);
  }
  // Each declaration becomes one string: slip, both deposits and payment date. A payment date of 0
  // means unpaid, and an unchanged string shows the declaration was left alone.
  static std::vector<std::string> declarations() {
    return rowsOf<std::string>(Table::CTA_COMERCIO, [] {
      return std::string(CTA2::BOLETA.clipped()) + " " + CTA2::DEPOSIART100.get().toString(2) + " " +
             CTA2::DEPOSIART101.get().toString(2) + " " + std::to_string(CTA2::FECHAPAGO.get());
    });
  }
};

TEST_F(InterestSlipTest, TheSlipShowsDepositInterestAndAmountToPayAndItsCodesCarryTheAmountsToPay) {
  // Due 15 April; to 25 April: 5 days at 3 % and 5 at 4,50 %, 37,5 percent-days over 30 days a month:
  // 24,69 x 0,0125 = 0,308625 -> 0,31 and 10,00 x 0,0125 = 0,125 -> 0,13 (half up).
  EXPECT_EQ(printWithInterest(makeDate(25, 4, 2012)), "43");
  // Art. 100 pays 24,69 + 0,31 = 25,00, membership pays 10,00 + 0,13 = 10,13, and the total is
  // 35,13.
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_THAT(driver.messages(), ::testing::IsEmpty());
  const std::string text = pdfText();
  EXPECT_EQ(occurrences(text, "Boleta Nro: 00000043"), 2u) << text;
  EXPECT_EQ(occurrences(text, "Vencimiento: 15/04/2012"), 2u);
  EXPECT_EQ(occurrences(text, "Intereses por mora: 10 días al 25/04/2012"), 2u);
  EXPECT_EQ(occurrences(text, "TOTAL A PAGAR $"), 2u);
  EXPECT_EQ(occurrences(text, "TOTAL DEPOSITADO"), 0u);
  for (const char* figure : {"1.234,50", "24,69", "0,31", "25,00", "500,00", "10,00", "0,13", "10,13", "35,13"}) {
    EXPECT_EQ(occurrences(text, std::string(" ") + figure), 2u) << figure << "\n" << text;
  }
  EXPECT_EQ(occurrences(text, "TREINTA Y CINCO CON TRECE CENTAVOS"), 2u);
  // The bank collects the amounts to pay: each line's deposit plus its interest, in the codes' positions.
  const auto codes = procedures::slipCodes("00123", "20123456786", 3, 2012,
                                           {7, Decimal::cents(123450), Decimal::cents(2500)},
                                           {3, Decimal::cents(50000), Decimal::cents(1013)}, 10);
  // The expected codes come from slipCodes with the amounts to pay, 2500 and 1013 cents, in the
  // place of the deposits.
  EXPECT_THAT(barCodes(), UnorderedElementsAre(codes.CODBAR, codes.CODBAR1, codes.CODBAR2));

  // The kept row refers to the declaration by its id, not by its slip number.
  const std::int32_t declaration = rowsOf<std::int32_t>(Table::CTA_COMERCIO, [] { return CTA2::ID.get(); }).at(0);
  EXPECT_THAT(kept(), ::testing::ElementsAre(Kept{declaration, "43", makeDate(15, 4, 2012), makeDate(25, 4, 2012), 10,
                                                  Decimal::cents(2469), Decimal::cents(31), Decimal::cents(1000),
                                                  Decimal::cents(13)}));
  // One number is taken from the counter for this slip.
  EXPECT_EQ(counter(), 43);
  EXPECT_THAT(declarations(), ::testing::ElementsAre("42 24.69 10.00 0")) << "the declaration is never altered";
}

// A slip is reused only when both the declaration and the interest date match one that was kept.
TEST_F(InterestSlipTest, TheSameDayAgainReprintsTheSlipKeptAnotherDayTakesTheNextNumber) {
  ASSERT_EQ(printWithInterest(makeDate(25, 4, 2012)), "43");
  fs::remove(pdf_);
  // The second print on 25 April finds the kept slip and prints it again without issuing a new
  // one.
  EXPECT_EQ(printWithInterest(makeDate(25, 4, 2012)), "43");
  EXPECT_EQ(occurrences(pdfText(), "Boleta Nro: 00000043"), 2u);
  EXPECT_EQ(counter(), 43) << "no number spent on a slip already kept";
  ASSERT_EQ(kept().size(), 1u);

  // To 15 May: 5 days at 3 % and 25 at 4,50 %, 127,5 percent-days: 24,69 x 0,0425 = 1,049325 -> 1,05;
  // 10,00 x 0,0425 = 0,425 -> 0,43.
  EXPECT_EQ(printWithInterest(makeDate(15, 5, 2012)), "44");
  // The late days run from 16 April to 15 May, which is 30 days.
  EXPECT_EQ(occurrences(pdfText(), "Intereses por mora: 30 días al 15/05/2012"), 2u);
  const auto slips = kept();
  ASSERT_EQ(slips.size(), 2u);
  EXPECT_EQ(slips[1].boleta, "44");
  EXPECT_EQ(slips[1].interest100, Decimal::cents(105));
  EXPECT_EQ(slips[1].interestCs, Decimal::cents(43));
  EXPECT_EQ(counter(), 44);
  EXPECT_THAT(declarations(), ::testing::ElementsAre("42 24.69 10.00 0"));
}

// Each refusal must leave no PDF, no kept slip and the counter at 42.
TEST_F(InterestSlipTest, ASlipNotLatePaidOrWithoutARateForALateDayIsRefusedWithItsReasonAndNothingKept) {
  struct Case {
    const char* what;
    Date until;
    std::function<void()> before;
    const char* refusal;
  };
  // Each case's change persists into the next. The "paid" case still has no rate on 16 April, so
  // the payment check is shown to come before the rate check.
  const Case cases[] = {
      {"on its due date", makeDate(15, 4, 2012), [] {}, "La boleta vence el 15/04/2012: al 15/04/2012 no debe intereses."},
      {"without a rate for the first late day", makeDate(25, 4, 2012),
       [] { changeFirst(Table::TASA_INTERES, [] { TAS::DESDE = makeDate(17, 4, 2012); }); },
       "No hay tasa de interés vigente el 16/04/2012: cárguela en Cobranzas, Parámetros."},
      {"paid", makeDate(25, 4, 2012),
       [] { changeFirst(Table::CTA_COMERCIO, [] { CTA2::FECHAPAGO = makeDate(20, 4, 2012); }); },
       "La declaración fue pagada el 20/04/2012: no debe intereses."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The setup changes are applied on top of the earlier cases' changes, never undone.
    c.before();
    fs::remove(pdf_);
    const std::size_t before = driver.messages().size();
    driver.answerNext(Button::Ok);
    EXPECT_EQ(printWithInterest(c.until), "");
    ASSERT_EQ(driver.messages().size(), before + 1);
    EXPECT_EQ(driver.messages().back().text, std::string(fromUtf8(c.refusal)));
    EXPECT_EQ(driver.messages().back().caption, "Boleta con intereses");
    EXPECT_FALSE(fs::exists(pdf_));
    EXPECT_THAT(kept(), ::testing::IsEmpty());
    // A refused slip takes no number from the counter.
    EXPECT_EQ(counter(), 42);
  }
}

}  // namespace
