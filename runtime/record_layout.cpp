/*
 * Finds a table field by name, ignoring case, and renders a field's type as text.
 */
#include "runtime/record_layout.h"

#include <cstdio>

#include "runtime/text.h"

namespace runtime {

const FieldDef* findField(const TableDef& table, std::string_view name) {
  // Both sides pass through upper, so "amount" finds "AMOUNT". The first match wins, and nullptr
  // means no field has that name.
  const std::string wanted = upper(name);
  for (const FieldDef& field : table.fields) {
    if (upper(field.name) == wanted) return &field;
  }
  return nullptr;
}

std::string_view fieldTypeName(const FieldDef& field, char (&buffer)[32]) {
  switch (field.type) {
    case FieldType::Long: return "LONG";
    case FieldType::Byte: return "BYTE";
    case FieldType::String: {
      // The text is written into the caller's buffer, so the returned view is valid only while
      // that buffer lives.
      const int n = std::snprintf(buffer, sizeof buffer, "STRING(%u)", unsigned{field.size});
      return {buffer, static_cast<std::size_t>(n)};
    }
    case FieldType::Decimal: {
      const int n = std::snprintf(buffer, sizeof buffer, "DECIMAL(%d,%d)", field.digits(), field.places());
      return {buffer, static_cast<std::size_t>(n)};
    }
  }
  return "?";
}

}  // namespace runtime
