#pragma once
// Prepared statements of the SQLite driver. A statement is reset as soon as its rows have been read (Reset
// below): a statement left stepping would keep a read snapshot open, so the connection would stop seeing
// other stations' changes and its next write could be refused.

#include <sqlite3.h>

#include <memory>

namespace runtime::storage::sqlite {

struct Finalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, Finalize>;

// Resets a statement and clears its parameters when the scope ends.
class Reset {
 public:
  explicit Reset(sqlite3_stmt* statement) : statement_(statement) {}
  ~Reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  Reset(const Reset&) = delete;
  Reset& operator=(const Reset&) = delete;

 private:
  sqlite3_stmt* statement_;
};

}  // namespace runtime::storage::sqlite
