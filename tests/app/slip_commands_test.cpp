// varnobc boleta and boletas, run as the built program on a store that holds a stored declaration: the slip and
// the list are written to PDFs whose texts carry the declaration's figures; what cannot be read or written is
// said.

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/app/slip_commands_fixture.h"
#include "tests/support/printed_slip.h"

namespace {

using namespace slip_test;
using ::testing::HasSubstr;
using ::testing::Not;

TEST_F(SlipCommands, TheSlipOfAStoredDeclarationIsWrittenToThePdfWithTheTotalItWasDeclaredWith) {
  const fs::path pdf = directory.path() / "boleta.pdf";
  const auto run = runCommand(varnobc("boleta --comercio 1 --mes 3 --ano 2012 --pdf " + quoted(pdf)) + " 2>&1");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_THAT(run.out, Not(HasSubstr("aviso"))) << "the account has its bank code: nothing to warn of";
  const std::string text = textOf(pdf);
  EXPECT_THAT(text, HasSubstr("Boleta Nro: 00000042"));
  EXPECT_THAT(text, HasSubstr("1.234,50"));
  // Both deposits, 24,69 and 10,00, and the declaration's "Actas", 45,00.
  EXPECT_THAT(text, HasSubstr("79,69"));
  EXPECT_THAT(text, HasSubstr("SETENTA Y NUEVE CON SESENTA Y NUEVE CENTAVOS"));
  EXPECT_THAT(text, HasSubstr("Almacén Don Ñoño S.R.L."));
  // The bank's code, each line's persons, remuneration and deposit, the business's tax identifier and the month.
  EXPECT_THAT(testing_support::slipBarCodes(pdf),
              ::testing::UnorderedElementsAre("*0012312012345678603127*", "*0012320007000012345000000024697*",
                                              "*0012330003000005000000000010002*"));
}

TEST_F(SlipCommands, WithoutTheBankCodeTheSlipIsWrittenAndStandardErrorSaysWhatItLacks) {
  GlobalErrors.Init(errors::threadErrorStatus);
  dictionary::access::DctInit();
  {
    dictionary::access::TableAccess& file = *Access::BANCODEP;
    file.Open();
    file.UseFile();
    file.GetFile()->set(0);
    ASSERT_EQ(file.Next(), Level::Benign);
    BAN1::CODIGO = "";
    ASSERT_EQ(file.Update(), Level::Benign);
    file.Close();
  }
  dictionary::access::DctKill();
  GlobalErrors.Kill();

  const fs::path pdf = directory.path() / "boleta.pdf";
  const fs::path errors = directory.path() / "errores.txt";
  const auto run =
      runCommand(varnobc("boleta --comercio 1 --mes 3 --ano 2012 --pdf " + quoted(pdf)) + " 2>" + quoted(errors));
  EXPECT_EQ(run.status, 0);
  // Qt may say its own things there too; the warning is a line of its own.
  EXPECT_THAT(runCommand("cat " + quoted(errors)).out,
              HasSubstr("varnobc: aviso: La cuenta de depósito no tiene el código del banco: las boletas saldrán "
                        "sin él.\n"));
  EXPECT_THAT(textOf(pdf), HasSubstr("Boleta Nro: 00000042"));
}

TEST_F(SlipCommands, AMonthWithoutDeclarationWritesNothingAndSaysSo) {
  const fs::path pdf = directory.path() / "boleta.pdf";
  const auto run = runCommand(varnobc("boleta --comercio 1 --mes 4 --ano 2012 --pdf " + quoted(pdf)) + " 2>&1");
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.out, HasSubstr("no hay declaración jurada del comercio 1 para 4/2012"));
  EXPECT_FALSE(fs::exists(pdf));
}

// The slips with interest kept in the store, as "number days interest100 interestCs" each.
std::vector<std::string> keptInterestSlips() {
  GlobalErrors.Init(errors::threadErrorStatus);
  dictionary::access::DctInit();
  std::vector<std::string> slips;
  {
    dictionary::access::TableAccess& file = *Access::BOLETA_INTERES;
    file.Open();
    file.UseFile();
    file.GetFile()->set(0);
    while (file.Next() == Level::Benign) {
      slips.push_back(std::string(BOI::BOLETA.clipped()) + " " + std::to_string(BOI::DIAS.get()) + " " +
                      BOI::INTERESART100.get().toString(2) + " " + BOI::INTERESART101.get().toString(2));
    }
    file.Close();
  }
  dictionary::access::DctKill();
  GlobalErrors.Kill();
  return slips;
}

