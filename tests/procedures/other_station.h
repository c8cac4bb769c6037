#pragma once
// Another station's hand on the data folder's store file, with the key collations, to damage it or make it
// refuse (a trigger, a deferred check), as a sister program sharing the folder could.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "runtime/storage/sqlite/connection.h"
#include "runtime/storage/sqlite/sqlite_session.h"

namespace testing_support {

class OtherStation {
 public:
  OtherStation() : connection_(std::filesystem::absolute(runtime::storage::sqlite::kDatabaseFileName)) {
    const runtime::storage::Status opened = connection_.open(true);
    EXPECT_TRUE(opened.ok()) << opened.text;
  }
  void execute(const std::string& sql) {
    const runtime::storage::Status done = connection_.execute(sql);
    EXPECT_TRUE(done.ok()) << sql << ": " << done.text;
  }
  // Every commit that has written `event` ("INSERT", "DELETE") on the table leaves a link to nothing behind a
  // deferred check: the store refuses the commit on a connection that enforces the checks (enforceChecks).
  void failCommitsAfter(const std::string& event, const std::string& table) {
    execute("CREATE TABLE prueba_padre (id INTEGER PRIMARY KEY)");
    execute("CREATE TABLE prueba_hijo (padre INTEGER REFERENCES prueba_padre (id) DEFERRABLE INITIALLY DEFERRED)");
    execute("CREATE TRIGGER prueba_falla AFTER " + event + " ON \"" + table +
            "\" BEGIN INSERT INTO prueba_hijo VALUES (7); END");
  }
  std::int64_t count(const std::string& table) {
    runtime::storage::sqlite::StatementPtr statement;
    EXPECT_TRUE(connection_.prepare("SELECT count(*) FROM \"" + table + "\"", statement).ok());
    EXPECT_EQ(sqlite3_step(statement.get()), SQLITE_ROW);
    return sqlite3_column_int64(statement.get(), 0);
  }

 private:
  runtime::storage::sqlite::Connection connection_;
};

// The calling thread's own connection enforces the store's checks (deferred foreign keys) while the handle
// given back is kept.
[[nodiscard]] inline auto enforceChecks() {
  auto own = runtime::storage::sqlite::threadConnection(runtime::storage::sqlite::kDatabaseFileName);
  EXPECT_TRUE(own->open(true).ok());
  EXPECT_TRUE(own->execute("PRAGMA foreign_keys = ON").ok());
  return own;
}

}  // namespace testing_support
