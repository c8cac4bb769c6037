// varnobc declarar, run as the built program on a store with a business, its "Actas", the slip counter and a
// deposit account: the month stored as the declaration window stores it, its slip number printed and read back by
// varnobc boleta; the window's refusals, the month already declared, values that cannot be read, and a store that
// refuses the row, each with its status and nothing stored.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/leftover_reservations.h"
#include "dictionary/fields.h"
#include "dictionary_access/access.h"
#include "errors/message_ids.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"
#include "runtime/values/text.h"
#include "tests/app/store_rows.h"
#include "tests/app/varnobc_process.h"
#include "tests/support/command.h"
#include "tests/support/scratch_store.h"
#include "tests/support/stored_record.h"

namespace {

namespace fs = std::filesystem;
using dictionary::Table;
using runtime::Decimal;
using runtime::operator""_cp;
using testing_support::ProcessResult;
using ::testing::HasSubstr;

// A stored declaration as the test compares it: figures as "1234.25", the slip number as stored.
struct Row {
  // The member order is the order in which declarations() builds a Row and the tests write
  // expected rows in braces, so reordering members changes every such expectation.
  std::int32_t business = 0, month = 0, year = 0;
  std::string remun100;
  std::int32_t staff100 = 0;
  // Money is kept as text from toString(2), such as "24.69" with a point and two decimals, so each
  // comparison is an exact match of text.
  std::string deposit100, remunCs;
  std::int32_t staffCs = 0;
  std::string depositCs, actas, detail, slip;
  // The defaulted == compares members in declaration order, and EXPECT_EQ on std::vector<Row>
  // depends on it.
  friend bool operator==(const Row&, const Row&) = default;
};

// googletest finds this PrintTo by argument-dependent lookup in the same namespace, so a failing
// comparison shows rows as text instead of raw bytes.
void PrintTo(const Row& r, std::ostream* os) {
  *os << r.business << " " << r.month << "/" << r.year << " " << r.remun100 << "/" << r.staff100 << "/"
      << r.deposit100 << " " << r.remunCs << "/" << r.staffCs << "/" << r.depositCs << " actas " << r.actas << " '"
      << r.detail << "' slip " << r.slip;
}

// The business's last declared figures, which its next declaration starts from.
struct Figures {
  // These are also text with two decimals, read from the COMERCIO row through toString(2).
  std::string remun100, deposit100, remunCs, depositCs;
  std::int32_t staff100 = 0, staffCs = 0;
  friend bool operator==(const Figures&, const Figures&) = default;
};

// This prints a Figures value readably when a comparison in businessFigures fails.
void PrintTo(const Figures& f, std::ostream* os) {
  *os << f.remun100 << "/" << f.staff100 << "/" << f.deposit100 << " " << f.remunCs << "/" << f.staffCs << "/"
      << f.depositCs;
}

using store_rows::Dictionary;
using store_rows::rowsOf;

// googletest builds a new fixture for each test, so each test gets its own ScratchStore and runs
// init on it before its records are stored.
class DeclareCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // init runs as the built program before any record is stored in-process. It makes the counter
    // row that the following block reads, and the ASSERT ends SetUp, and so the test, if init
    // fails.
    const auto init = testing_support::runVarnobc({"--data", directory.location(), "init"});
    ASSERT_EQ(init.status, 0) << init.err;
    // This lives to the end of SetUp and surrounds the in-process store access below, as the
    // scoped Dictionary objects in the tests do.
    Dictionary dictionary;
    testing_support::storeRecord(Table::LISTADO, [] { LIS::CODIGO = 1; });
    testing_support::storeRecord(Table::BANCODEP, [] {
      BAN1::NOMBRE = "Banco Sur";
      BAN1::CUENTA = "3-456/78";
      BAN1::CODIGO = "00123";
    });
    {
      // The slip counter init made, moved on to tell its numbers from the other figures.
      dictionary::access::TableAccess& counter = *Access::SECUENCIA;
      counter.Open();
      counter.UseFile();
      // set(0) places the file before its first row, so the Next that follows reads the first row,
      // which the next check requires to be the "BOLETA" counter.
      counter.GetFile()->set(0);
      ASSERT_EQ(counter.Next(), Level::Benign);
      ASSERT_EQ(std::string(SEC::DESCRIPCION.clipped()), "BOLETA");
      // 41 makes the first declaration take 42, printed as "Boleta Nro: 00000042". A refused or
      // halted run must leave the counter at 41.
      SEC::NUMERO = 41;
      ASSERT_EQ(counter.Update(), Level::Benign);
      // The counter is closed before any test starts the program as a separate process on the same
      // store.
      counter.Close();
    }
    // Business 1: last declared 1 000,00 / 20,00 and 500,00 / 10,00, "Actas" 100,00.
    testing_support::storeRecord(Table::COMERCIO, [] {
      COM1::RAZONSOCIAL = "Almacén Don Ñoño"_cp;
      COM1::CUIT = "20123456786";
      // The staff count is 4 here, so a test that stores nothing finds 4 unchanged, while a stored
      // declaration replaces it with the figure it was given.
      COM1::REMUNART100 = Decimal(1000);
      COM1::PERSART100 = 4;
      COM1::DEPOSART100 = Decimal(20);
      COM1::REMUNCS = Decimal(500);
      COM1::PERSCS = 2;
      COM1::DEPOSCS = Decimal(10);
      // These 100,00 are copied into each declaration of business 1 as its "Actas" amount, and
      // they are added into the slip total: 24,69 + 10,00 + 100,00 = 134,69.
      COM1::ACTAS = Decimal(100);
      COM1::DETACTAS = "Acta 12/2023";
    });
    // Business 2: nothing declared yet, no "Actas".
    testing_support::storeRecord(Table::COMERCIO, [] {
      // The tests address this business as 2 because it is stored second. With no "Actas" set, its
      // declarations store "0.00" there.
      COM1::RAZONSOCIAL = "Kiosco Sur";
      COM1::CUIT = "27280335148";
    });
  }

  ProcessResult varnobc(std::vector<std::string> arguments) const {
    // The argument list is taken by value so "--data <scratch store>" can be put in front. This
    // makes each run use this test's store and never another.
    arguments.insert(arguments.begin(), {"--data", directory.location()});
    return testing_support::runVarnobc(arguments);
  }

  // declarar for business/month/year with the figures given, and whatever else follows.
  ProcessResult declarar(const std::string& business, const std::string& month, const std::string& year,
                         std::vector<std::string> more = {}) const {
    // Extra options go after --ano, so a case can add --dep100, --depcs, --pdf or --reemplazar to
    // the four figures.
    std::vector<std::string> arguments = {"declarar", "--comercio", business, "--mes", month, "--ano", year};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return varnobc(arguments);
  }

  static std::vector<std::string> figures(const std::string& remun100, const std::string& staff100,
                                          const std::string& remunCs, const std::string& staffCs) {
    // --dep100 and --depcs are left out, so unless a case adds them the program works out both
    // deposits itself.
    return {"--rem100", remun100, "--per100", staff100, "--remcs", remunCs, "--percs", staffCs};
  }

  static std::vector<Row> declarations() {
    // The deposit test reads these rows in the order they were stored, matching row i to month i +
    // 1.
    return rowsOf<Row>(Table::CTA_COMERCIO, [] {
      return Row{CTA2::COMERCIO,
                 runtime::monthOf(CTA2::FECHA),
                 runtime::yearOf(CTA2::FECHA),
                 CTA2::REMUNART100.get().toString(2),
                 CTA2::EMPLEAART100,
                 CTA2::DEPOSIART100.get().toString(2),
                 CTA2::REMUNART101.get().toString(2),
                 CTA2::EMPLEAART101,
                 CTA2::DEPOSIART101.get().toString(2),
                 CTA2::IMPORTEACTAS.get().toString(2),
                 std::string(CTA2::DETALLE.clipped()),
                 std::string(CTA2::BOLETA.clipped())};
    });
  }

  static Figures businessFigures(std::int32_t id) {
    // This is a linear scan over every business row, keeping the row whose ID matches.
    for (const auto& [business, figures] : rowsOf<std::pair<std::int32_t, Figures>>(Table::COMERCIO, [] {
           return std::pair{COM1::ID.get(),
                            Figures{COM1::REMUNART100.get().toString(2), COM1::DEPOSART100.get().toString(2),
                                    COM1::REMUNCS.get().toString(2), COM1::DEPOSCS.get().toString(2),
                                    COM1::PERSART100, COM1::PERSCS}};
         })) {
      if (business == id) return figures;
    }
    // ADD_FAILURE does not stop the test. The empty Figures returned here then also fails the
    // comparison in the caller.
    ADD_FAILURE() << "no business " << id;
    return {};
  }

  static std::int32_t counter() {
    // at(0) reads the first counter row. It throws when the table has no rows, so a missing
    // counter fails the test.
    return rowsOf<std::int32_t>(Table::SECUENCIA, [] { return SEC::NUMERO.get(); }).at(0);
  }

  static std::string textOf(const fs::path& pdf) {
    // pdftotext writes the page text to standard output ("-"). -layout keeps each figure on one
    // line, so checks can look for strings such as "134,69" with a decimal comma.
    return testing_support::runCommand("pdftotext -layout -enc UTF-8 " + testing_support::quoted(pdf) + " -").out;
  }

  testing_support::ScratchStore directory;
};