TEST_F(SlipCommands, WithInterestTheSlipAsksForTheAmountsToPayUnderANumberOfItsOwnKeptOnce) {
  GlobalErrors.Init(errors::threadErrorStatus);
  dictionary::access::DctInit();
  store(Table::TASA_INTERES, [] {
    TAS::DESDE = runtime::makeDate(1, 1, 2012);
    TAS::TASAMENSUAL = Decimal::cents(300);
  });
  store(Table::TASA_INTERES, [] {
    TAS::DESDE = runtime::makeDate(21, 4, 2012);
    TAS::TASAMENSUAL = Decimal::cents(450);
  });
  dictionary::access::DctKill();
  GlobalErrors.Kill();

  const fs::path pdf = directory.path() / "intereses.pdf";
  const std::string command =
      varnobc("boleta --comercio 1 --mes 3 --ano 2012 --intereses-al 25/04/2012 --pdf " + quoted(pdf)) + " 2>&1";
  for (int time = 1; time <= 2; ++time) {
    SCOPED_TRACE(time);
    fs::remove(pdf);
    const auto run = runCommand(command);
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string text = textOf(pdf);
    // The counter stood at 1 after init: the slip with interest is number 2, the second time too.
    EXPECT_THAT(text, HasSubstr("Boleta Nro: 00000002"));
    EXPECT_THAT(text, HasSubstr("Vencimiento: 15/04/2012"));
    EXPECT_THAT(text, HasSubstr("Intereses por mora: 10 días al 25/04/2012"));
    // 79,69 declared (its Actas included) and 0,31 + 0,13 of interest.
    EXPECT_THAT(text, ::testing::ContainsRegex("TOTAL A PAGAR \\$ +80,13"));
    EXPECT_THAT(text, HasSubstr("OCHENTA CON TRECE CENTAVOS"));
    EXPECT_THAT(testing_support::slipBarCodes(pdf), ::testing::Contains("*0012312012345678603127*"));
    EXPECT_THAT(testing_support::slipBarCodes(pdf),
                ::testing::Contains(::testing::StartsWith("*00123200070000123450000000250")))
        << "24,69 + 0,31 to pay";
    EXPECT_THAT(keptInterestSlips(), ::testing::ElementsAre("2 10 0.31 0.13"));
  }

  const auto plain = runCommand(varnobc("boleta --comercio 1 --mes 3 --ano 2012 --pdf " + quoted(pdf)) + " 2>&1");
  ASSERT_EQ(plain.status, 0) << plain.out;
  EXPECT_THAT(textOf(pdf), HasSubstr("Boleta Nro: 00000042")) << "the declaration's own slip is as it was";
  EXPECT_THAT(textOf(pdf), Not(HasSubstr("Intereses")));
}

TEST_F(SlipCommands, WithInterestNotYetDueOrAnUnreadableDateWritesNothingAndSaysWhy) {
  struct Case {
    const char* date;
    int status;
    const char* said;
  };
  const Case cases[] = {
      {"15/04/2012", 1, "La boleta vence el 15/04/2012: al 15/04/2012 no debe intereses."},
      {"2012-04-25", 2, "las fechas se escriben DD/MM/AAAA"},
      {"mañana", 2, "las fechas se escriben DD/MM/AAAA"},
  };
  const fs::path pdf = directory.path() / "intereses.pdf";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    const auto run = runCommand(
        varnobc("boleta --comercio 1 --mes 3 --ano 2012 --intereses-al " + quoted(c.date) + " --pdf " + quoted(pdf)) +
        " 2>&1");
    EXPECT_EQ(run.status, c.status);
    EXPECT_THAT(run.out, HasSubstr(c.said));
    EXPECT_FALSE(fs::exists(pdf));
  }
  EXPECT_THAT(keptInterestSlips(), ::testing::IsEmpty());
}

TEST_F(SlipCommands, TheListHoldsTheSlipsRecordedInItsDates) {
  const fs::path pdf = directory.path() / "boletas.pdf";
  const auto inRange =
      runCommand(varnobc("boletas --desde 01/04/2012 --hasta 30/04/2012 --pdf " + quoted(pdf)) + " 2>&1");
  ASSERT_EQ(inRange.status, 0) << inRange.out;
  const std::string text = textOf(pdf);
  EXPECT_THAT(text, HasSubstr("01/04/2012"));
  // The name as far as its column goes: cut there, never drawn past the list's frame.
  EXPECT_THAT(text, ::testing::ContainsRegex("03/2012 +Almacén Don Ñoño S\\.\n"));
  EXPECT_THAT(text, HasSubstr("20-12345678-6"));
  EXPECT_THAT(text, HasSubstr("03/2012"));
  EXPECT_THAT(text, ::testing::ContainsRegex("42 +24,69 +10,00"));

  fs::remove(pdf);
  const auto outside =
      runCommand(varnobc("boletas --desde 01/05/2012 --hasta 31/05/2012 --pdf " + quoted(pdf)) + " 2>&1");
  EXPECT_EQ(outside.status, 1);
  EXPECT_THAT(outside.out, HasSubstr("No se encontraron registros disponibles para procesar."));
  EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(SlipCommands, ADeclarationTableWithoutThreeOfItsColumnsPrintsNothingAndNamesTheTableAndColumn) {
  alter(R"(ALTER TABLE "CTA_COME" DROP COLUMN "BOLETA"; ALTER TABLE "CTA_COME" DROP COLUMN "IMPORTEACTAS"; )"
        R"(ALTER TABLE "CTA_COME" DROP COLUMN "DEPOSIART101")");
  const fs::path pdf = directory.path() / "boleta.pdf";
  const auto run = runCommand(varnobc("boleta --comercio 1 --mes 3 --ano 2012 --pdf " + quoted(pdf)) + " 2>&1");
  EXPECT_NE(run.status, 0);
  EXPECT_THAT(run.out, HasSubstr("A la tabla Cta_Comercio (CTA_COME) le falta la columna DEPOSIART101."));
  EXPECT_THAT(run.out, HasSubstr("le falta la columna BOLETA."));
  EXPECT_FALSE(fs::exists(pdf));

  const auto check = runCommand(varnobc("check") + " 2>&1");
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out,
            "A la tabla Cta_Comercio (CTA_COME) le falta la columna DEPOSIART101.\n"
            "A la tabla Cta_Comercio (CTA_COME) le falta la columna IMPORTEACTAS.\n"
            "A la tabla Cta_Comercio (CTA_COME) le falta la columna BOLETA.\n");
}

