#pragma once
// How the SQL stores keep a record's fields in columns, whatever the store: LONG and BYTE as integers, DECIMAL as
// an integer of cents, STRING as UTF-8 text without its trailing blanks, the memo as UTF-8 text. Values read
// back are checked against the field (range, digits, length, characters of Windows-1252) instead of being cut.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "runtime/storage/status.h"
#include "runtime/values/record_layout.h"

namespace runtime::storage {

// A field's value as its column keeps it.
struct ColumnValue {
  bool isText = false;
  std::int64_t integer = 0;
  std::string text;  // UTF-8
};

// The column value of the field held in a record's bytes.
Status columnValue(const FieldDef& field, std::span<const char> bytes, ColumnValue& value);
// The memo as its column keeps it.
std::string memoColumn(const std::string& memo);

// A stored integer (cents for a DECIMAL) into the field at out; 40 when it does not fit.
Status storeInteger(std::int64_t value, const FieldDef& field, char* out);
// A stored UTF-8 text into the field at out, blank-filled; 40 when it is longer or has other characters.
Status storeText(std::string_view utf8, const FieldDef& field, char* out);
// A stored UTF-8 memo; 40 when it is longer than a memo or has other characters.
Status storeMemo(std::string_view utf8, const TableDef& table, std::string& memo);

// 40 with the field's name and why.
Status doesNotFit(const FieldDef& field, std::string_view why);
// 40: a stored value that is not a whole number.
Status notAnInteger(const FieldDef& field);

}  // namespace runtime::storage
