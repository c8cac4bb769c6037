// varnobc copiar between two data folders, run as the built program: what the target holds afterwards is read
// with SQLite directly, row by row in each table's stored order, and compared with the source. And a data folder
// taken to a database of the tests' PostgreSQL server and back to another folder: the two folders compared so.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/app/varnobc_process.h"
#include "dictionary/tables.h"
#include "runtime/storage/postgres/pg_session.h"
#include "runtime/storage/sqlite/schema.h"
#include "runtime/storage/sqlite/sqlite_session.h"
#include "runtime/values/record_buffer.h"
#include "runtime/values/text.h"
#include "tests/support/pg_cluster.h"
#include "tests/support/scratch_folder.h"

namespace {

using runtime::operator""_cp;
using testing_support::runVarnobc;
using ::testing::HasSubstr;
using ::testing::Not;
namespace OpenMode = runtime::storage::OpenMode;

// Every table of the dictionary as a stock sqlite3 shell reads it: its rows in stored order (rowid), every column.
std::string dump(const std::filesystem::path& folder) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2((folder / "radezo.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "cannot open";
  }
  for (const auto& def : dictionary::kTables) {
    out += std::string(def.diskName) + ":\n";
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "SELECT * FROM \"" + std::string(def.diskName) + "\" ORDER BY rowid";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      out += "cannot read\n";
      continue;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const auto* text = sqlite3_column_text(statement, i);
        out += text ? reinterpret_cast<const char*>(text) : "NULL";
        out += '|';
      }
      out += '\n';
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return out;
}

void execute(const std::filesystem::path& folder, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder / "radezo.db").c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string text = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << text;
}

struct Row {
  std::int32_t id;
  std::string_view text;  // Windows-1252
  std::string_view memo;  // Windows-1252, for a table with a memo
};

// Adds the rows through the driver of the store (a data folder or a server's URI), in the order given; then
// deletes the record of eraseId, if any.
void addRows(const std::filesystem::path& store, dictionary::Table which, const char* idField, const char* textField,
             const std::vector<Row>& rows, std::int32_t eraseId = 0) {
  const auto& def = dictionary::tableDef(which);
  std::unique_ptr<runtime::storage::Session> session;
  if (store.string().starts_with("postgresql://")) {
    session = std::make_unique<runtime::storage::postgres::PostgresSession>(store.string());
  } else {
    session = std::make_unique<runtime::storage::sqlite::SqliteSession>(store);
  }
  auto table = session->table(def);
  ASSERT_EQ(table->open(OpenMode::Default), 0) << runtime::lastErrorText();
  runtime::storage::Transaction transaction(*session, 5);
  ASSERT_EQ(transaction.code(), 0) << runtime::lastErrorText();
  runtime::RecordBuffer record(def);
  for (const Row& row : rows) {
    record.clear();
    record.setLong(*runtime::findField(def, idField), row.id);
    record.setString(*runtime::findField(def, textField), row.text);
    if (def.hasMemo()) record.setMemo(row.memo);
    ASSERT_EQ(table->add(record), 0) << runtime::lastErrorText();
  }
  if (eraseId != 0) {
    record.clear();
    record.setLong(*runtime::findField(def, idField), eraseId);
    runtime::RecordBuffer found(def);
    ASSERT_EQ(table->get(1, record, found), 0) << runtime::lastErrorText();
    ASSERT_EQ(table->erase(), 0) << runtime::lastErrorText();
  }
  ASSERT_EQ(transaction.commit(), 0) << runtime::lastErrorText();
}

class CopyCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(runVarnobc({"init", "--data", source_.string()}).status, 0);
    // Added out of key order, one deleted between: the copy must keep the stored order, not the keys'.
    addRows(source_, dictionary::Table::COMERCIO, "COM1:ID", "COM1:RAZONSOCIAL",
            {{30, "Panadería Ñandú"_cp, "Atiende de mañana; pagó en término."_cp},
             {10, "Almacén Don José"_cp, ""},
             {20, "Ferretería Güemes"_cp, std::string(1000, 'x')},
             {15, "Kiosco"_cp, "Dueño: María"_cp}},
            10);
    addRows(source_, dictionary::Table::ACTIVIDAD, "ACT:ID", "ACT:ACTIVIDAD",
            {{2, "Librería"_cp, ""}, {1, "Venta al por menor"_cp, ""}});
    // The slip counter moved on: a seeded row the office changed is data to carry over.
    execute(source_, "UPDATE \"SECUENCI\" SET \"NUMERO\" = 57");
    sourceDump_ = dump(source_);
    ASSERT_THAT(sourceDump_, HasSubstr("Panadería Ñandú"));
    ASSERT_THAT(sourceDump_, HasSubstr("57|"));
  }

  testing_support::ProcessResult copy(const std::filesystem::path& from, const std::filesystem::path& to,
                                      bool replace = false) {
    std::vector<std::string> arguments{"copiar", "--desde", from.string(), "--hacia", to.string()};
    if (replace) arguments.push_back("--reemplazar");
    return runVarnobc(arguments);
  }

  // A target holding a business of its own.
  void prepareOccupiedTarget() {
    ASSERT_EQ(runVarnobc({"init", "--data", target_.string()}).status, 0);
    addRows(target_, dictionary::Table::COMERCIO, "COM1:ID", "COM1:RAZONSOCIAL", {{7, "Otro comercio", "nota"}});
  }

  testing_support::ScratchFolder folder_;
  std::filesystem::path source_ = folder_.path() / "origen";
  std::filesystem::path target_ = folder_.path() / "destino nuevo";
  std::string sourceDump_;
};

TEST_F(CopyCommand, CopiesEveryRecordInStoredOrderAndBothSidesSumTheSame) {
  // Into a folder that does not exist yet, and into one init prepared (holding only what init seeds).
  for (const bool prepared : {false, true}) {
    SCOPED_TRACE(prepared ? "prepared target" : "missing target");
    std::filesystem::remove_all(target_);
    if (prepared) {
      ASSERT_EQ(runVarnobc({"init", "--data", target_.string()}).status, 0);
    }
    const auto first = copy(source_, target_);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(dump(target_), sourceDump_);
    EXPECT_THAT(first.out, HasSubstr("COMERCIO\t3\t"));
    EXPECT_THAT(first.out, HasSubstr("ACTIVIDAD\t2\t"));
    EXPECT_THAT(first.err, HasSubstr("Comercio: 3 registros copiados"));
    const auto check = runVarnobc({"check", "--data", target_.string()});
    EXPECT_EQ(check.out, "ok\n") << check.err;

    // Copied on from the copy: the same lines (rows and sums), read from another store.
    const std::filesystem::path again = folder_.path() / "otra";
    std::filesystem::remove_all(again);
    const auto second = copy(target_, again);
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out.substr(0, second.out.rfind("Copia")), first.out.substr(0, first.out.rfind("Copia")));
    EXPECT_EQ(std::count(first.out.begin(), first.out.end(), '\n'), dictionary::kTableCount + 1);
  }
}

TEST_F(CopyCommand, ATargetWithRecordsIsRefusedUntouchedAndReplacedOnlyWhenAsked) {
  prepareOccupiedTarget();
  const std::string before = dump(target_);

  const auto refused = copy(source_, target_);
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.err, HasSubstr("ya tiene registros en: Comercio."));
  EXPECT_THAT(refused.err, HasSubstr("--reemplazar"));
  EXPECT_EQ(dump(target_), before);

  const auto replaced = copy(source_, target_, true);
  ASSERT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(dump(target_), sourceDump_);
}

