#pragma once
// The description of a table: its names, the byte layout of every field of its record and its keys. The
// tables of the dictionary are constant data of these types; the storage drivers generate their SQL from
// them and the record buffers use them to read and write fields.
//
// Field storage in a record (little-endian, no padding between fields):
//   Long     4 bytes, signed 32-bit
//   Byte     1 byte, unsigned 0..255
//   String   size bytes of Windows-1252, blank-padded, no terminator
//   Decimal  size bytes of packed decimal with 2 places (see runtime/values/decimal.h), digits = 2*size-1

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace runtime {

enum class FieldType : std::uint8_t { Long, Byte, String, Decimal };

struct FieldDef {
  std::string_view name;  // as registered, prefix included: "COM1:RAZONSOCIAL"
  FieldType type;
  std::uint16_t offset;
  std::uint16_t size;  // bytes in the record

  constexpr int digits() const { return type == FieldType::Decimal ? size * 2 - 1 : 0; }
  constexpr int places() const { return type == FieldType::Decimal ? 2 : 0; }
  // The name after the prefix: "RAZONSOCIAL".
  constexpr std::string_view shortName() const { return name.substr(name.find(':') + 1); }
};

// One component of a key: a field of the same table, in ascending or descending order.
struct KeyComponent {
  const FieldDef* field = nullptr;
  bool descending = false;
};

// A key (an index of the table). Text components of a case-insensitive key compare without regard to the
// case of Windows-1252 letters; every text component ignores trailing blanks. Records with equal key values
// come in the order they were added (their position). An optional key holds only the records with some
// component not empty (text not blank, number not zero): records whose key values are all empty are not in its
// order and never count against its uniqueness.
struct KeyDef {
  static constexpr std::size_t kMaxComponents = 3;

  std::string_view name;  // as registered, mixed case: "COM1:Por_RazonSocial"
  std::array<KeyComponent, kMaxComponents> parts{};
  std::uint8_t componentCount = 0;
  bool unique = false;
  bool primary = false;
  std::uint8_t autoNumbered = 0;  // number (1-based) of the auto-numbered component, 0 when none
  bool noCase = true;
  bool optional = false;

  constexpr std::span<const KeyComponent> components() const { return {parts.data(), componentCount}; }
};

struct TableDef {
  std::string_view name;      // "COMERCIO"
  std::string_view prefix;    // "COM1"
  std::string_view label;     // "Comercio", used in messages
  std::string_view diskName;  // "Comercio"
  std::uint16_t recordSize;
  std::string_view memo;  // "COM1:Observaciones", or empty
  std::span<const FieldDef> fields;
  std::span<const KeyDef> keys;  // in registration order: key number n is keys[n - 1]

  static constexpr std::size_t kMemoSize = 1000;
  constexpr bool hasMemo() const { return !memo.empty(); }
};

// Looks a field up by its registered name, ignoring case ("com1:razonsocial"); nullptr when absent.
const FieldDef* findField(const TableDef& table, std::string_view name);

// The position of a field in its table's field list (0-based).
inline std::size_t fieldIndex(const TableDef& table, const FieldDef& field) {
  return static_cast<std::size_t>(&field - table.fields.data());
}

// Looks a key up by its registered name, ignoring case ("com1:por_id"); nullptr when absent.
const KeyDef* findKey(const TableDef& table, std::string_view name);
// The index (0-based) in table.keys of the primary key, or nullopt when the table has none.
std::optional<std::size_t> primaryKeyIndex(const TableDef& table);

// Text of a field type as the dictionary listing writes it: LONG, BYTE, STRING(50), DECIMAL(13,2).
std::string_view fieldTypeName(const FieldDef& field, char (&buffer)[32]);

}  // namespace runtime
