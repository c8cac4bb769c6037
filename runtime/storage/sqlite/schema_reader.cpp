#include "runtime/storage/sqlite/schema_reader.h"

#include <map>

#include "runtime/storage/sqlite/schema.h"
#include "runtime/values/text.h"

namespace runtime::storage::sqlite {
namespace {

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  // A NULL column reads as an empty text.
  return value != nullptr ? value : "";
}

}  // namespace

ColumnKind columnKind(std::string_view declared) {
  // "INT" is looked for before the text words, so a type holding both, such as "CHARINT", is
  // Integer; "REAL" or "BLOB" is Other.
  const std::string type = upper(std::string(declared));
  if (type.find("INT") != std::string::npos) return ColumnKind::Integer;
  for (const char* text : {"CHAR", "CLOB", "TEXT"}) {
    if (type.find(text) != std::string::npos) return ColumnKind::Text;
  }
  return ColumnKind::Other;
}

Status readStoredTable(Connection& connection, const TableDef& def, StoredTable& stored) {
  // Reset first, so a missing table reads as not existing, with no columns and no keys.
  stored = {};
  const std::string table = toUtf8(def.diskName);
  const std::string what = "No se pudo leer el esquema de " + toUtf8(def.label);
  std::map<std::string, std::string> indexes;  // upper-case name -> sql
  {
    StatementPtr statement;
    // tbl_name is the table an index belongs to, so the table's own row and its indexes' rows come
    // back together, whatever the case of the name.
    if (Status s = connection.prepare("SELECT type, name, sql FROM sqlite_master WHERE tbl_name = ?1 COLLATE NOCASE",
                                      statement);
        !s.ok()) {
      return s;
    }
    sqlite3_bind_text(statement.get(), 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
      const std::string type = columnText(statement.get(), 0);
      if (type == "table") stored.exists = true;
      if (type == "index") indexes[upper(columnText(statement.get(), 1))] = columnText(statement.get(), 2);
    }
    if (rc != SQLITE_DONE) return connection.failure(rc, what);
  }
  // Without the table there are no columns to read and no keys to mark.
  if (!stored.exists) return {};
  {
    StatementPtr statement;
    if (Status s = connection.prepare("SELECT name, type FROM pragma_table_info(?1)", statement); !s.ok()) return s;
    sqlite3_bind_text(statement.get(), 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
      const std::string declared = columnText(statement.get(), 1);
      stored.columns.push_back({columnText(statement.get(), 0), columnKind(declared), declared});
    }
    if (rc != SQLITE_DONE) return connection.failure(rc, what);
  }
  for (std::size_t k = 0; k < def.keys.size(); ++k) {
    // The key's name is upper-cased as the map's keys were, so names differing only in case match.
    const auto found = indexes.find(upper(toUtf8(def.keys[k].name)));
    if (found == indexes.end()) {
      stored.keys.push_back(StoredKey::Missing);
    } else {
      // Compared with the text without IF NOT EXISTS, as SQLite keeps it: any difference, such as
      // another collation or a DESC, makes the key Altered.
      stored.keys.push_back(found->second == createIndexSql(def, static_cast<int>(k + 1)) ? StoredKey::AsDefined
                                                                                          : StoredKey::Altered);
    }
  }
  return {};
}

}  // namespace runtime::storage::sqlite