// A target that fails half-way, or that keeps something other than what it was given, is left as it was.
TEST_F(CopyCommand, AFailureOrADifferenceLeavesTheTargetAsItWas) {
  struct Case {
    const char* what;
    const char* trigger;
    const char* reason;
  };
  const Case cases[] = {
      {"refuses a record", "BEFORE INSERT ON \"Actividad\" BEGIN SELECT RAISE(ABORT, 'sin lugar'); END",
       "no se pudo copiar la tabla Actividad (registro 1)"},
      {"alters a record",
       "AFTER INSERT ON \"Actividad\" BEGIN UPDATE \"Actividad\" SET \"ACTIVIDAD\" = 'otra' WHERE rowid = new.rowid; "
       "END",
       "no lee lo mismo que el origen en: Actividad"},
  };
  prepareOccupiedTarget();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    execute(target_, std::string("DROP TRIGGER IF EXISTS t; CREATE TRIGGER t ") + c.trigger);
    const std::string before = dump(target_);
    const auto failed = copy(source_, target_, true);
    EXPECT_EQ(failed.status, 1);
    EXPECT_THAT(failed.err, HasSubstr(c.reason));
    EXPECT_THAT(failed.err, HasSubstr("El destino quedó como estaba."));
    EXPECT_EQ(dump(target_), before);
    EXPECT_THAT(before, HasSubstr("Otro comercio"));
  }
}

TEST_F(CopyCommand, WrongStoresAndUsageAreRefusedWithoutWriting) {
  const std::filesystem::path empty = folder_.path() / "vacía";
  std::filesystem::create_directory(empty);
  const std::filesystem::path broken = folder_.path() / "incompleta";
  ASSERT_EQ(runVarnobc({"init", "--data", broken.string()}).status, 0);
  execute(broken, "DROP TABLE \"Actividad\"");
  const std::string src = source_.string();
  const std::string dst = target_.string();
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* reason;
  };
  const Case cases[] = {
      {{"copiar", "--desde", src, "--hacia", src}, 2, "la misma base de datos"},
      {{"copiar", "--desde", src, "--hacia", (source_ / ".." / "origen" / "").string()}, 2, "la misma base de datos"},
      {{"copiar", "--desde", src}, 2, "--hacia"},
      {{"copiar", "--hacia", dst}, 2, "--desde"},
      {{"copiar", "--desde", "", "--hacia", dst}, 2, "falta el nombre"},
      {{"copiar", "--desde", src, "--hacia", dst, "--sobre"}, 2, "--sobre"},
      {{"copiar", "--desde", (folder_.path() / "no está").string(), "--hacia", dst}, 1, "no existe"},
      {{"copiar", "--desde", empty.string(), "--hacia", dst}, 1, "no tiene la base de datos radezo.db"},
      {{"copiar", "--desde", broken.string(), "--hacia", dst}, 1, "no tiene todas las tablas"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const auto run = runVarnobc(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_THAT(run.err, HasSubstr(c.reason));
    EXPECT_FALSE(std::filesystem::exists(target_));
    EXPECT_FALSE(std::filesystem::exists(empty / "radezo.db"));
    EXPECT_EQ(dump(source_), sourceDump_);
  }
}

}  // namespace

namespace {

// The same office taken to a database of the server and back to another data folder.
class CopyThroughTheServer : public CopyCommand {
 protected:
  void SetUp() override {
    CopyCommand::SetUp();
    server_ = testing_support::PgCluster::shared().createDatabase();
  }
  void TearDown() override {
    testing_support::PgCluster::shared().dropDatabase(testing_support::databaseOf(server_));
  }

  // The server's table as its rows read in their stored order.
  std::string serverRows(const char* table) const {
    return testing_support::runSql(server_, std::string("SELECT * FROM \"") + table + "\" ORDER BY rowid");
  }