TEST_F(DeclareCommand, TheMonthIsStoredWithTheNextSlipNumberAndTheSlipOfItCarriesTheSameNumberAndTotal) {
  // "1.234,25" uses a point to group thousands and a comma for decimals, so it is stored as
  // 1234.25. No deposit is given, so 2 % is worked out.
  const auto run = declarar("1", "3", "2024", figures("1.234,25", "3", "500", "2"));
  ASSERT_EQ(run.status, 0) << run.err;
  // The number is the counter plus one, 41 + 1 = 42, padded to eight digits.
  EXPECT_EQ(run.out, "Boleta Nro: 00000042\n");
  // 2 % of 1.234,25 is 24,685: half up, 24,69. The business's "Actas" go with the declaration.
  EXPECT_EQ(declarations(), (std::vector<Row>{{1, 3, 2024, "1234.25", 3, "24.69", "500.00", 2, "10.00", "100.00",
                                               "Acta 12/2023", "42"}}));
  // The counter keeps the number that was taken, so the next declaration gets 43.
  EXPECT_EQ(counter(), 42);
  EXPECT_EQ(businessFigures(1), (Figures{"1234.25", "24.69", "500.00", "10.00", 3, 2}))
      << "the figures are the business's defaults for its next declaration";

  const fs::path pdf = directory.path() / "boleta.pdf";
  // boleta reads the stored month back through its own path, separate from declarar.
  const auto slip = varnobc({"boleta", "--comercio", "1", "--mes", "3", "--ano", "2024", "--pdf", pdf.string()});
  ASSERT_EQ(slip.status, 0) << slip.err;
  const std::string text = textOf(pdf);
  EXPECT_THAT(text, HasSubstr("Boleta Nro: 00000042"));
  // 24,69 + 10,00 + the "Actas" 100,00.
  EXPECT_THAT(text, HasSubstr("134,69"));

  // What the start of the program clears (a station's reservations left behind) leaves a stored month alone.
  {
    // removeLeftoverReservations runs in-process, inside a Dictionary scope, as it runs when the
    // program starts.
    Dictionary dictionary;
    app::removeLeftoverReservations();
  }
  EXPECT_EQ(declarations().size(), 1u);
}