// Another program's figure that the field cannot hold: a text in SQLite's column (which takes any value), a
// number too long for the field on the server.
TEST_F(SlipCommands, AStoredFigureThatCannotBeReadIsReportedAsSuchNotAsAMissingDeclaration) {
  alter(directory.postgres() ? R"(UPDATE "CTA_COME" SET "DEPOSIART100" = 1000000000000000)"
                             : R"(UPDATE "CTA_COME" SET "DEPOSIART100" = 'veinticuatro')");
  const fs::path pdf = directory.path() / "boleta.pdf";
  const auto run = runCommand(varnobc("boleta --comercio 1 --mes 3 --ano 2012 --pdf " + quoted(pdf)) + " 2>&1");
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.out, HasSubstr("no se pudo leer la declaración jurada del comercio 1 para 3/2012: "));
  EXPECT_THAT(run.out, HasSubstr(directory.postgres()
                                     ? "El valor de CTA2:DEPOSIART100 no cabe en el campo: "
                                     : "El valor guardado en CTA2:DEPOSIART100 no se puede leer: no es un número "
                                       "entero. (error 91)"));
  EXPECT_THAT(run.out, Not(HasSubstr("no hay declaración")));
  EXPECT_FALSE(fs::exists(pdf));
}

// The office's store the user may only read: the slip, the list and the check work, init is refused. The folder on
// a medium it may only read is reached by a user without write permission (root would ignore the permission bits:
// the commands run as nobody); the database on the server is read-only.
TEST_F(SlipCommands, OnAStoreTheUserCannotWriteTheSlipTheListAndCheckWorkAndInitIsRefused) {
  if (!directory.postgres()) alter("PRAGMA wal_checkpoint(TRUNCATE)");
  const fs::path out = directory.path() / "salida";
  fs::create_directories(out);
  chmod(out.c_str(), 0777);
  const auto before = runCommand("ls -A " + quoted(directory.path())).out;
  if (directory.postgres()) {
    ASSERT_EQ(directory.makeReadOnly(), "");
  } else {
    chmod((directory.path() / "radezo.db").c_str(), 0444);
    chmod(directory.path().c_str(), 0555);
  }
  const std::string asUser =
      geteuid() == 0 && !directory.postgres() ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const auto run = [&](const std::string& arguments) { return runCommand(asUser + varnobc(arguments) + " 2>&1"); };

  const auto slip = run("boleta --comercio 1 --mes 3 --ano 2012 --pdf " + quoted(out / "boleta.pdf"));
  const auto list = run("boletas --desde 01/04/2012 --hasta 30/04/2012 --pdf " + quoted(out / "boletas.pdf"));
  const auto check = run("check");
  const auto init = run("init");
  if (!directory.postgres()) {
    chmod(directory.path().c_str(), 0755);
    chmod((directory.path() / "radezo.db").c_str(), 0644);
  }

  EXPECT_EQ(slip.status, 0) << slip.out;
  EXPECT_THAT(textOf(out / "boleta.pdf"), HasSubstr("Boleta Nro: 00000042"));
  EXPECT_EQ(list.status, 0) << list.out;
  EXPECT_THAT(textOf(out / "boletas.pdf"), HasSubstr("20-12345678-6"));
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(check.out, "ok\n");
  EXPECT_EQ(init.status, 1);
  EXPECT_THAT(init.out, HasSubstr("no se puede escribir (medio de sólo lectura o sin permiso de escritura)"));
  // Nothing was made beside the store: no station file, no log files. On the server the folder is the station's
  // working directory, which the user may write: the settings file goes there, as at any station.
  EXPECT_EQ(runCommand("ls -A " + quoted(directory.path())).out, (directory.postgres() ? "radezo.INI\n" : "") + before);
}

}  // namespace
