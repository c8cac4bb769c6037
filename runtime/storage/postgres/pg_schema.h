#pragma once
// The SQL of a table on PostgreSQL, generated from its TableDef as the SQLite store's is: one table named by
// the disk name, one column per field (LONG as integer, BYTE as smallint, DECIMAL as bigint cents, STRING as
// UTF-8 text without trailing blanks), a text column for the memo, and one index per key named by the key's
// registered name. A record's position is its "rowid" column (an identity: the order records were added), and
// its row version is the server's xmin, which every rewrite changes.
//
// Key order is the program's, never the server's locale: a text component is indexed as
// varnobc_clave(column) COLLATE "C", an immutable function that puts the text in capitals as the program does
// (Windows-1252, runtime/values/text.h) and drops its trailing blanks, and moves the Windows-1252 characters
// of 80h..9Fh to the code points U+0080..U+009F, so that comparing the UTF-8 bytes ("C") compares as the
// program's Windows-1252 bytes do. varnobc_clave_exacta is the same without the capitals (keys that tell case
// apart). Each index carries its definition as its comment, which tells a key as defined from one altered.
// An optional key's index is partial, as on SQLite. A non-unique key's index ends with the row id, so records
// with equal values come in position order from the index itself.

#include <string>
#include <string_view>

#include "runtime/values/record_layout.h"

namespace runtime::storage::postgres {

inline constexpr const char* kKeyFunction = "varnobc_clave";
inline constexpr const char* kExactKeyFunction = "varnobc_clave_exacta";
// The column of the records' positions, which every table has beside the fields.
inline constexpr const char* kPositionColumn = "rowid";

std::string quoted(std::string_view identifier);  // identifier in Windows-1252
std::string quotedUtf8(std::string_view identifier);
std::string literal(std::string_view utf8);  // a string literal
std::string columnName(const FieldDef& field);
std::string memoColumnName(const TableDef& table);

// The key functions, created when missing; and what varnobc_clave gives for a probe text, to check them.
std::string keyFunctionsSql();
std::string keyOf(std::string_view utf8, bool noCase);

std::string createTableSql(const TableDef& table);
// The CREATE INDEX of key (1-based) and the COMMENT that stamps it.
std::string createIndexSql(const TableDef& table, int key);
// The stamp a key's index carries as its comment.
std::string indexStamp(const TableDef& table, int key);
// Adds a field's or the memo's column, empty in the records stored; or the positions' column, which numbers the
// records stored in the order the table holds them.
std::string addColumnSql(const TableDef& table, std::string_view column);

// "rowid", "xmin", then every field column, then the memo column: the columns every read selects.
std::string selectedColumns(const TableDef& table);
inline constexpr int kFirstFieldColumn = 2;
std::string insertSql(const TableDef& table);   // RETURNING rowid, xmin
std::string updateSql(const TableDef& table);   // parameters: the columns, the row id, the row version
std::string selectByRowIdSql(const TableDef& table);

// The condition of the rows an optional key holds; empty for any other key.
std::string optionalKeyCondition(const KeyDef& key);
// The key component as an index, a comparison or an order writes it.
std::string componentExpression(const KeyComponent& component, bool noCase);
// A parameter as a component's comparisons take it ($n, through the key function for text).
std::string componentParameter(const KeyComponent& component, bool noCase, int index);
// A value given as text (a parameter, or a column of parameters unnested) as a component's comparisons take it.
std::string componentValue(const KeyComponent& component, bool noCase, const std::string& text);

}  // namespace runtime::storage::postgres
