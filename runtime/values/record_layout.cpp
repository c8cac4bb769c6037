/*
 * Looks up a TableDef's fields and keys by name, comparing case-insensitively by upper-casing both
 * names, and writes the type text that the dictionary listing prints.
 */
#include "runtime/values/record_layout.h"

#include <cstdio>

#include "runtime/values/text.h"

namespace runtime {

const FieldDef* findField(const TableDef& table, std::string_view name) {
  const std::string wanted = upper(name);
  for (const FieldDef& field : table.fields) {
    // A linear scan; when two names are equal, the first in table order wins.
    if (upper(field.name) == wanted) return &field;
  }
  return nullptr;
}

const KeyDef* findKey(const TableDef& table, std::string_view name) {
  const std::string wanted = upper(name);
  for (const KeyDef& key : table.keys) {
    if (upper(key.name) == wanted) return &key;
  }
  return nullptr;
}

std::optional<std::size_t> primaryKeyIndex(const TableDef& table) {
  for (std::size_t i = 0; i < table.keys.size(); ++i) {
    if (table.keys[i].primary) return i;
  }
  return std::nullopt;
}

std::string_view fieldTypeName(const FieldDef& field, char (&buffer)[32]) {
  switch (field.type) {
    case FieldType::Long: return "LONG";
    case FieldType::Byte: return "BYTE";
    case FieldType::String: {
      // The text is written into the caller's buffer, so the returned view is valid only as long
      // as that buffer.
      const int n = std::snprintf(buffer, sizeof buffer, "STRING(%u)", unsigned{field.size});
      return {buffer, static_cast<std::size_t>(n)};
    }
    case FieldType::Decimal: {
      // A 7-byte decimal gives digits 13 and places 2: "DECIMAL(13,2)".
      const int n = std::snprintf(buffer, sizeof buffer, "DECIMAL(%d,%d)", field.digits(), field.places());
      return {buffer, static_cast<std::size_t>(n)};
    }
  }
  // Reached only for a type value outside the enum's four.
  return "?";
}

}  // namespace runtime
