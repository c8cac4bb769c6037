// varnobc copiar, run as the built program: an office's data folder copied to another folder, or with the
// tests on the PostgreSQL driver to a database of the test server and from there to a folder again. What a target
// holds afterwards is read past the program, row by row in each table's stored order, and compared with the
// source.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_store.h"
#include "dictionary/tables.h"
#include "runtime/storage/sqlite/schema.h"
#include "runtime/values/record_buffer.h"
#include "runtime/values/text.h"
#include "tests/app/varnobc_process.h"
#include "tests/support/pg_cluster.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/scratch_store.h"
#include "tests/support/store_driver.h"

namespace {

using runtime::operator""_cp;
using ::testing::HasSubstr;
using testing_support::runVarnobc;
namespace OpenMode = runtime::storage::OpenMode;

bool onServer() { return testing_support::testDriver() == testing_support::Driver::Postgres; }

// A store that holds nothing yet, for a copy's target: a folder not made yet, or on the PostgreSQL driver a new
// database of the test server.
std::string emptyStore(const std::filesystem::path& folder) {
  std::filesystem::remove_all(folder);
  return onServer() ? testing_support::PgCluster::shared().createDatabase() : folder.string();
}

// Every table of the dictionary as another program reads it: its rows in stored order (rowid), every column of
// its fields and its memo.
std::string dump(const std::string& store) {
  std::string out;
  for (const auto& def : dictionary::kTables) {
    std::string columns;
    const auto column = [&](const std::string& name) { columns += "coalesce(" + name + " || '', 'NULL'), "; };
    for (const runtime::FieldDef& field : def.fields) column(runtime::storage::sqlite::columnName(field));
    if (def.hasMemo()) column(runtime::storage::sqlite::memoColumnName(def));
    out += std::string(def.diskName) + ":\n";
    try {
      out += testing_support::storeSql(
          store, "SELECT " + columns + "'' FROM \"" + std::string(def.diskName) + "\" ORDER BY rowid");
    } catch (const std::exception&) {
      out += "cannot read\n";
    }
  }
  return out;
}

// Whether nothing was ever written to a store emptyStore gave: its folder not made, the database without tables.
bool untouched(const std::string& store) {
  if (!data::isServerLocation(store)) return !std::filesystem::exists(store);
  return testing_support::storeSql(store, "SELECT count(*) FROM pg_tables WHERE schemaname = current_schema()") ==
         "0\n";
}

// SQL of another program on the store at a folder or a server's URI.
void execute(const std::string& store, const std::string& sql) {
  EXPECT_NO_THROW(testing_support::storeSql(store, sql)) << sql;
}

struct Row {
  std::int32_t id;
  std::string_view text;  // Windows-1252
  std::string_view memo;  // Windows-1252, for a table with a memo
};

// Adds the rows through the store's driver, in the order given; then deletes the record of eraseId, if any.
void addRows(const std::string& store, dictionary::Table which, const char* idField, const char* textField,
             const std::vector<Row>& rows, std::int32_t eraseId = 0) {
  const auto& def = dictionary::tableDef(which);
  const auto session = data::openSession(store);
  auto table = session->table(def);
  ASSERT_EQ(table->open(OpenMode::Default), 0) << runtime::lastErrorText();
  runtime::RecordBuffer record(def);
  for (const Row& row : rows) {
    record.clear();
    record.setLong(*runtime::findField(def, idField), row.id);
    record.setString(*runtime::findField(def, textField), row.text);
    if (def.hasMemo()) record.setMemo(row.memo);
    ASSERT_EQ(table->add(record), 0) << runtime::lastErrorText();
  }
  if (eraseId == 0) return;
  record.clear();
  record.setLong(*runtime::findField(def, idField), eraseId);
  runtime::RecordBuffer found(def);
  ASSERT_EQ(table->get(1, record, found), 0) << runtime::lastErrorText();
  ASSERT_EQ(table->erase(), 0) << runtime::lastErrorText();
}

class CopyCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(runVarnobc({"init", "--data", source_}).status, 0);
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

