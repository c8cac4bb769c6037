#pragma once
// The checks of the store that another program of the office relies on (tests/support/scratch_store.h,
// refuseCommitsAfter): the server enforces its deferred foreign keys on every connection, the SQLite file only
// on a connection that asks for them.

#include <gtest/gtest.h>

#include <memory>

#include "runtime/storage/sqlite/connection.h"
#include "runtime/storage/sqlite/sqlite_session.h"
#include "tests/support/store_driver.h"

namespace testing_support {

// The calling thread's own connection enforces the store's checks (deferred foreign keys) while the handle
// given back is kept.
[[nodiscard]] inline std::shared_ptr<runtime::storage::sqlite::Connection> enforceChecks() {
  if (testDriver() == Driver::Postgres) return nullptr;
  auto own = runtime::storage::sqlite::threadConnection(runtime::storage::sqlite::kDatabaseFileName);
  EXPECT_TRUE(own->open(true).ok());
  EXPECT_TRUE(own->execute("PRAGMA foreign_keys = ON").ok());
  return own;
}

}  // namespace testing_support
