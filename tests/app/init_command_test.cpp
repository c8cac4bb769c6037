// varnobc init, run as the built program on an empty store and then once more: a new data directory, or with the
// tests on the PostgreSQL driver a new database of the test server.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "data/data_store.h"
#include "dictionary/tables.h"
#include "runtime/storage/postgres/pg_schema.h"
#include "runtime/storage/sqlite/schema.h"
#include "runtime/values/record_buffer.h"
#include "runtime/values/text.h"
#include "tests/support/pg_cluster.h"
#include "tests/support/scratch_store.h"

namespace {

using runtime::operator""_cp;
using runtime::RecordBuffer;
namespace OpenMode = runtime::storage::OpenMode;

struct Outcome {
  int status = -1;
  std::string output;
};

// Runs the built program through the shell with the arguments appended as given, so callers quote
// paths themselves. `2>&1` sends error messages into the same pipe, so `output` holds both streams
// in the order written. The pipe is read in 4096-byte chunks until fread returns 0.
Outcome varnobc(const std::string& arguments) {
  Outcome run;
  FILE* pipe = popen((std::string(VARNOBC_BINARY) + ' ' + arguments + " 2>&1").c_str(), "r");
  // If the pipe cannot be opened, the result keeps status -1 and empty output, so a caller's
  // status assertion fails instead of reading a null stream.
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer;
  std::size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  // pclose gives a wait status, not an exit code. Only a normal exit is decoded; a program ended
  // by a signal reports -1, which no test accepts as success.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class InitCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the XXXXXX in place, so the pattern must be a writable string passed
    // through data(). The returned pointer then becomes the directory path.
    std::string pattern = (std::filesystem::temp_directory_path() / "varnobc-init-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    // The name has a space, which is why init() wraps the store in single quotes on the shell
    // line.
    data_ = dir_ / "datos nuevos";  // created by --data, blank included
    // With the PostgreSQL driver, each test gets a fresh database from the shared cluster, and
    // data_ is not used as the store.
    if (onServer()) store_ = testing_support::PgCluster::shared().createDatabase();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  static bool onServer() { return testing_support::testDriver() == testing_support::Driver::Postgres; }
  // The store as --data names it, and as init names it in what it says.
  std::string store() const { return onServer() ? store_ : data_.string(); }
  // The name that init prints in its "Base de datos … lista." and failure lines: the server
  // database as given, or the SQLite file inside the data directory.
  std::string database() const { return onServer() ? store_ : "radezo.db"; }
  std::string init() const { return "--data '" + store() + "' init"; }
  // Runs SQL straight against the store, outside the program, to inspect it or to damage it on
  // purpose.
  std::string sql(const std::string& text) const { return testing_support::storeSql(store(), text); }

  std::filesystem::path dir_;
  std::filesystem::path data_;
  std::string store_;  // the database on the server
};

// The second run must add nothing. It must print no "creada" line at all, and no slip listing,
// since that listing is printed only while rows are being created.
TEST_F(InitCommand, CreatesEveryTableAndKeyWithTheInitialDataAndASecondRunAddsNothing) {
  const Outcome first = varnobc(init());
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_THAT(first.output, ::testing::HasSubstr("Tabla Comercio creada con 11 claves."));
  EXPECT_THAT(first.output, ::testing::HasSubstr("Provincia 22 Chaco."));
  EXPECT_THAT(first.output, ::testing::HasSubstr("Listado de la boleta: fila 1."));  // the slip prints one per row
  EXPECT_THAT(first.output, ::testing::HasSubstr("Tabla Boleta_Interes creada con 4 claves."));
  EXPECT_THAT(first.output,
              ::testing::HasSubstr("Parámetros de cobranza: las boletas vencen el día 15 del mes siguiente."));

  const Outcome second = varnobc(init());
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_THAT(second.output, ::testing::HasSubstr("no se agregó nada"));
  EXPECT_THAT(second.output, ::testing::Not(::testing::HasSubstr("creada")));
  EXPECT_THAT(second.output, ::testing::Not(::testing::HasSubstr("Listado de la boleta")));

  // check must print exactly "ok\n", with no extra lines, after both runs.
  const Outcome check = varnobc("--data '" + store() + "' check");
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_EQ(check.output, "ok\n");

  // Opened only after both program runs have exited, so it reads what the binary wrote.
  const auto session = data::openSession(store());

  // As another program sees the store: 37 tables under their disk names, one index per key named as the key.
  if (onServer()) {
    EXPECT_EQ(sql("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema()"), "37\n");
    // Key indexes are named after their keys, such as COM1:Por_Cuit, so the colon filter leaves
    // out any index whose name has no colon.
    EXPECT_EQ(sql("SELECT count(*) FROM pg_indexes WHERE schemaname = current_schema() AND indexname LIKE '%:%'"),
              "144\n");
  } else {
    EXPECT_EQ(sql("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), "37\n");
    EXPECT_EQ(sql("SELECT count(*) FROM sqlite_master WHERE type = 'index'"), "144\n");
  }

  // Every table opens under its disk name with all its keys (a missing or different index would give 46).
  for (const auto& def : dictionary::kTables) {
    auto table = session->table(def);
    // Opening in default mode checks the table's keys, so each failing table is reported by name
    // with the runtime's last error.
    EXPECT_EQ(table->open(OpenMode::Default), 0) << def.name << ": " << runtime::lastErrorText();
  }

  const auto& provinces = dictionary::tableDef(dictionary::Table::PROVINCIA);
  auto province = session->table(provinces);
  ASSERT_EQ(province->open(OpenMode::Default), 0);
  std::int64_t records = 0;
  ASSERT_EQ(province->records(records), 0);
  // The seed holds 24 provinces. The three codes below are spot checks of their names.
  EXPECT_EQ(records, 24);
  RecordBuffer p(provinces);
  const auto& id = *runtime::findField(provinces, "PR1:ID");
  const auto& name = *runtime::findField(provinces, "PR1:DESCRIPCION");
  for (const auto& [code, expected] :
       {std::pair{22, "Chaco"_cp}, std::pair{14, "Córdoba"_cp}, std::pair{2, "Ciudad Autónoma de Buenos Aires"_cp}}) {
    p.setLong(id, code);
    // Key 1 is searched by the ID set in p, and the found record is read back into the same
    // buffer.
    ASSERT_EQ(province->get(1, p, p), 0) << code;
    EXPECT_EQ(runtime::clip(p.getString(name)), expected);
  }

  const auto& sequences = dictionary::tableDef(dictionary::Table::SECUENCIA);
  auto sequence = session->table(sequences);
  ASSERT_EQ(sequence->open(OpenMode::Default), 0);
  RecordBuffer s(sequences);
  s.setString(*runtime::findField(sequences, "SEC:DESCRIPCION"), "boleta");
  // Key 2 is searched by description. The slip sequence must exist with a positive number and be
  // the only sequence record.
  ASSERT_EQ(sequence->get(2, s, s), 0);
  EXPECT_GT(s.getLong(*runtime::findField(sequences, "SEC:NUMERO")), 0);
  EXPECT_EQ(s.getString(*runtime::findField(sequences, "SEC:VISIBLE")), "SI");
  ASSERT_EQ(sequence->records(records), 0);
  EXPECT_EQ(records, 1);

  auto vat = session->table(dictionary::tableDef(dictionary::Table::TIPO_CONTRIBUYENTE));
  ASSERT_EQ(vat->open(OpenMode::Default), 0);
  ASSERT_EQ(vat->records(records), 0);
  EXPECT_EQ(records, 5);
}

TEST_F(InitCommand, ADeletedSeedAndADroppedKeyAreAddedBackAndNothingElse) {
  ASSERT_EQ(varnobc(init()).status, 0);
  {
    const auto session = data::openSession(store());
    const auto& provinces = dictionary::tableDef(dictionary::Table::PROVINCIA);
    auto province = session->table(provinces);
    ASSERT_EQ(province->open(OpenMode::Default), 0);
    RecordBuffer p(provinces);
    p.setLong(*runtime::findField(provinces, "PR1:ID"), 22);
    ASSERT_EQ(province->get(1, p, p), 0);
    // Deletes the record that the get above made current, so that only province 22 is missing.
    ASSERT_EQ(province->erase(), 0);
  }
  // The index name has a colon, so it must be double-quoted in SQL.
  sql("DROP INDEX \"COM1:Por_Cuit\"");
  const Outcome again = varnobc(init());
  ASSERT_EQ(again.status, 0) << again.output;
  // An exact match: the only key rebuilt is Comercio's, and the only seed re-added is province 22.
  // Anything else init printed would make the strings differ.
  EXPECT_EQ(again.output,
            "Claves de Comercio reconstruidas.\nProvincia 22 Chaco.\nBase de datos " + database() + " lista.\n");
}

// A key index over every record, blank names included, as the SQLite store's of an earlier version were.
TEST_F(InitCommand, FullIndexesOfAnEarlierVersionBecomeOptionalKeysThatLeaveBlankNamesOut) {
  ASSERT_EQ(varnobc(init()).status, 0);
  const auto& businesses = dictionary::tableDef(dictionary::Table::COMERCIO);
  // byName is the key's 0-based position in the definition. createIndexSql takes the key number
  // counted from 1, hence the + 1 below.
  const auto byName = static_cast<int>(runtime::findKey(businesses, "COM1:Por_RazonSocial") - businesses.keys.data());
  std::string full = onServer() ? runtime::storage::postgres::createIndexSql(businesses, byName + 1)
                                : runtime::storage::sqlite::createIndexSql(businesses, byName + 1);
  full.erase(full.find(" WHERE "));  // the server's stamp, which comes after, goes with it
  // Both statements go in one call: drop the current partial index, then create the full one under
  // the same name.
  sql("DROP INDEX \"COM1:Por_RazonSocial\"; " + full);

  const Outcome again = varnobc(init());
  ASSERT_EQ(again.status, 0) << again.output;
  // Only Comercio's keys are rebuilt. No seed line appears, because the seeds are untouched.
  EXPECT_EQ(again.output, "Claves de Comercio reconstruidas.\nBase de datos " + database() + " lista.\n");
  const auto session = data::openSession(store());
  auto table = session->table(businesses);
  ASSERT_EQ(table->open(OpenMode::Default), 0) << runtime::lastErrorText();
  RecordBuffer blank(businesses);
  // Two records that differ only in ID and both have blank names. Both adds must succeed, which
  // the test expects once the rebuilt key leaves blank names out.
  for (std::int32_t id : {1, 2}) {
    blank.setLong(*runtime::findField(businesses, "COM1:ID"), id);
    EXPECT_EQ(table->add(blank), 0) << id << ": " << runtime::lastErrorText();
  }
}

// A folder where the database file should be; a database the server does not have.
TEST_F(InitCommand, AnUnusableStoreIsReportedInSpanishWithAnErrorStatus) {
  // A directory sits where the SQLite file belongs, so the file store cannot be opened. On the
  // server, store_ is swapped for a database the cluster does not have.
  std::filesystem::create_directories(data_ / "radezo.db");
  if (onServer()) store_ = testing_support::PgCluster::shared().uri("varnobc_no_existe");
  const Outcome run = varnobc(init());
  EXPECT_EQ(run.status, 1);
  // The failure message names the same store that database() gives, in the directory or on the
  // server.
  EXPECT_THAT(run.output, ::testing::HasSubstr("no se pudo preparar la base de datos " + database()));
}

// Only lines starting with "key\t" are kept, and they must match the reference file byte for byte,
// order included.
TEST(DictionaryCommand, ListsEveryKeyInRegistrationOrderAsDescribed) {
  const Outcome run = varnobc("dictionary");
  ASSERT_EQ(run.status, 0);
  std::string keys;
  std::size_t start = 0;
  while (start < run.output.size()) {
    const std::size_t end = run.output.find('\n', start);
    // The length end - start + 1 keeps each line's newline, so the concatenated lines compare
    // equal to the file's text.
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
