#pragma once
// Shared by the storage driver tests: a small table that has every field type, a memo and keys of every
// kind (unique, duplicates, descending, several components), a scratch data directory, record helpers, and the
// store each test runs on: the SQLite store of a scratch directory, or with VARNOBC_TEST_STORE=postgres a fresh
// database of a throw-away PostgreSQL server (the same tests prove both drivers).

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <regex>
#include <vector>

#include "runtime/process/last_error.h"
#include "runtime/storage/postgres/pg_session.h"
#include "runtime/storage/sqlite/collation.h"
#include "runtime/storage/sqlite/sqlite_session.h"
#include "runtime/values/decimal.h"
#include "runtime/values/record_buffer.h"
#include "runtime/values/record_layout.h"
#include "runtime/values/text.h"
#include "tests/support/pg_cluster.h"
#include "tests/support/store_driver.h"

namespace storage_test {

using runtime::FieldDef;
using runtime::FieldType;
using runtime::KeyDef;
using runtime::RecordBuffer;
using runtime::TableDef;
namespace OpenMode = runtime::storage::OpenMode;
namespace ErrorCode = runtime::ErrorCode;

inline constexpr FieldDef kFields[] = {
    {"TST:ID", FieldType::Long, 0, 4},      {"TST:NOMBRE", FieldType::String, 4, 10},
    {"TST:CODIGO", FieldType::Long, 14, 4}, {"TST:IMPORTE", FieldType::Decimal, 18, 4},
    {"TST:EDAD", FieldType::Byte, 22, 1},   {"TST:CLAVE", FieldType::String, 23, 8},
};
inline constexpr const FieldDef& ID = kFields[0];
inline constexpr const FieldDef& NOMBRE = kFields[1];
inline constexpr const FieldDef& CODIGO = kFields[2];
inline constexpr const FieldDef& IMPORTE = kFields[3];
inline constexpr const FieldDef& EDAD = kFields[4];
inline constexpr const FieldDef& CLAVE = kFields[5];

constexpr KeyDef makeKey(std::string_view name, std::initializer_list<runtime::KeyComponent> parts, bool unique,
                         bool primary = false) {
  KeyDef key;
  key.name = name;
  for (const auto& part : parts) key.parts[key.componentCount++] = part;
  key.unique = unique;
  key.primary = primary;
  key.autoNumbered = primary ? 1 : 0;
  return key;
}

enum Key : int { PorId = 1, PorNombre, PorCodigoDesc, PorClave };
inline constexpr KeyDef kKeys[] = {
    makeKey("TST:Por_id", {{&ID, false}}, true, true),
    makeKey("TST:Por_nombre", {{&NOMBRE, false}}, false),
    makeKey("TST:Por_codigo_desc", {{&CODIGO, true}, {&NOMBRE, false}}, false),
    makeKey("TST:Por_clave", {{&CLAVE, false}}, true),
};
inline constexpr TableDef kTable{"PRUEBA", "TST", "Prueba", "Prueba", 31, "TST:Notas", kFields, kKeys};

// A second table, for what spans tables (transactions).
inline constexpr FieldDef kOtherFields[] = {{"OTR:ID", FieldType::Long, 0, 4}};
inline constexpr const FieldDef& OTR_ID = kOtherFields[0];
inline constexpr KeyDef kOtherKeys[] = {makeKey("OTR:Por_id", {{&OTR_ID, false}}, true, true)};
inline constexpr TableDef kOther{"OTRA", "OTR", "Otra", "Otra", 4, "", kOtherFields, kOtherKeys};

// A record of the test table; clave defaults to a text made from the id so that it stays unique.
inline RecordBuffer row(std::int32_t id, std::string_view nombre, std::int32_t codigo = 0,
                        std::string_view clave = {}) {
  RecordBuffer r(kTable);
  r.setLong(ID, id);
  r.setString(NOMBRE, nombre);
  r.setLong(CODIGO, codigo);
  r.setString(CLAVE, clave.empty() ? "K" + std::to_string(id) : std::string(clave));
  return r;
}

inline std::string nombre(const RecordBuffer& r) { return std::string(runtime::clip(r.getString(NOMBRE))); }

// A fresh data directory, removed afterwards.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnobc-storage-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchDirectory() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

using testing_support::Driver;
using testing_support::testDriver;

// The empty store of one test: the scratch directory's SQLite file, or a new database of the test server.
class TestStore {
 public:
  TestStore() {
    if (testDriver() == Driver::Postgres) location_ = testing_support::PgCluster::shared().createDatabase();
  }
  ~TestStore() {
    if (!location_.empty()) testing_support::PgCluster::shared().dropDatabase(testing_support::databaseOf(location_));
  }
  TestStore(const TestStore&) = delete;
  TestStore& operator=(const TestStore&) = delete;

