/*
 * Generates the SQL text of a table and its keys from a TableDef. Every identifier goes through
 * quoted(), and every key column in an index, comparison or order goes through
 * componentExpression(), so indexes and the queries built on them spell a key alike.
 * createIndexSql's text is compared with the SQL stored for an index to tell whether the index
 * matches its key, so any change to it makes existing indexes read as altered.
 */
#include "runtime/storage/sqlite/schema.h"

#include "runtime/storage/sqlite/collation.h"
#include "runtime/values/text.h"

namespace runtime::storage::sqlite {
namespace {

// Every type other than String is stored as INTEGER.
std::string_view columnType(const FieldDef& field) { return field.type == FieldType::String ? "TEXT" : "INTEGER"; }

// Keeps what follows the first ':', e.g. "ABC:NAME" gives "NAME"; without ':' find gives npos,
// npos + 1 wraps to 0, and the whole name is kept.
std::string shortName(std::string_view registered) { return std::string(registered.substr(registered.find(':') + 1)); }

}  // namespace

std::string quoted(std::string_view identifier) {
  std::string out = "\"";
  for (char c : toUtf8(identifier)) {
    // An embedded double quote is doubled, e.g. a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

std::string columnName(const FieldDef& field) { return quoted(field.shortName()); }

std::string memoColumnName(const TableDef& table) { return quoted(shortName(table.memo)); }

std::string createTableSql(const TableDef& table, bool ifMissing) {
  std::string sql = ifMissing ? "CREATE TABLE IF NOT EXISTS " : "CREATE TABLE ";
  sql += quoted(table.diskName) + " (";
  bool first = true;
  for (const FieldDef& field : table.fields) {
    if (!first) sql += ", ";
    first = false;
    sql += columnName(field) + ' ' + std::string(columnType(field));
  }
  if (table.hasMemo()) sql += ", " + memoColumnName(table) + " TEXT";
  return sql + ')';
}

std::string addColumnSql(const TableDef& table, std::string_view column) {
  // The column is matched against the fields' short names ignoring case; no match means the memo's
  // column, which is TEXT. With several matches the last one decides.
  bool text = true;  // the memo's
  for (const FieldDef& field : table.fields) {
    if (upper(toUtf8(field.shortName())) == upper(column)) text = field.type == FieldType::String;
  }
  return "ALTER TABLE " + quoted(table.diskName) + " ADD COLUMN " + quoted(fromUtf8(column)) +
         (text ? " TEXT DEFAULT ''" : " INTEGER DEFAULT 0");
}

std::string componentExpression(const KeyComponent& component, bool noCase) {
  std::string expression = columnName(*component.field);
  if (component.field->type == FieldType::String) {
    expression += " COLLATE ";
    expression += noCase ? kNoCaseCollation : kCaseCollation;
  }
  return expression;
}

std::string optionalKeyCondition(const KeyDef& key) {
  if (!key.optional) return {};
  // Stored text has no trailing blanks, so blank text is '' whatever the key's collation.
  std::string empty;
  for (const KeyComponent& component : key.components()) {
    if (!empty.empty()) empty += " AND ";
    // All components are joined inside one NOT, so a row is left out only when every component is
    // empty; one filled component keeps it in.
    empty += columnName(*component.field) + (component.field->type == FieldType::String ? " = ''" : " = 0");
  }
  return "NOT (" + empty + ')';
}

std::string createIndexSql(const TableDef& table, int key, bool ifMissing) {
  // key is 1-based into table.keys.
  const KeyDef& def = table.keys[static_cast<std::size_t>(key - 1)];
  std::string sql = def.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
  if (ifMissing) sql += "IF NOT EXISTS ";
  sql += quoted(def.name) + " ON " + quoted(table.diskName) + " (";
  bool first = true;
  for (const KeyComponent& component : def.components()) {
    if (!first) sql += ", ";
    first = false;
    sql += componentExpression(component, def.noCase);
    // DESC follows the collation, as SQLite's index column syntax puts it.
    if (component.descending) sql += " DESC";
  }
  sql += ')';
  if (const std::string condition = optionalKeyCondition(def); !condition.empty()) sql += " WHERE " + condition;
  return sql;
}

std::string selectedColumns(const TableDef& table) {
  std::string columns = "rowid";
  for (const FieldDef& field : table.fields) columns += ", " + columnName(field);
  if (table.hasMemo()) columns += ", " + memoColumnName(table);
  return columns;
}

std::string insertSql(const TableDef& table) {
  std::string names;
  std::string values;
  for (const FieldDef& field : table.fields) {
    names += (names.empty() ? "" : ", ") + columnName(field);
    // One positional "?" per column, in the order bindRecord binds them: fields, then the memo.
    values += values.empty() ? "?" : ", ?";
  }
  if (table.hasMemo()) {
    names += ", " + memoColumnName(table);
    values += ", ?";
  }
  return "INSERT INTO " + quoted(table.diskName) + " (" + names + ") VALUES (" + values + ')';
}

std::string updateSql(const TableDef& table) {
  std::string sets;
  for (const FieldDef& field : table.fields) sets += (sets.empty() ? "" : ", ") + columnName(field) + " = ?";
  if (table.hasMemo()) sets += ", " + memoColumnName(table) + " = ?";
  // The row id is the last parameter, after recordColumns(table) values, e.g. the fifth for three
  // fields and a memo.
  return "UPDATE " + quoted(table.diskName) + " SET " + sets + " WHERE rowid = ?";
}

std::string selectByRowIdSql(const TableDef& table) {
  return "SELECT " + selectedColumns(table) + " FROM " + quoted(table.diskName) + " WHERE rowid = ?";
}

}  // namespace runtime::storage::sqlite