  testing_support::ProcessResult copy(const std::string& from, const std::string& to, bool replace = false) {
    std::vector<std::string> arguments{"copiar", "--desde", from, "--hacia", to};
    if (replace) arguments.push_back("--reemplazar");
    return runVarnobc(arguments);
  }

  // A target holding a business of its own.
  void prepareOccupiedTarget() {
    ASSERT_EQ(runVarnobc({"init", "--data", target_}).status, 0);
    addRows(target_, dictionary::Table::COMERCIO, "COM1:ID", "COM1:RAZONSOCIAL", {{7, "Otro comercio", "nota"}});
  }

  testing_support::ScratchFolder folder_;
  std::string source_ = (folder_.path() / "origen").string();  // an office's data folder
  std::string target_ = emptyStore(folder_.path() / "destino nuevo");
  std::string sourceDump_;
};

TEST_F(CopyCommand, CopiesEveryRecordInStoredOrderAndBothSidesSumTheSame) {
  // Into a store that holds nothing yet (a folder that does not exist yet), and into one init prepared (holding
  // only what init seeds).
  for (const bool prepared : {false, true}) {
    SCOPED_TRACE(prepared ? "prepared target" : "empty target");
    target_ = emptyStore(folder_.path() / "destino nuevo");
    if (prepared) {
      ASSERT_EQ(runVarnobc({"init", "--data", target_}).status, 0);
    }
    const auto first = copy(source_, target_);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(dump(target_), sourceDump_);
    EXPECT_THAT(first.out, HasSubstr("COMERCIO\t3\t"));
    EXPECT_THAT(first.out, HasSubstr("ACTIVIDAD\t2\t"));
    EXPECT_THAT(first.err, HasSubstr("Comercio: 3 registros copiados"));
    const auto check = runVarnobc({"check", "--data", target_});
    EXPECT_EQ(check.out, "ok\n") << check.err;

    // Copied on from the copy to a folder: the same lines (rows and sums), read from another store.
    const std::filesystem::path again = folder_.path() / "otra";
    std::filesystem::remove_all(again);
    const auto second = copy(target_, again.string());
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(dump(again.string()), sourceDump_);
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
    const char* when;    // of the trigger, on the target's "Actividad"
    const char* action;  // SQL, of each row added
    const char* reason;
  };
  const Case cases[] = {
      {"refuses a record", "BEFORE INSERT", "SELECT RAISE(ABORT, 'sin lugar')|RAISE EXCEPTION 'sin lugar'",
       "no se pudo copiar la tabla Actividad (registro 1)"},
      {"alters a record", "AFTER INSERT", "UPDATE \"Actividad\" SET \"ACTIVIDAD\" = 'otra' WHERE rowid = new.rowid",
       "no lee lo mismo que el origen en: Actividad"},
  };
  prepareOccupiedTarget();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string action = c.action;
    const std::size_t bar = action.find('|');  // SQLite's way, then the server's, where they differ
    if (onServer()) {
      execute(target_,
              "DROP TRIGGER IF EXISTS t ON \"Actividad\"; "
              "CREATE OR REPLACE FUNCTION t() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN " +
                  action.substr(bar == std::string::npos ? 0 : bar + 1) + "; RETURN NEW; END $$; CREATE TRIGGER t " +
                  c.when + " ON \"Actividad\" FOR EACH ROW EXECUTE FUNCTION t()");
    } else {
      execute(target_, "DROP TRIGGER IF EXISTS t; CREATE TRIGGER t " + std::string(c.when) +
                           " ON \"Actividad\" BEGIN " + action.substr(0, bar) + "; END");
    }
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
  execute(broken.string(), "DROP TABLE \"Actividad\"");
  const std::string& src = source_;
  const std::string& dst = target_;
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* reason;
  };
  const Case cases[] = {
      {{"copiar", "--desde", src, "--hacia", src}, 2, "la misma base de datos"},
      {{"copiar", "--desde", src, "--hacia", (folder_.path() / "origen" / ".." / "origen" / "").string()},
       2,
       "la misma base de datos"},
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
    EXPECT_TRUE(untouched(target_));
    EXPECT_FALSE(std::filesystem::exists(empty / "radezo.db"));
    EXPECT_EQ(dump(source_), sourceDump_);
  }
}

}  // namespace
