#pragma once
// The storage driver the tests of this process run on: SQLite, or the PostgreSQL driver when
// VARNOBC_TEST_STORE=postgres (the `.postgres` copy of a test, cmake/VarnobcTargets.cmake).

#include <cstdlib>
#include <string_view>

namespace testing_support {

enum class Driver { Sqlite, Postgres };

inline Driver testDriver() {
  const char* store = std::getenv("VARNOBC_TEST_STORE");
  return store != nullptr && std::string_view(store) == "postgres" ? Driver::Postgres : Driver::Sqlite;
}

}  // namespace testing_support
