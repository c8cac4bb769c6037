/*
 * Moves records between their byte buffers and libpq's text values. bindField and bindRecord
 * append each field, then the memo, as one text parameter each, in the table's field order.
 * readField and readRecord write result columns back into the buffer at each field's offset. The
 * conversions, the range checks and the memo's form come from field_codec.h's helpers; here only
 * the column and the direction are chosen.
 */
#include "runtime/storage/postgres/pg_row_codec.h"

#include <charconv>
#include <cstdint>

#include "runtime/storage/field_codec.h"

namespace runtime::storage::postgres {
namespace {

// An empty stored value, which is also what a NULL column gives, reads as 0. Otherwise the whole
// text must be a decimal integer, so "12x" or "1.5" is refused. storeInteger then checks the
// field's range.
Status readInteger(std::string_view stored, const FieldDef& field, char* out) {
  std::int64_t value = 0;
  if (!stored.empty()) {
    const auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
    if (ec != std::errc() || end != stored.data() + stored.size()) return notAnInteger(field);
  }
  return storeInteger(value, field, out);
}

}  // namespace

Status bindField(std::vector<std::string>& params, const FieldDef& field, std::span<const char> bytes) {
  ColumnValue value;
  if (Status s = columnValue(field, bytes, value); !s.ok()) return s;
  // Text values go as they are; numbers go as decimal text, the form libpq's text parameters take.
  params.push_back(value.isText ? std::move(value.text) : std::to_string(value.integer));
  return {};
}

Status bindRecord(std::vector<std::string>& params, const TableDef& table, std::span<const char> bytes,
                  const std::string& memo) {
  for (const FieldDef& field : table.fields) {
    if (Status s = bindField(params, field, bytes); !s.ok()) return s;
  }
  if (table.hasMemo()) params.push_back(memoColumn(memo));
  return {};
}

Status readField(const PGresult* result, int row, int column, const FieldDef& field, std::span<char> bytes) {
  // A NULL (written by another program) reads as an empty text or zero, as a cleared field holds.
  const std::string_view stored(PQgetvalue(result, row, column), static_cast<std::size_t>(PQgetlength(result, row, column)));
  // The field is written in place at its offset, so the caller's buffer must already span the
  // whole record.
  char* out = bytes.data() + field.offset;
  return field.type == FieldType::String ? storeText(stored, field, out) : readInteger(stored, field, out);
}

Status readRecord(const PGresult* result, int row, int first, const TableDef& table, std::span<char> bytes,
                  std::string& memo) {
  int column = first;
  for (const FieldDef& field : table.fields) {
    if (Status status = readField(result, row, column++, field, bytes); !status.ok()) return status;
  }
  // Clearing the memo keeps an earlier record's memo from staying in the caller's string.
  if (!table.hasMemo()) {
    memo.clear();
    return {};
  }
  // The memo is the column just after the last field: with first = 2 and three fields, the fields
  // read columns 2, 3 and 4, and the memo reads column 5.
  return storeMemo({PQgetvalue(result, row, column), static_cast<std::size_t>(PQgetlength(result, row, column))}, table,
                   memo);
}

}  // namespace runtime::storage::postgres