TEST_F(DeclareCommand, WithPdfTheSlipOfTheStoredMonthIsWrittenAsBoletaWritesIt) {
  const fs::path pdf = directory.path() / "nueva.pdf";
  // The first run takes 42, so the second run, the one that writes the PDF, takes 43.
  const auto run = declarar("2", "11", "2024", figures("2000", "1", "0", "0"));
  ASSERT_EQ(run.status, 0) << run.err;
  const auto again = declarar("2", "12", "2024", {"--rem100", "1000", "--per100", "1", "--remcs", "0", "--percs", "0",
                                                  "--pdf", pdf.string()});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "Boleta Nro: 00000043\n");
  const std::string text = textOf(pdf);
  EXPECT_THAT(text, HasSubstr("Boleta Nro: 00000043"));
  EXPECT_THAT(text, HasSubstr("Kiosco Sur"));
  // 2 % of 1000 is 20, printed with a decimal comma.
  EXPECT_THAT(text, HasSubstr("20,00"));

  // A PDF the command must not write over is refused before anything is stored.
  const auto refused = declarar("2", "1", "2025", {"--rem100", "1000", "--per100", "1", "--remcs", "0", "--percs", "0",
                                                   "--pdf", directory.path().string()});
  EXPECT_EQ(refused.status, 2);
  EXPECT_THAT(refused.err, HasSubstr("no se escribe el PDF"));
  EXPECT_EQ(declarations().size(), 2u);
  EXPECT_EQ(counter(), 43);
}