  bool postgres() const { return !location_.empty(); }
  // A session of the calling thread on the store.
  std::unique_ptr<runtime::storage::Session> open() const {
    if (postgres()) return std::make_unique<runtime::storage::postgres::PostgresSession>(location_);
    return std::make_unique<runtime::storage::sqlite::SqliteSession>(dir_.path());
  }
  const std::filesystem::path& directory() const { return dir_.path(); }
  const std::string& uri() const { return location_; }
  // Where the store is, as data::openSession takes it: the directory, or the database's URI.
  std::string location() const { return postgres() ? location_ : dir_.path().string(); }

  // SQL of another program on the store, written as SQLite takes it (names unquoted): on PostgreSQL the test
  // tables' names are quoted, as they are stored. Runs every statement; fails the test when one fails.
  void rawSql(const std::string& sql) const { EXPECT_EQ(rawText(sql).rfind("error: ", 0), std::string::npos) << sql; }
  // The rows of a query of another program, one line a row, '|' between fields, NULL as "NULL" on SQLite.
  std::string rawText(const std::string& sql) const {
    if (postgres()) {
      try {
        return testing_support::runSql(location_, forPostgres(sql));
      } catch (const std::exception& e) {
        return std::string("error: ") + e.what();
      }
    }
    return sqliteText(sql);
  }

 private:
  static std::string forPostgres(std::string sql) {
    static const std::regex names(R"(\b(Prueba|Otra|Opcional|ID|NOMBRE|CODIGO|IMPORTE|EDAD|CLAVE|Notas)\b)");
    std::string out;
    std::sregex_iterator it(sql.begin(), sql.end(), names), end;
    std::size_t at = 0;
    for (; it != end; ++it) {
      out += sql.substr(at, static_cast<std::size_t>(it->position()) - at);
      std::string name = it->str();
      // A name already quoted, inside a key's name ("TST:Por_clave") or a literal ('Prueba') is left alone.
      const char before = it->position() > 0 ? sql[static_cast<std::size_t>(it->position()) - 1] : ' ';
      const bool quotedAlready = before == ':' || before == '"' || before == '\'';
      out += quotedAlready ? it->str() : '"' + name + '"';
      at = static_cast<std::size_t>(it->position() + it->length());
    }
    return out + sql.substr(at);
  }

  std::string sqliteText(const std::string& sql) const;

 private:
  ScratchDirectory dir_;
  std::string location_;
};

// Another program on the SQLite file, with the key collations.
inline std::string TestStore::sqliteText(const std::string& sql) const {
  sqlite3* db = nullptr;
  sqlite3_open((dir_.path() / "radezo.db").c_str(), &db);
  runtime::storage::sqlite::registerCollations(db);
  std::string out;
  const char* tail = sql.c_str();
  while (tail != nullptr && *tail != '\0') {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, tail, -1, &statement, &tail) != SQLITE_OK) {
      out = std::string("error: ") + sqlite3_errmsg(db);
      break;
    }
    if (statement == nullptr) break;
    out.clear();
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
        out += (i > 0 ? "|" : "") + std::string(text != nullptr ? text : "NULL");
      }
      out += '\n';
    }
    if (rc != SQLITE_DONE) out = std::string("error: ") + sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) break;
  }
  sqlite3_close(db);
  return out;
}

// A thread of its own is a station of its own: it has its own connection to the store.
inline void onOtherStation(const std::function<void()>& work) {
  std::thread station(work);
  station.join();
}

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = store_.open();
    table_ = session_->table(kTable);
    ASSERT_EQ(table_->create(), 0) << runtime::lastErrorText();
    ASSERT_EQ(table_->open(OpenMode::Default), 0) << runtime::lastErrorText();
  }

  void add(const RecordBuffer& record) { ASSERT_EQ(table_->add(record), 0) << runtime::lastErrorText(); }

  // Names read from the current sequence position onwards, forwards or backwards, until the end.
  std::vector<std::string> readAll(bool forward = true) {
    std::vector<std::string> names;
    RecordBuffer r(kTable);
    while ((forward ? table_->next(r) : table_->previous(r)) == 0) names.push_back(nombre(r));
    EXPECT_EQ(runtime::lastErrorCode(), ErrorCode::RecordNotAvailable) << runtime::lastErrorText();
    return names;
  }

  TestStore store_;
  std::unique_ptr<runtime::storage::Session> session_;
  std::unique_ptr<runtime::storage::Table> table_;
};

}  // namespace storage_test
