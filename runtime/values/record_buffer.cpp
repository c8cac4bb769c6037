/*
 * RecordBuffer keeps one record as raw bytes sized by its TableDef, and reads or writes each field
 * at that field's offset. Longs are converted by hand, text goes through assignFixed and decimals
 * through the packed-decimal helpers. The TableDef is held by pointer and must outlive the buffer.
 */
#include "runtime/values/record_buffer.h"

#include <cstring>
#include <span>

#include "runtime/values/text.h"

namespace runtime {

RecordBuffer::RecordBuffer(const TableDef& table) : table_(&table), bytes_(table.recordSize) { clear(); }

void RecordBuffer::clear() {
  // Zero first, then blank only the String fields, so longs, bytes and decimals read as 0 and
  // texts read as blanks.
  std::fill(bytes_.begin(), bytes_.end(), '\0');
  for (const FieldDef& f : table_->fields) {
    if (f.type == FieldType::String) std::memset(bytes_.data() + f.offset, ' ', f.size);
  }
  memo_.clear();
}

std::int32_t loadLong(const char* bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes);
  // Byte 0 is the least significant: bytes 01 00 00 00 give 1, and FF FF FF FF give -1 after the
  // cast.
  const std::uint32_t u = p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
  return static_cast<std::int32_t>(u);
}

void storeLong(char* bytes, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  auto* p = reinterpret_cast<unsigned char*>(bytes);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}

std::int32_t RecordBuffer::getLong(const FieldDef& f) const { return loadLong(bytes_.data() + f.offset); }

void RecordBuffer::setLong(const FieldDef& f, std::int32_t value) { storeLong(bytes_.data() + f.offset, value); }

std::uint8_t RecordBuffer::getByte(const FieldDef& f) const { return static_cast<std::uint8_t>(bytes_[f.offset]); }

void RecordBuffer::setByte(const FieldDef& f, std::uint8_t value) { bytes_[f.offset] = static_cast<char>(value); }

// The view points into bytes_ and holds only while the vector is not reallocated and the buffer
// still exists.
std::string_view RecordBuffer::getString(const FieldDef& f) const { return {bytes_.data() + f.offset, f.size}; }

void RecordBuffer::setString(const FieldDef& f, std::string_view cp1252) {
  assignFixed(std::span<char>(bytes_.data() + f.offset, f.size), cp1252);
}

Decimal RecordBuffer::getDecimal(const FieldDef& f) const {
  return unpackDecimal(std::span<const char>(bytes_.data() + f.offset, f.size));
}

void RecordBuffer::setDecimal(const FieldDef& f, const Decimal& value) {
  packDecimal(value, std::span<char>(bytes_.data() + f.offset, f.size));
}

// A longer memo is cut at kMemoSize bytes, not refused.
void RecordBuffer::setMemo(std::string_view cp1252) { memo_.assign(cp1252.substr(0, TableDef::kMemoSize)); }

}  // namespace runtime
