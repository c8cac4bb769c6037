// varnobc boleta and boletas, run as the built program on a data directory that holds a stored declaration:
// the slip and the list are written to PDFs whose texts carry the declaration's figures. The .postgres run
// does the same on a database of the tests' PostgreSQL server, named by its URI.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/data_store.h"
#include "dictionary/fields.h"
#include "dictionary_access/access.h"
#include "dictionary_access/dictionary_init.h"
#include "errors/error_status.h"
#include "errors/global_errors.h"
#include "runtime/process/last_error.h"
#include "runtime/report/run_folders.h"
#include "runtime/storage/sqlite/collation.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"
#include "runtime/values/text.h"
#include "tests/support/command.h"
#include "tests/support/pg_cluster.h"
#include "tests/support/printed_slip.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/storage_test_support.h"
#include "tests/support/stored_record.h"

namespace {

namespace fs = std::filesystem;
using dictionary::Table;
using runtime::Decimal;
using runtime::operator""_cp;
using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::quoted;
using testing_support::runCommand;

class SlipCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    if (store_.postgres()) data::setStoreLocation(store_.uri());
    ASSERT_EQ(runCommand(varnobc("init") + " >/dev/null 2>&1").status, 0);
    GlobalErrors.Init(errors::threadErrorStatus);
    dictionary::access::DctInit();
    store(Table::BANCODEP, [] {
      BAN1::NOMBRE = "Banco de la Nación Argentina"_cp;
      BAN1::CUENTA = "3-456/78";
      BAN1::CODIGO = "00123";
    });
    store(Table::COMERCIO, [] {
      COM1::RAZONSOCIAL = "Almacén Don Ñoño S.R.L."_cp;
      COM1::CUIT = "20123456786";
    });
    store(Table::CTA_COMERCIO, [] {
      CTA2::COMERCIO = 1;
      CTA2::FECHA = runtime::makeDate(1, 3, 2012);
      CTA2::REMUNART100 = Decimal::cents(123450);
      CTA2::EMPLEAART100 = 7;
      CTA2::DEPOSIART100 = Decimal::cents(2469);
      CTA2::REMUNART101 = Decimal::cents(50000);
      CTA2::EMPLEAART101 = 3;
      CTA2::DEPOSIART101 = Decimal::cents(1000);
      CTA2::IMPORTEACTAS = Decimal::cents(4500);
      CTA2::FECHADECJUR = runtime::makeDate(10, 4, 2012);
      CTA2::BOLETA = "42";
    });
    dictionary::access::DctKill();
    GlobalErrors.Kill();
  }

  void TearDown() override { data::setStoreLocation(""); }

  static void store(Table table, void (*fill)()) { testing_support::storeRecord(table, fill); }

  // The data folder, or the server's database.
  std::string location() const { return store_.postgres() ? store_.uri() : directory.path().string(); }

  std::string varnobc(const std::string& arguments) const {
    return std::string(VARNOBC_BINARY) + " --data " + quoted(fs::path(location())) + " " + arguments;
  }

  // SQL on the store as another program of the office would run it.
  void alter(const std::string& sql) const {
    if (store_.postgres()) {
      EXPECT_NO_THROW(testing_support::runSql(store_.uri(), sql)) << sql;
      return;
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((directory.path() / "radezo.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(runtime::storage::sqlite::registerCollations(db), SQLITE_OK);
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    EXPECT_EQ(rc, SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  static std::string textOf(const fs::path& pdf) {
    return runCommand("pdftotext -layout -enc UTF-8 " + quoted(pdf) + " -").out;
  }

  storage_test::TestStore store_;
  testing_support::ScratchDirectory directory;
};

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

// Where the slip's PDF goes: the caller's names, never the data folder's own files, and a previous file is
// replaced only by a complete PDF.
class SlipPdfFile : public SlipCommands {
 protected:
  static constexpr const char* kSlip = "boleta --comercio 1 --mes 3 --ano 2012 --pdf ";

  static std::string bytesOf(const fs::path& file) { return runCommand("cat " + quoted(file)).out; }

  // varnobc run from folder (the data folder given by its absolute name), with standard error on the output.
  std::string from(const fs::path& folder, const std::string& arguments) const {
    return "cd " + quoted(folder) + " && timeout 60 " + varnobc(arguments) + " 2>&1";
  }
};

TEST_F(SlipPdfFile, ARelativeNameIsTheCallersAndTheDataFolderKeepsItsDatabase) {
  ONLY_ON_A_DATA_FOLDER();
  testing_support::ScratchFolder caller;
  const std::string database = bytesOf(directory.path() / "radezo.db");
  const auto run = runCommand(from(caller.path(), std::string(kSlip) + "radezo.db"));
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_THAT(textOf(caller.path() / "radezo.db"), HasSubstr("Boleta Nro: 00000042"));
  EXPECT_EQ(bytesOf(directory.path() / "radezo.db"), database);
  EXPECT_EQ(runCommand(varnobc("check")).out, "ok\n");
}

TEST_F(SlipPdfFile, TheDataFolderItsFilesAFolderAndAnEmptyNameAreRefused) {
  ONLY_ON_A_DATA_FOLDER();
  fs::create_directory(directory.path() / "carpeta");
  std::ofstream(directory.path() / "AppError.Log") << "un error anterior\n";
  std::ofstream(directory.path() / "radezo.INI") << "[Carpetas]\n";
  const struct {
    std::string name;
    std::string why;
  } cases[] = {
      {"radezo.db", "es un archivo de la carpeta de datos"},
      {"./radezo.db-wal", "es un archivo de la carpeta de datos"},
      {"radezo.db-shm", "es un archivo de la carpeta de datos"},
      {"radezo.INI", "es un archivo de la carpeta de datos"},
      {"AppError.Log", "es un archivo de la carpeta de datos"},
      {(directory.path() / "radezo.db").string(), "es un archivo de la carpeta de datos"},
      {"carpeta", "es una carpeta"},
      {".", "es una carpeta"},
      {"", "falta el nombre del archivo"},
  };
  const std::string database = bytesOf(directory.path() / "radezo.db");
  for (const auto& refused : cases) {
    SCOPED_TRACE(refused.name);
    const auto run = runCommand(from(directory.path(), std::string(kSlip) + quoted(fs::path(refused.name))));
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_THAT(run.out, HasSubstr("varnobc: no se escribe el PDF en \"" + refused.name + "\": " + refused.why));
  }
  EXPECT_EQ(bytesOf(directory.path() / "radezo.db"), database);
  EXPECT_EQ(bytesOf(directory.path() / "AppError.Log"), "un error anterior\n");
  EXPECT_EQ(bytesOf(directory.path() / "radezo.INI"), "[Carpetas]\n");
  EXPECT_TRUE(fs::is_directory(directory.path() / "carpeta"));
  EXPECT_EQ(runCommand(varnobc("check")).out, "ok\n");
}

TEST_F(SlipPdfFile, AFailedWriteLeavesThePreviousFileAsItWasAndSaysWhy) {
  testing_support::ScratchFolder out;
  const fs::path pdf = out.path() / "boleta.pdf";
  std::ofstream(pdf) << "la boleta de ayer";
  // A limit on the size of files stands for a full disk: the write fails half-way (SIGXFSZ ignored, so the
  // system's error reaches the program).
  const auto full = runCommand("(trap '' XFSZ; ulimit -f 16; " + varnobc(std::string(kSlip) + quoted(pdf)) + ") 2>&1");
  EXPECT_EQ(full.status, 1) << full.out;
  EXPECT_THAT(full.out, HasSubstr("No se pudo escribir el archivo PDF " + pdf.string() + ": "));
  EXPECT_EQ(bytesOf(pdf), "la boleta de ayer");

  const fs::path missing = out.path() / "no-existe" / "boleta.pdf";
  const auto noFolder = runCommand(varnobc(std::string(kSlip) + quoted(missing)) + " 2>&1");
  EXPECT_EQ(noFolder.status, 1) << noFolder.out;
  EXPECT_THAT(noFolder.out,
              HasSubstr("No se pudo escribir el archivo PDF " + missing.string() + ": la carpeta no existe"));

  fs::permissions(out.path(), fs::perms::owner_read | fs::perms::owner_exec);
  const auto readOnly = runCommand(varnobc(std::string(kSlip) + quoted(pdf)) + " 2>&1");
  fs::permissions(out.path(), fs::perms::owner_all);
  if (geteuid() != 0) {  // root writes anyway; the file is then the new slip
    EXPECT_EQ(readOnly.status, 1) << readOnly.out;
    EXPECT_THAT(readOnly.out, HasSubstr(": acceso denegado"));
    EXPECT_EQ(bytesOf(pdf), "la boleta de ayer");
  }
  // Nothing half-written is left beside it.
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(out.path())) left.push_back(entry.path().filename().string());
  EXPECT_THAT(left, ::testing::UnorderedElementsAre("boleta.pdf"));

  const auto done = runCommand(varnobc(std::string(kSlip) + quoted(pdf)) + " 2>&1");
  ASSERT_EQ(done.status, 0) << done.out;
  EXPECT_THAT(textOf(pdf), HasSubstr("Boleta Nro: 00000042"));
}

TEST_F(SlipPdfFile, ANameThatIsNotUtf8IsWrittenByteForByte) {
  testing_support::ScratchFolder out;
  const std::string name = "boleta-\xf1o\xf1o.pdf";  // Latin-1, as an old disk may have it
  const auto run = runCommand(varnobc(std::string(kSlip) + quoted(out.path() / name)) + " 2>&1");
  ASSERT_EQ(run.status, 0) << run.out;
  std::vector<std::string> written;
  for (const auto& entry : fs::directory_iterator(out.path())) written.push_back(entry.path().filename().string());
  EXPECT_THAT(written, ::testing::ElementsAre(name));
  EXPECT_THAT(textOf(out.path() / name), HasSubstr("Boleta Nro: 00000042"));
}

TEST_F(SlipPdfFile, AMissingDataFolderIsNamedAndNotCreated) {
  testing_support::ScratchFolder out;
  const fs::path typo = out.path() / "datoz";
  const auto run = runCommand(std::string(VARNOBC_BINARY) + " --data " + quoted(typo) + " " + kSlip +
                              quoted(out.path() / "boleta.pdf") + " 2>&1");
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.out, HasSubstr("no se puede usar el directorio de datos \"" + typo.string() + "\": no existe"));
  EXPECT_FALSE(fs::exists(typo));
  EXPECT_FALSE(fs::exists(out.path() / "boleta.pdf"));
}

TEST_F(SlipPdfFile, ReportFoldersOfEndedRunsAreRemovedAndThoseOfLiveRunsKept) {
  testing_support::ScratchFolder temporary;
  const fs::path ended = temporary.path() / "varnobc-reporte-999999999-12345-aBcDeF";
  const fs::path reused = temporary.path() / ("varnobc-reporte-" + std::to_string(getpid()) + "-1-aBcDeF");
  const fs::path alive = temporary.path() / ("varnobc-reporte-" + runtime::report::thisRunMark() + "-aBcDeF");
  const fs::path foreign = temporary.path() / "varnobc-reporte-Xy12Zw";
  for (const fs::path& folder : {ended, reused, alive, foreign}) {
    fs::create_directory(folder);
    std::ofstream(folder / "pagina-000001.vrpg") << "página";
  }
  const auto run = runCommand("TMPDIR=" + quoted(temporary.path()) + " " +
                              varnobc(std::string(kSlip) + quoted(temporary.path() / "b.pdf")) + " 2>&1");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_FALSE(fs::exists(ended));
  EXPECT_FALSE(fs::exists(reused)) << "the same number, another start: that run ended";
  EXPECT_TRUE(fs::exists(alive / "pagina-000001.vrpg"));
  EXPECT_TRUE(fs::exists(foreign / "pagina-000001.vrpg"));
}

TEST_F(SlipCommands, ADeclarationTableWithoutThreeOfItsColumnsPrintsNothingAndNamesTheTableAndColumn) {
  alter(
      "ALTER TABLE \"CTA_COME\" DROP COLUMN \"BOLETA\"; ALTER TABLE \"CTA_COME\" DROP COLUMN \"IMPORTEACTAS\"; "
      "ALTER TABLE \"CTA_COME\" DROP COLUMN \"DEPOSIART101\"");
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

TEST_F(SlipCommands, AStoredFigureThatCannotBeReadIsReportedAsSuchNotAsAMissingDeclaration) {
  ONLY_ON_A_DATA_FOLDER();
  alter("UPDATE CTA_COME SET DEPOSIART100 = 'veinticuatro'");
  const fs::path pdf = directory.path() / "boleta.pdf";
  const auto run = runCommand(varnobc("boleta --comercio 1 --mes 3 --ano 2012 --pdf " + quoted(pdf)) + " 2>&1");
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.out, HasSubstr("no se pudo leer la declaración jurada del comercio 1 para 3/2012: El valor guardado "
                                 "en CTA2:DEPOSIART100 no se puede leer: no es un número entero. (error 91)"));
  EXPECT_THAT(run.out, Not(HasSubstr("no hay declaración")));
  EXPECT_FALSE(fs::exists(pdf));
}

// The office's folder on a medium it may only read, reached by a user without write permission (root would
// ignore the permission bits: the commands run as nobody).
TEST_F(SlipCommands, OnAFolderTheUserCannotWriteTheSlipTheListAndCheckWorkAndInitIsRefused) {
  ONLY_ON_A_DATA_FOLDER();
  alter("PRAGMA wal_checkpoint(TRUNCATE)");
  const fs::path out = directory.path() / "salida";
  fs::create_directories(out);
  chmod(out.c_str(), 0777);
  const auto before = runCommand("ls -A " + quoted(directory.path())).out;
  chmod((directory.path() / "radezo.db").c_str(), 0444);
  chmod(directory.path().c_str(), 0555);
  const std::string asUser = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const auto run = [&](const std::string& arguments) { return runCommand(asUser + varnobc(arguments) + " 2>&1"); };

  const auto slip = run("boleta --comercio 1 --mes 3 --ano 2012 --pdf " + quoted(out / "boleta.pdf"));
  const auto list = run("boletas --desde 01/04/2012 --hasta 30/04/2012 --pdf " + quoted(out / "boletas.pdf"));
  const auto check = run("check");
  const auto init = run("init");
  chmod(directory.path().c_str(), 0755);
  chmod((directory.path() / "radezo.db").c_str(), 0644);

  EXPECT_EQ(slip.status, 0) << slip.out;
  EXPECT_THAT(textOf(out / "boleta.pdf"), HasSubstr("Boleta Nro: 00000042"));
  EXPECT_EQ(list.status, 0) << list.out;
  EXPECT_THAT(textOf(out / "boletas.pdf"), HasSubstr("20-12345678-6"));
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(check.out, "ok\n");
  EXPECT_EQ(init.status, 1);
  EXPECT_THAT(init.out, HasSubstr("no se puede escribir (medio de sólo lectura o sin permiso de escritura)"));
  // Nothing was made beside the database: no station file, no log files.
  EXPECT_EQ(runCommand("ls -A " + quoted(directory.path())).out, before);
}

}  // namespace
