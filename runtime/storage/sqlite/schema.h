#pragma once
// The SQL of a table, generated from its TableDef: one SQL table named by the disk name, one column per field
// (LONG and BYTE as INTEGER, DECIMAL as INTEGER cents, STRING as UTF-8 TEXT without trailing blanks), a TEXT
// column for the memo, and one index per key named by the key's registered name. The index of an optional key
// is partial: it leaves out the rows whose components are all empty. The row id is the record's position.

#include <string>
#include <string_view>

#include "runtime/values/record_layout.h"

namespace runtime::storage::sqlite {

// An identifier in double quotes.
std::string quoted(std::string_view identifier);
std::string columnName(const FieldDef& field);
std::string memoColumnName(const TableDef& table);

// With ifMissing the statement leaves an existing table or index alone. Without it, the text is the one
// SQLite keeps in its schema, which tells whether a stored index is the key's.
std::string createTableSql(const TableDef& table, bool ifMissing = false);
std::string createIndexSql(const TableDef& table, int key, bool ifMissing = false);
// Adds the column of a field or of the memo (named without its prefix, in UTF-8) to a stored table that lacks it; the
// records already stored get an empty text or zero, as a cleared field holds.
std::string addColumnSql(const TableDef& table, std::string_view column);

// "rowid", then every field column, then the memo column: the columns every read selects.
std::string selectedColumns(const TableDef& table);
std::string insertSql(const TableDef& table);
std::string updateSql(const TableDef& table);  // parameters: the columns, then the row id
std::string selectByRowIdSql(const TableDef& table);

// The condition of the rows an optional key holds, "NOT (c1 = '' AND c2 = 0)"; empty for any other key. A
// query that reads through the key's index must carry it word for word, or SQLite cannot use the index.
std::string optionalKeyCondition(const KeyDef& key);

// The key component as it is written in an index, a comparison or an order: the column with its collation.
std::string componentExpression(const KeyComponent& component, bool noCase);

}  // namespace runtime::storage::sqlite
