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
  std::int64_t count(const std::string& table) {
    runtime::storage::sqlite::StatementPtr statement;
    EXPECT_TRUE(connection_.prepare("SELECT count(*) FROM \"" + table + "\"", statement).ok());
    EXPECT_EQ(sqlite3_step(statement.get()), SQLITE_ROW);
    return sqlite3_column_int64(statement.get(), 0);
  }

 private:
  runtime::storage::sqlite::Connection connection_;
};

}  // namespace testing_support
