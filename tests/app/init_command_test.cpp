// varnobc init, run as the built program on an empty data directory and then once more; and (the .postgres run)
// on an empty database of the tests' PostgreSQL server, named by its URI.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "dictionary/tables.h"
#include "runtime/storage/sqlite/collation.h"
#include "runtime/storage/sqlite/schema.h"
#include "runtime/storage/sqlite/sqlite_session.h"
#include "runtime/values/record_buffer.h"
#include "runtime/values/text.h"
#include "tests/support/pg_cluster.h"
#include "tests/support/storage_test_support.h"

namespace {

using runtime::operator""_cp;
using runtime::RecordBuffer;
namespace OpenMode = runtime::storage::OpenMode;

struct Outcome {
  int status = -1;
  std::string output;
};

Outcome varnobc(const std::string& arguments) {
  Outcome run;
  FILE* pipe = popen((std::string(VARNOBC_BINARY) + ' ' + arguments + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer;
  std::size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class InitCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnobc-init-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    data_ = dir_ / "datos nuevos";  // created by --data, blank included
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The store: the data folder, or the server's database.
  std::string store() const { return store_.postgres() ? store_.uri() : data_.string(); }
  std::string command(const std::string& name) const { return "--data '" + store() + "' " + name; }
  std::string init() const { return command("init"); }
  // The store as init names it.
  std::string database() const { return store_.postgres() ? store_.uri() : "radezo.db"; }
  std::unique_ptr<runtime::storage::Session> session() const {
    if (store_.postgres()) return store_.open();
    return std::make_unique<runtime::storage::sqlite::SqliteSession>(data_);
  }
  // SQL of another program on the store: names quoted, as both take them.
  void alter(const std::string& sql) const {
    if (store_.postgres()) {
      EXPECT_NO_THROW(testing_support::runSql(store_.uri(), sql)) << sql;
      return;
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data_ / "radezo.db").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  std::filesystem::path dir_;
  std::filesystem::path data_;
  storage_test::TestStore store_;
};

TEST_F(InitCommand, CreatesEveryTableAndKeyWithTheInitialDataAndASecondRunAddsNothing) {
  const Outcome first = varnobc(init());
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_THAT(first.output, ::testing::HasSubstr("Tabla Comercio creada con 11 claves."));
  EXPECT_THAT(first.output, ::testing::HasSubstr("Provincia 22 Chaco."));
  EXPECT_THAT(first.output, ::testing::HasSubstr("Listado de la boleta: fila 1."));  // the slip prints one per row

  const Outcome second = varnobc(init());
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_THAT(second.output, ::testing::HasSubstr("no se agregó nada"));
  EXPECT_THAT(second.output, ::testing::Not(::testing::HasSubstr("creada")));
  EXPECT_THAT(second.output, ::testing::Not(::testing::HasSubstr("Listado de la boleta")));

  const Outcome check = varnobc(command("check"));
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_EQ(check.output, "ok\n");

  const auto opened = session();
  runtime::storage::Session& session = *opened;

  // As another program sees it: 33 tables under their disk names, one index per key.
  if (store_.postgres()) {
    EXPECT_EQ(store_.rawText("SELECT count(*) FROM pg_tables WHERE schemaname = 'public' AND tablename NOT LIKE "
                             "'varnobc%'"),
              "33\n");
    EXPECT_EQ(store_.rawText("SELECT count(*) FROM pg_indexes WHERE schemaname = 'public' AND indexname LIKE '%:%'"),
              "135\n");
  } else {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((data_ / "radezo.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const auto count = [db](const char* type) {
      sqlite3_stmt* statement = nullptr;
      sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = ?1", -1, &statement, nullptr);
      sqlite3_bind_text(statement, 1, type, -1, SQLITE_STATIC);
      const int n = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
      sqlite3_finalize(statement);
      return n;
    };
    EXPECT_EQ(count("table"), 33);
    EXPECT_EQ(count("index"), 135);
    sqlite3_close(db);
  }

  // Every table opens under its disk name with all its keys (a missing or different index would give 46).
  for (const auto& def : dictionary::kTables) {
    auto table = session.table(def);
    EXPECT_EQ(table->open(OpenMode::Default), 0) << def.name << ": " << runtime::lastErrorText();
  }

  const auto& provinces = dictionary::tableDef(dictionary::Table::PROVINCIA);
  auto province = session.table(provinces);
  ASSERT_EQ(province->open(OpenMode::Default), 0);
  std::int64_t records = 0;
  ASSERT_EQ(province->records(records), 0);
  EXPECT_EQ(records, 24);
  RecordBuffer p(provinces);
  const auto& id = *runtime::findField(provinces, "PR1:ID");
  const auto& name = *runtime::findField(provinces, "PR1:DESCRIPCION");
  for (const auto& [code, expected] :
       {std::pair{22, "Chaco"_cp}, std::pair{14, "Córdoba"_cp}, std::pair{2, "Ciudad Autónoma de Buenos Aires"_cp}}) {
    p.setLong(id, code);
    ASSERT_EQ(province->get(1, p, p), 0) << code;
    EXPECT_EQ(runtime::clip(p.getString(name)), expected);
  }

  const auto& sequences = dictionary::tableDef(dictionary::Table::SECUENCIA);
  auto sequence = session.table(sequences);
  ASSERT_EQ(sequence->open(OpenMode::Default), 0);
  RecordBuffer s(sequences);
  s.setString(*runtime::findField(sequences, "SEC:DESCRIPCION"), "boleta");
  ASSERT_EQ(sequence->get(2, s, s), 0);
  EXPECT_GT(s.getLong(*runtime::findField(sequences, "SEC:NUMERO")), 0);
  EXPECT_EQ(s.getString(*runtime::findField(sequences, "SEC:VISIBLE")), "SI");
  ASSERT_EQ(sequence->records(records), 0);
  EXPECT_EQ(records, 1);

  auto vat = session.table(dictionary::tableDef(dictionary::Table::TIPO_CONTRIBUYENTE));
  ASSERT_EQ(vat->open(OpenMode::Default), 0);
  ASSERT_EQ(vat->records(records), 0);
  EXPECT_EQ(records, 5);
}

TEST_F(InitCommand, ADeletedSeedAndADroppedKeyAreAddedBackAndNothingElse) {
  ASSERT_EQ(varnobc(init()).status, 0);
  {
    const auto session = this->session();
    const auto& provinces = dictionary::tableDef(dictionary::Table::PROVINCIA);
    auto province = session->table(provinces);
    ASSERT_EQ(province->open(OpenMode::Default), 0);
    RecordBuffer p(provinces);
    p.setLong(*runtime::findField(provinces, "PR1:ID"), 22);
    ASSERT_EQ(province->get(1, p, p), 0);
    ASSERT_EQ(province->erase(), 0);
  }
  alter("DROP INDEX \"COM1:Por_Cuit\"");
  const Outcome again = varnobc(init());
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(again.output,
            "Claves de Comercio reconstruidas.\nProvincia 22 Chaco.\nBase de datos " + database() + " lista.\n");
}

TEST_F(InitCommand, FullIndexesOfAnEarlierVersionBecomeOptionalKeysThatLeaveBlankNamesOut) {
  ONLY_ON_A_DATA_FOLDER();
  ASSERT_EQ(varnobc(init()).status, 0);
  const auto& businesses = dictionary::tableDef(dictionary::Table::COMERCIO);
  const auto byName = static_cast<int>(runtime::findKey(businesses, "COM1:Por_RazonSocial") - businesses.keys.data());
  std::string full = runtime::storage::sqlite::createIndexSql(businesses, byName + 1);
  full.erase(full.find(" WHERE "));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((data_ / "radezo.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(runtime::storage::sqlite::registerCollations(db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, ("DROP INDEX \"COM1:Por_RazonSocial\"; " + full).c_str(), nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);

  const Outcome again = varnobc(init());
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(again.output, "Claves de Comercio reconstruidas.\nBase de datos radezo.db lista.\n");
  runtime::storage::sqlite::SqliteSession session(data_);
  auto table = session.table(businesses);
  ASSERT_EQ(table->open(OpenMode::Default), 0) << runtime::lastErrorText();
  RecordBuffer blank(businesses);
  for (std::int32_t id : {1, 2}) {
    blank.setLong(*runtime::findField(businesses, "COM1:ID"), id);
    EXPECT_EQ(table->add(blank), 0) << id << ": " << runtime::lastErrorText();
  }
}

TEST_F(InitCommand, AnUnusableDataDirectoryIsReportedInSpanishWithAnErrorStatus) {
  ONLY_ON_A_DATA_FOLDER();
  std::filesystem::create_directories(data_ / "radezo.db");  // a folder where the file should be
  const Outcome run = varnobc(init());
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.output, ::testing::HasSubstr("no se pudo preparar la base de datos radezo.db"));
}

TEST(DictionaryCommand, ListsEveryKeyInRegistrationOrderAsDescribed) {
  const Outcome run = varnobc("dictionary");
  ASSERT_EQ(run.status, 0);
  std::string keys;
  std::size_t start = 0;
  while (start < run.output.size()) {
    const std::size_t end = run.output.find('\n', start);
    const std::string line = run.output.substr(start, end - start + 1);
    if (line.starts_with("key\t")) keys += line;
    start = end + 1;
  }
  FILE* file = std::fopen(DICTIONARY_KEYS_FILE, "r");
  ASSERT_NE(file, nullptr);
  std::string expected;
  std::array<char, 4096> buffer;
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) expected.append(buffer.data(), n);
  std::fclose(file);
  EXPECT_EQ(keys, expected);
}

}  // namespace