TEST_F(DeclareCommand, EachDepositNotGivenIsTwoPercentHalfUpToTheCentAndAGivenOneIsKept) {
  struct Case {
    std::vector<std::string> arguments;
    const char* deposit100;
    const char* depositCs;
  };
  const std::vector<Case> cases = {
      {{"--rem100", "1234.75", "--per100", "1", "--remcs", "0,25", "--percs", "1"}, "24.70", "0.01"},
      {{"--rem100", "1.234.567,89", "--per100", "1", "--remcs", "33,33", "--percs", "1"}, "24691.36", "0.67"},
      {{"--rem100", "1000", "--per100", "1", "--dep100", "30", "--remcs", "500", "--percs", "1"}, "30.00", "10.00"},
      {{"--rem100", "1000", "--per100", "1", "--remcs", "500", "--percs", "1", "--depcs", "12,5"}, "20.00", "12.50"},
      {{"--rem100", "0", "--per100", "0", "--remcs", "0", "--percs", "0"}, "0.00", "0.00"},
  };
  std::int32_t month = 0;
  for (const Case& c : cases) {
    // Each case declares a new month of business 2, so no case meets the "declared already" status
    // 3.
    ++month;
    const auto run = declarar("2", std::to_string(month), "2024", c.arguments);
    ASSERT_EQ(run.status, 0) << ::testing::PrintToString(c.arguments) << run.err;
  }
  const std::vector<Row> rows = declarations();
  ASSERT_EQ(rows.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(rows[i].month, static_cast<std::int32_t>(i + 1));
    EXPECT_EQ(rows[i].deposit100, cases[i].deposit100) << ::testing::PrintToString(cases[i].arguments);
    EXPECT_EQ(rows[i].depositCs, cases[i].depositCs) << ::testing::PrintToString(cases[i].arguments);
    EXPECT_EQ(rows[i].actas, "0.00");
    // The slip numbers follow the case order from 42, one number per stored month.
    EXPECT_EQ(rows[i].slip, std::to_string(42 + i));
  }
}

