#pragma once
// Moves a record between its buffer bytes and PostgreSQL's text values: fields and memo as statement
// parameters, and back from result columns. What does not fit where it goes is refused with
// ErrorCode::ValueDoesNotFit, as on SQLite: a stored text wider than its field or with a character Windows-1252
// lacks, a number outside its field's range, a damaged packed decimal; a NULL reads as the cleared field.

#include <libpq-fe.h>

#include <span>
#include <string>
#include <vector>

#include "runtime/storage/status.h"
#include "runtime/values/record_layout.h"

namespace runtime::storage::postgres {

// Appends one field of the record bytes as a parameter.
Status bindField(std::vector<std::string>& params, const FieldDef& field, std::span<const char> bytes);
// Appends every field, then the memo when the table has one.
Status bindRecord(std::vector<std::string>& params, const TableDef& table, std::span<const char> bytes,
                  const std::string& memo);
// Reads one field from row, column into the record bytes.
Status readField(const PGresult* result, int row, int column, const FieldDef& field, std::span<char> bytes);
// Reads every field, then the memo, from columns first, first + 1, ...
Status readRecord(const PGresult* result, int row, int first, const TableDef& table, std::span<char> bytes,
                  std::string& memo);

}  // namespace runtime::storage::postgres
