/*
 * Looks tables up in kTables by name or prefix in any case, and maps a definition back to its
 * Table.
 */
#include "dictionary/tables.h"

#include "runtime/values/text.h"

namespace dictionary {

const runtime::TableDef* findTable(std::string_view name) {
  const std::string wanted = runtime::upper(name);
  for (const auto& t : kTables) {
    if (t.name == wanted) return &t;
  }
  return nullptr;
}

const runtime::TableDef* findTableByPrefix(std::string_view prefix) {
  const std::string wanted = runtime::upper(prefix);
  for (const auto& t : kTables) {
    if (t.prefix == wanted) return &t;
  }
  return nullptr;
}

// def must be an element of kTables; its index there is its enumerator.
Table tableOf(const runtime::TableDef& def) { return static_cast<Table>(&def - kTables.data()); }

}  // namespace dictionary
