/*
 * Moves values between a record's buffer bytes and SQLite in both directions. Binding asks
 * columnValue for each field's value and binds it as text or as a 64-bit integer. Reading runs one
 * template, readStored, over two small adapters, so a result column and a SQL function's argument
 * are read by the same rules. Fields take consecutive parameter or column numbers in the
 * TableDef's field order, with the memo last, which is the count recordColumns gives.
 */
#include "runtime/storage/sqlite/row_codec.h"

#include <cstdint>

#include "runtime/storage/field_codec.h"
#include "runtime/values/text.h"

namespace runtime::storage::sqlite {
namespace {

// A stored value as a result column or as a function's argument reads it.
struct ResultColumn {
  // column is 0-based, as sqlite3_column_* take it.
  sqlite3_stmt* statement;
  int column;
  int type() const { return sqlite3_column_type(statement, column); }
  std::int64_t integer() const { return sqlite3_column_int64(statement, column); }
  const unsigned char* text() const { return sqlite3_column_text(statement, column); }
  int bytes() const { return sqlite3_column_bytes(statement, column); }
};
struct ArgumentValue {
  sqlite3_value* value;
  int type() const { return sqlite3_value_type(value); }
  std::int64_t integer() const { return sqlite3_value_int64(value); }
  const unsigned char* text() const { return sqlite3_value_text(value); }
  int bytes() const { return sqlite3_value_bytes(value); }
};

template <typename Value>
Status readInteger(const Value& stored, const FieldDef& field, char* out) {
  // An integer column keeps a whole number that another program wrote as a text or a real as that, so
  // anything but an integer (or NULL) here is not a number of the field: it is not read as 0.
  if (stored.type() != SQLITE_INTEGER && stored.type() != SQLITE_NULL) return notAnInteger(field);
  // For a NULL, integer() gives 0, so the field is stored as zero; an integer column holding the
  // text '12' is refused instead.
  return storeInteger(stored.integer(), field, out);
}

template <typename Value>
Status readText(const Value& stored, const FieldDef& field, char* out) {
  const auto* text = reinterpret_cast<const char*>(stored.text());
  // text() is called before bytes() so the length is that of the text form; a NULL gives a null
  // pointer and 0 bytes, read as an empty text.
  return storeText({text != nullptr ? text : "", static_cast<std::size_t>(stored.bytes())}, field, out);
}

template <typename Value>
Status readStored(const Value& stored, const FieldDef& field, std::span<char> bytes) {
  // A NULL (written by another program) reads as an empty text or zero, as a cleared field holds.
  char* out = bytes.data() + field.offset;
  // Every type other than String takes the integer path.
  return field.type == FieldType::String ? readText(stored, field, out) : readInteger(stored, field, out);
}

}  // namespace

Status bindField(sqlite3_stmt* statement, int index, const FieldDef& field, std::span<const char> bytes) {
  ColumnValue value;
  if (Status s = columnValue(field, bytes, value); !s.ok()) return s;
  // SQLite copies the text with SQLITE_TRANSIENT, since value is a local that ends with this call.
  const int rc = value.isText ? sqlite3_bind_text(statement, index, value.text.data(),
                                                  static_cast<int>(value.text.size()), SQLITE_TRANSIENT)
                              : sqlite3_bind_int64(statement, index, value.integer);
  if (rc != SQLITE_OK)
    return Status::failure(ErrorCode::DriverFailure, "No se pudo pasar el campo " + toUtf8(field.name));
  return {};
}

Status bindRecord(sqlite3_stmt* statement, int first, const TableDef& table, std::span<const char> bytes,
                  const std::string& memo) {
  int index = first;
  for (const FieldDef& field : table.fields) {
    // The index advances with each field, so field k goes to parameter first + k.
    if (Status s = bindField(statement, index++, field, bytes); !s.ok()) return s;
  }
  if (table.hasMemo()) {
    // The memo takes the parameter right after the last field.
    const std::string utf8 = memoColumn(memo);
    if (sqlite3_bind_text(statement, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
      return Status::failure(ErrorCode::DriverFailure, "No se pudo pasar el memo " + toUtf8(table.memo));
    }
  }
  return {};
}

Status readField(sqlite3_stmt* statement, int column, const FieldDef& field, std::span<char> bytes) {
  return readStored(ResultColumn{statement, column}, field, bytes);
}

Status readField(sqlite3_value* value, const FieldDef& field, std::span<char> bytes) {
  return readStored(ArgumentValue{value}, field, bytes);
}

Status readRecord(sqlite3_stmt* statement, int first, const TableDef& table, std::span<char> bytes, std::string& memo) {
  int column = first;
  for (const FieldDef& field : table.fields) {
    if (Status status = readField(statement, column++, field, bytes); !status.ok()) return status;
  }
  // A table without memo clears the caller's memo so no earlier text remains.
  if (!table.hasMemo()) {
    memo.clear();
    return {};
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  // A NULL memo column reads as an empty memo.
  return storeMemo({text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column))},
                   table, memo);
}

// E.g. five fields and a memo take six parameters or columns.
int recordColumns(const TableDef& table) { return static_cast<int>(table.fields.size()) + (table.hasMemo() ? 1 : 0); }

}  // namespace runtime::storage::sqlite