  std::string server_;
  std::filesystem::path back_ = folder_.path() / "de vuelta";
};

TEST_F(CopyThroughTheServer, AFolderTakenToTheServerAndBackHoldsTheSameRows) {
  // A table longer than what one read brings, so that the copy and its check read on from batch to batch.
  std::vector<Row> many;
  std::vector<std::string> names;
  for (std::int32_t id = 3; id <= 1202; ++id) names.push_back("Actividad " + std::to_string(id));
  for (std::int32_t id = 3; id <= 1202; ++id) many.push_back({id, names[static_cast<std::size_t>(id - 3)], ""});
  addRows(source_, dictionary::Table::ACTIVIDAD, "ACT:ID", "ACT:ACTIVIDAD", many, 600);
  sourceDump_ = dump(source_);

  const auto there = copy(source_, server_);
  ASSERT_EQ(there.status, 0) << there.err;
  EXPECT_THAT(there.out, HasSubstr("COMERCIO\t3\t"));
  EXPECT_THAT(there.out, HasSubstr("ACTIVIDAD\t1201\t"));
  EXPECT_THAT(serverRows("Comercio"), HasSubstr("Panadería Ñandú"));
  const auto check = runVarnobc({"check", "--data", server_});
  EXPECT_EQ(check.out, "ok\n") << check.err;

  const auto back = copy(server_, back_);
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(dump(back_), sourceDump_);
  // Both copies read the same tables with the same fingerprints.
  EXPECT_EQ(back.out.substr(0, back.out.rfind("Copia")), there.out.substr(0, there.out.rfind("Copia")));
}

TEST_F(CopyThroughTheServer, ADatabaseWithRecordsIsRefusedUntouchedAndReplacedOnlyWhenAsked) {
  ASSERT_EQ(runVarnobc({"init", "--data", server_}).status, 0);
  addRows(server_, dictionary::Table::COMERCIO, "COM1:ID", "COM1:RAZONSOCIAL",
          {{7, "Otro comercio", "nota"}, {8, "Otro más", ""}, {9, "Y otro", ""}});
  const std::string before = serverRows("Comercio");
  ASSERT_THAT(before, HasSubstr("Otro comercio"));

  const auto refused = copy(source_, server_);
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.err, HasSubstr("ya tiene registros en: Comercio."));
  EXPECT_THAT(refused.err, HasSubstr("--reemplazar"));
  EXPECT_EQ(serverRows("Comercio"), before);

  const auto replaced = copy(source_, server_, true);
  ASSERT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_THAT(serverRows("Comercio"), Not(HasSubstr("Otro comercio")));
  const auto back = copy(server_, back_);
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(dump(back_), sourceDump_);
}

TEST_F(CopyThroughTheServer, ADatabaseThatRefusesARecordHalfWayIsLeftAsItWas) {
  ASSERT_EQ(runVarnobc({"init", "--data", server_}).status, 0);
  addRows(server_, dictionary::Table::COMERCIO, "COM1:ID", "COM1:RAZONSOCIAL", {{7, "Otro comercio", "nota"}});
  testing_support::runSql(server_,
                          "CREATE FUNCTION sin_lugar() RETURNS trigger LANGUAGE plpgsql AS "
                          "$$ BEGIN RAISE EXCEPTION 'sin lugar'; END $$; "
                          "CREATE TRIGGER t BEFORE INSERT ON \"Actividad\" FOR EACH ROW EXECUTE FUNCTION sin_lugar()");
  const std::string businesses = serverRows("Comercio");
  const std::string provinces = serverRows("PROVINCI");

  const auto failed = copy(source_, server_, true);
  EXPECT_EQ(failed.status, 1);
  EXPECT_THAT(failed.err, HasSubstr("no se pudo copiar la tabla Actividad (registro 1)"));
  EXPECT_THAT(failed.err, HasSubstr("sin lugar"));
  EXPECT_THAT(failed.err, HasSubstr("El destino quedó como estaba."));
  // The tables erased and copied before it are as they were.
  EXPECT_EQ(serverRows("Comercio"), businesses);
  EXPECT_EQ(serverRows("PROVINCI"), provinces);
}

}  // namespace
