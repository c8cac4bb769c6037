#pragma once
// Reads what the SQLite file holds of a table (runtime/storage/stored_schema.h): whether it exists, its
// columns with the kind their declared type gives them (SQLite's column affinity), and whether each key's
// index is stored with the definition the dictionary generates.

#include <string_view>

#include "runtime/storage/sqlite/connection.h"
#include "runtime/storage/stored_schema.h"

namespace runtime::storage::sqlite {

// SQLite's affinity of a declared type: INTEGER ("INT" in it), TEXT ("CHAR", "CLOB", "TEXT"), else Other.
ColumnKind columnKind(std::string_view declared);

Status readStoredTable(Connection& connection, const TableDef& def, StoredTable& stored);

}  // namespace runtime::storage::sqlite
