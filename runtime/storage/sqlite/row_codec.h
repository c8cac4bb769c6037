#pragma once
// Moves a record between its buffer bytes and SQLite values: binds fields and memo as statement parameters
// and reads them back from result columns. A value that does not fit where it goes (a stored text wider than
// its field or with a character Windows-1252 lacks, a number outside its field's range, a damaged packed
// decimal) is refused with ErrorCode::ValueDoesNotFit; nothing is cut or wrapped. A number field's column
// that holds a text or a real (another program wrote it) is refused the same way, never read as 0; a NULL
// reads as the cleared field.

#include <sqlite3.h>

#include <span>
#include <string>

#include "runtime/storage/status.h"
#include "runtime/values/record_layout.h"

namespace runtime::storage::sqlite {

// Binds one field of the record bytes to parameter index.
Status bindField(sqlite3_stmt* statement, int index, const FieldDef& field, std::span<const char> bytes);
// Binds every field, then the memo when the table has one, to parameters first, first + 1, ...
Status bindRecord(sqlite3_stmt* statement, int first, const TableDef& table, std::span<const char> bytes,
                  const std::string& memo);
// Reads one field from column into the record bytes.
Status readField(sqlite3_stmt* statement, int column, const FieldDef& field, std::span<char> bytes);
// Reads one field from a value (a SQL function's argument) into the record bytes.
Status readField(sqlite3_value* value, const FieldDef& field, std::span<char> bytes);
// Reads every field, then the memo, from columns first, first + 1, ... into bytes and memo.
Status readRecord(sqlite3_stmt* statement, int first, const TableDef& table, std::span<char> bytes, std::string& memo);
// Number of parameters or columns a record takes.
int recordColumns(const TableDef& table);

}  // namespace runtime::storage::sqlite
