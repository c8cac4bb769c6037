#pragma once
// One table's record buffer: the record's bytes laid out as its TableDef says, plus its memo text.
// A cleared record has blanks in its text fields and zero in every number (so an unset date is 0).
//
// Every field lives in the bytes, with no typed copy beside them, so a snapshot of a record is a copy of its
// bytes and memo, and two records are equal exactly when their bytes and memos are.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/decimal.h"
#include "runtime/values/record_layout.h"

namespace runtime {

// A LONG field's 4 little-endian bytes, for code that works on record bytes directly.
std::int32_t loadLong(const char* bytes);
void storeLong(char* bytes, std::int32_t value);

class RecordBuffer {
 public:
  explicit RecordBuffer(const TableDef& table);

  const TableDef& table() const { return *table_; }
  void clear();

  std::int32_t getLong(const FieldDef& f) const;
  void setLong(const FieldDef& f, std::int32_t value);
  std::uint8_t getByte(const FieldDef& f) const;
  void setByte(const FieldDef& f, std::uint8_t value);
  std::string_view getString(const FieldDef& f) const;         // all bytes, blanks included
  void setString(const FieldDef& f, std::string_view cp1252);  // cut or padded to the width
  Decimal getDecimal(const FieldDef& f) const;
  void setDecimal(const FieldDef& f, const Decimal& value);  // ValueError when it does not fit

  const std::string& memo() const { return memo_; }
  void setMemo(std::string_view cp1252);  // cut to TableDef::kMemoSize

  std::vector<char>& bytes() { return bytes_; }
  const std::vector<char>& bytes() const { return bytes_; }

 private:
  const TableDef* table_;
  std::vector<char> bytes_;
  std::string memo_;
};

}  // namespace runtime
