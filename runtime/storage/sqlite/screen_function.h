#pragma once
// The SQL function varnobc_screen(screen, column...) through which a table's query puts its RecordScreen to
// each row in the query's WHERE clause: SQLite reads the row whole only when the screen lets it through, and
// where the columns are all in the index the query reads, the screen is answered from the index alone.
// The screen comes as a pointer parameter (sqlite3_bind_pointer), so one function serves every table.
// The screen is the reader's code running inside SQLite's step, where nothing may unwind: a screen that
// throws lets the row through, and the reader's own judgement of the row throws again.

#include <sqlite3.h>

#include "runtime/storage/table.h"
#include "runtime/values/record_buffer.h"

namespace runtime::storage::sqlite {

inline constexpr const char* kScreenFunction = "varnobc_screen";

// A table's screen as its queries call it.
class ScreenCall {
 public:
  explicit ScreenCall(const TableDef& def) : record_(def) {}

  void set(RecordScreen screen) { screen_ = std::move(screen); }
  bool active() const { return static_cast<bool>(screen_.test); }
  const RecordScreen& screen() const { return screen_; }

  // Before each query: no record taken as the last yet.
  void start() { ended_ = false; }
  // The screen took a record as the last of the batch.
  bool ended() const { return ended_; }

  // The screen's answer on the row's values of its fields, in order: whether the query takes the row. A value
  // that cannot be read lets the row through, so that reading it whole reports the failure.
  bool judge(sqlite3_value** values, int count);

 private:
  RecordScreen screen_;
  RecordBuffer record_;
  bool ended_ = false;
};

// Registers the function on a connection.
int registerScreenFunction(sqlite3* db);
// Binds the screen to a query's parameter.
int bindScreen(sqlite3_stmt* statement, int index, ScreenCall& screen);

}  // namespace runtime::storage::sqlite
