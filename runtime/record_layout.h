#pragma once
// The description of a table's record: its names and the byte layout of every field. The tables of the
// dictionary are constant data of these types; the storage drivers generate their SQL from them and the
// record buffers use them to read and write fields.
//
// Field storage in a record (little-endian, no padding between fields):
//   Long     4 bytes, signed 32-bit
//   Byte     1 byte, unsigned 0..255
//   String   size bytes of Windows-1252, blank-padded, no terminator
//   Decimal  size bytes of packed decimal with 2 places (see runtime/decimal.h), digits = 2*size-1

#include <cstdint>
#include <span>
#include <string_view>

namespace runtime {

enum class FieldType : std::uint8_t { Long, Byte, String, Decimal };

struct FieldDef {
  std::string_view name;  // as registered, prefix included: "COM1:RAZONSOCIAL"
  FieldType type;
  std::uint16_t offset;
  std::uint16_t size;     // bytes in the record

  constexpr int digits() const { return type == FieldType::Decimal ? size * 2 - 1 : 0; }
  constexpr int places() const { return type == FieldType::Decimal ? 2 : 0; }
  // The name after the prefix: "RAZONSOCIAL".
  constexpr std::string_view shortName() const { return name.substr(name.find(':') + 1); }
};

struct TableDef {
  std::string_view name;      // "COMERCIO"
  std::string_view prefix;    // "COM1"
  std::string_view label;     // "Comercio", used in messages
  std::string_view diskName;  // "Comercio"
  std::uint16_t recordSize;
  std::string_view memo;      // "COM1:Observaciones", or empty
  std::span<const FieldDef> fields;

  static constexpr std::size_t kMemoSize = 1000;
  constexpr bool hasMemo() const { return !memo.empty(); }
};

// Looks a field up by its registered name, ignoring case ("com1:razonsocial"); nullptr when absent.
const FieldDef* findField(const TableDef& table, std::string_view name);

// Text of a field type as the dictionary listing writes it: LONG, BYTE, STRING(50), DECIMAL(13,2).
std::string_view fieldTypeName(const FieldDef& field, char (&buffer)[32]);

}  // namespace runtime