TEST_F(DeclareCommand, WhatTheWindowRefusesIsRefusedWithItsMessageAndNothingIsStoredOrNumbered) {
  struct Case {
    std::vector<std::string> arguments;  // after --comercio N --mes M --ano A
    const char* business;
    const char* month;
    const char* message;
  };
  const std::vector<std::string> fine = figures("1000", "3", "500", "2");
  // This copies the fine figures and appends extra options, so each case changes only one thing.
  const auto with = [&fine](std::vector<std::string> more) {
    std::vector<std::string> all = fine;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const std::vector<Case> cases = {
      {fine, "0", "3", "Ingrese el Comercio"},
      {fine, "77", "3", "Ingrese el Comercio"},
      {fine, "1", "0", "Mes Invalido"},
      {fine, "1", "13", "Mes Invalido"},
      {figures("0,24", "1", "0", "0"), "1", "3", "Calcule Deposito Articulo 100"},
      {with({"--depcs", "0"}), "1", "3", "Calcule Deposito Cuota Sindical"},
      {figures("1000", "10000", "500", "2"), "1", "3",
       "Cantidad de Personas del Artículo 100 (10.000) no cabe en la boleta: debe ir de 0 a 9.999."},
      {figures("100.000.000", "1", "0", "0"), "1", "3",
       "Remuneración Total del Artículo 100 (100.000.000,00) no cabe en la boleta: debe ir de 0,00 a "
       "99.999.999,99."},
      {with({"--dep100", "-5"}), "1", "3", "Calcule Deposito Articulo 100"},
      {{"--rem100", "0", "--per100", "0", "--remcs", "0", "--percs", "0", "--depcs", "-5"}, "1", "3",
       "Total a Depositar de la Cuota Sindical (-5,00) no cabe en la boleta: debe ir de 0,00 a 99.999.999,99."},
  };
  for (const Case& c : cases) {
    const auto run = declarar(c.business, c.month, "2024", c.arguments);
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_THAT(run.err, HasSubstr(std::string("varnobc: ") + c.message));
    // A refused run prints no slip number on standard output.
    EXPECT_EQ(run.out, "");
  }
  const auto year = declarar("1", "3", "2010", fine);
  EXPECT_EQ(year.status, 1);
  // The year check is compared against the whole of standard error, not a substring.
  EXPECT_EQ(year.err, "varnobc: Año Invalido\n");

  EXPECT_TRUE(declarations().empty());
  // The counter is still 41 and the figures are still those stored in SetUp.
  EXPECT_EQ(counter(), 41);
  EXPECT_EQ(businessFigures(1), (Figures{"1000.00", "20.00", "500.00", "10.00", 4, 2}));
}

TEST_F(DeclareCommand, AMonthDeclaredAgainIsLeftAloneWithStatusThreeAndOverwrittenWithReemplazarKeepingItsNumber) {
  ASSERT_EQ(declarar("1", "3", "2024", figures("1000", "3", "500", "2")).status, 0);
  // This snapshot is compared after the second run, so a refusal with status 3 must leave the row
  // exactly as it was.
  const std::vector<Row> stored = declarations();

  const auto again = declarar("1", "3", "2024", figures("2000", "5", "600", "4"));
  EXPECT_EQ(again.status, 3);
  EXPECT_THAT(again.err, HasSubstr("varnobc: Este mes ya fue generado. Confirma..?\n"));
  // The message names --reemplazar, the option that lets the month be overwritten.
  EXPECT_THAT(again.err, HasSubstr("--reemplazar"));
  EXPECT_EQ(again.out, "");
  EXPECT_EQ(declarations(), stored);
  EXPECT_EQ(businessFigures(1).remun100, "1000.00");

  auto replace = figures("2000", "5", "600", "4");
  replace.push_back("--reemplazar");
  const auto replaced = declarar("1", "3", "2024", replace);
  ASSERT_EQ(replaced.status, 0) << replaced.err;
  // The overwrite prints the slip number the row already had, 42.
  EXPECT_EQ(replaced.out, "Boleta Nro: 00000042\n") << "the month keeps its slip number";
  // 2000 × 2 % = 40,00 and 600 × 2 % = 12,00. The "Actas" 100,00 of business 1 are copied in
  // again.
  EXPECT_EQ(declarations(), (std::vector<Row>{{1, 3, 2024, "2000.00", 5, "40.00", "600.00", 4, "12.00", "100.00",
                                               "Acta 12/2023", "42"}}));
  // Because no new number was taken, the next new month gets 43.
  EXPECT_EQ(counter(), 42) << "no number is taken for an overwrite";
  EXPECT_EQ(businessFigures(1), (Figures{"2000.00", "40.00", "600.00", "12.00", 5, 4}));

  // --reemplazar on a month not declared yet simply declares it.
  const auto fresh = declarar("1", "4", "2024", replace);
  ASSERT_EQ(fresh.status, 0) << fresh.err;
  // 43 follows 42 directly because the overwrite took no number.
  EXPECT_EQ(fresh.out, "Boleta Nro: 00000043\n");
}

// The audit trail, as another program reads it: "TABLA accion CLAVE" of each entry, sorted, all made by declarar.
std::vector<std::string> trail() {
  // Each entry is also checked to come from the process "varnobc declarar".
  std::vector<std::string> entries = rowsOf<std::string>(Table::AUDITORIA, [] {
    EXPECT_EQ(std::string(AUD::PROCESO.clipped()), "varnobc declarar");
    return std::string(AUD::TABLA.clipped()) + " " + std::string(AUD::ACCION.clipped()) + " " +
           std::string(AUD::CLAVE.clipped());
  });
  // The entries are sorted so the comparisons do not depend on the order in which the tables were
  // written.
  std::sort(entries.begin(), entries.end());
  return entries;
}

TEST_F(DeclareCommand, EachStoredDeclarationLeavesItsTrailAndARefusedOneNone) {
  ASSERT_EQ(declarar("1", "3", "2024", figures("1000", "3", "500", "2")).status, 0);
  // The declaration, the slip counter it took a number from, and the business's figures copied back.
  const std::vector<std::string> first = {"COMERCIO cambio ID 1", "CTA_COMERCIO alta ID 1", "SECUENCIA cambio ID 1"};
  EXPECT_EQ(trail(), first);
  EXPECT_EQ(declarar("1", "3", "2024", figures("2000", "5", "600", "4")).status, 3);
  EXPECT_EQ(trail(), first) << "a month left alone leaves nothing";
  auto replace = figures("2000", "5", "600", "4");
  replace.push_back("--reemplazar");
  ASSERT_EQ(declarar("1", "3", "2024", replace).status, 0);
  // The overwrite adds a COMERCIO change and a CTA_COMERCIO change, but no SECUENCIA change.
  EXPECT_EQ(trail(), (std::vector<std::string>{"COMERCIO cambio ID 1", "COMERCIO cambio ID 1", "CTA_COMERCIO alta ID 1",
                                               "CTA_COMERCIO cambio ID 1", "SECUENCIA cambio ID 1"}))
      << "an overwrite takes no number";
}

TEST_F(DeclareCommand, ValuesThatCannotBeReadAreUsageErrorsThatNameTheOptionAndStoreNothing) {
  struct Case {
    std::vector<std::string> arguments;
    const char* said;
  };
  const std::vector<Case> cases = {
      {figures("1.234", "3", "500", "2"), "--rem100 \"1.234\": es ambiguo"},
      {figures("1000", "3", "1,234.50", "2"), "--remcs \"1,234.50\": mezcla los separadores"},
      {figures("1000,555", "3", "500", "2"), "--rem100 \"1000,555\": admite como máximo 2 decimales"},
      {figures("1000", "-1", "500", "2"), "--per100 \"-1\": no puede ser negativo"},
      {figures("1000", "3", "500", "2,5"), "--percs \"2,5\": no admite decimales"},
      {figures("1000", "100000", "500", "2"), "--per100 \"100000\": no entra en el campo"},
      {figures("mil", "3", "500", "2"), "--rem100 \"mil\": no es un número"},
      {{"--rem100", "1000", "--per100", "3", "--remcs", "500"}, "--percs is required"},
  };
  for (const Case& c : cases) {
    const auto run = declarar("1", "3", "2024", c.arguments);
    EXPECT_EQ(run.status, 2) << c.said;
    EXPECT_THAT(run.err, HasSubstr(c.said));
  }
  // --mes must be a whole number as well; "1.2" is refused with its option named.
  const auto month = declarar("1", "1.2", "2024", figures("1000", "3", "500", "2"));
  EXPECT_EQ(month.status, 2);
  EXPECT_THAT(month.err, HasSubstr("--mes \"1.2\""));
  EXPECT_TRUE(declarations().empty());
  // None of these runs stored a row or took a number.
  EXPECT_EQ(counter(), 41);
}

TEST_F(DeclareCommand, AStoreThatRefusesTheRowSaysWhyAndSpendsNoSlipNumber) {
  // Without a user, the numbering's "try again?" is answered no once it keeps failing: never a command that asks
  // for ever.
  directory.refuseWrites("INSERT", "CTA_COME", "disco lleno");
  const auto run = declarar("1", "3", "2024", figures("1000", "3", "500", "2"));
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, HasSubstr("disco lleno"));
  EXPECT_THAT(run.err, HasSubstr("la declaración no fue grabada"));
  EXPECT_EQ(run.out, "");
  // The refusal is lifted before the checks and before the second run, which must succeed.
  directory.stopRefusing();
  EXPECT_TRUE(declarations().empty());
  EXPECT_EQ(counter(), 41);
  // The business's figures are not copied back when the declaration is not stored.
  EXPECT_EQ(businessFigures(1).remun100, "1000.00");

  const auto next = declarar("1", "3", "2024", figures("1000", "3", "500", "2"));
  ASSERT_EQ(next.status, 0) << next.err;
  // The refused run spent no number, so the retry still gets 42.
  EXPECT_EQ(next.out, "Boleta Nro: 00000042\n");
}

