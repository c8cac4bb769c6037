#include "runtime/storage/sqlite/screen_function.h"

#include "runtime/storage/sqlite/row_codec.h"

namespace runtime::storage::sqlite {
namespace {

constexpr const char* kPointerType = "varnobc_screen_call";

void screenFunction(sqlite3_context* context, int count, sqlite3_value** values) {
  auto* screen = static_cast<ScreenCall*>(sqlite3_value_pointer(values[0], kPointerType));
  if (screen == nullptr) {
    sqlite3_result_error(context, "varnobc_screen sin filtro", -1);
    return;
  }
  sqlite3_result_int(context, screen->judge(values + 1, count - 1) ? 1 : 0);
}

}  // namespace

bool ScreenCall::judge(sqlite3_value** values, int count) {
  const auto& fields = screen_.fields;
  if (!active() || static_cast<std::size_t>(count) != fields.size()) return true;
  record_.clear();
  for (int i = 0; i < count; ++i) {
    if (!readField(values[i], *fields[static_cast<std::size_t>(i)], record_.bytes()).ok()) return true;
  }
  // The test is the reader's code running inside SQLite's step, and nothing may unwind through SQLite's
  // frames: a test that throws lets the row through, and the reader's own judgement of it throws again.
  Screening screening = Screening::Take;
  try {
    screening = screen_.test(record_);
  } catch (...) {
    return true;
  }
  if (screening == Screening::TakeLast) ended_ = true;
  return screening != Screening::Skip;
}

int registerScreenFunction(sqlite3* db) {
  return sqlite3_create_function_v2(db, kScreenFunction, -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, screenFunction,
                                    nullptr, nullptr, nullptr);
}

int bindScreen(sqlite3_stmt* statement, int index, ScreenCall& screen) {
  return sqlite3_bind_pointer(statement, index, &screen, kPointerType, nullptr);
}

}  // namespace runtime::storage::sqlite