// A halt of the program inside declarar (here the error manager's fatal "Error de Acceso", which a table that
// cannot be opened raises, called from a debugger where the command is about to store the month or to write its
// slip) leaves with 4, never with the 3 of a month already declared; the same halt in boleta keeps the halt's
// usual 3. A halt before the store leaves nothing stored and no number spent.
TEST_F(DeclareCommand, AHaltInsideDeclararLeavesWithFourNotTheThreeOfAMonthDeclaredAlready) {
  // The halt is raised from gdb, so the test cannot run without it.
  ASSERT_EQ(testing_support::runCommand("gdb --version >/dev/null 2>&1").status, 0)
      << "gdb is needed to halt the program from outside (scripts/bootstrap installs it)";
  const std::string pdf = (directory.path() / "boleta.pdf").string();
  struct Case {
    const char* what;
    std::string stopAt;  // the function where the halt is raised
    std::vector<std::string> arguments;
    // gdb prints the exit status in octal: 4 appears as "04".
    std::string exited;  // gdb's words for the status, in octal
  };
  // The boleta case asks for the month that the second case declares, so the cases run in this
  // order.
  const Case cases[] = {
      {"declarar, as it stores", "procedures::declareMonth",
       {"declarar", "--comercio", "1", "--mes", "3", "--ano", "2024", "--rem100", "1000", "--per100", "3", "--remcs",
        "500", "--percs", "2"},
       "exited with code 04"},
      {"declarar, as it writes the slip", "app::writeSlipPdf",
       {"declarar", "--comercio", "2", "--mes", "3", "--ano", "2024", "--rem100", "1000", "--per100", "3", "--remcs",
        "500", "--percs", "2", "--pdf", pdf},
       "exited with code 04"},
      {"boleta", "app::writeSlipPdf",
       {"boleta", "--comercio", "2", "--mes", "3", "--ano", "2024", "--pdf", pdf},
       "exited with code 03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // gdb stops at the function, calls GlobalErrors.Throw with OpenFailed in the stopped program,
    // and reports how the program exited. With debuginfod turned off, gdb does not look up debug
    // information over the network.
    std::string command = "gdb -q -batch -iex 'set debuginfod enabled off' -ex 'break " + c.stopAt +
                          "' -ex run -ex 'call (int) GlobalErrors.Throw(" + std::to_string(errors::msg::OpenFailed) +
                          ")' --args " VARNOBC_BINARY " --data " + testing_support::quoted(directory.location());
    // Each argument is quoted for the shell, including the PDF path and the data location.
    for (const std::string& argument : c.arguments) command += " " + testing_support::quoted(argument);
    // Standard error is merged into standard output so the program's "Error de Acceso" and gdb's
    // exit line can be found in one text. Standard input is /dev/null so gdb does not wait on a
    // terminal.
    const auto run = testing_support::runCommand(command + " 2>&1 </dev/null");
    // "Breakpoint 1, " followed by the function name shows that the halt came at the intended
    // function.
    EXPECT_THAT(run.out, HasSubstr("Breakpoint 1, " + c.stopAt)) << "the halt came where it was meant to";
    EXPECT_THAT(run.out, HasSubstr("varnobc: Error de Acceso"));
    EXPECT_THAT(run.out, HasSubstr(c.exited)) << run.out;
    // Only the halt in declareMonth is expected to leave no row and no number spent. The slip case
    // stops at writeSlipPdf, and boleta then reads the month that run declared.
    if (c.stopAt == "procedures::declareMonth") {
      EXPECT_TRUE(declarations().empty());
      EXPECT_EQ(counter(), 41);
    }
  }
}

}  // namespace
