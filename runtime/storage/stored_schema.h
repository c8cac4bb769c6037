#pragma once
// What a store holds of one table, as its driver reads it, and what is wrong with that against the table's
// definition. Every driver reads its own schema into a StoredTable; the judgement is the same for all: the
// table must be there with a column of the right kind for every field and for the memo (named by the field's
// name without its prefix, and by the memo's), and every key as the dictionary defines it. Columns a sister
// program added are no concern of this program: every read and write names the columns it uses.

#include <string>
#include <vector>

#include "runtime/values/record_layout.h"

namespace runtime::storage {

// The kind of value a stored column holds, as its driver understands the column's declared type.
enum class ColumnKind { Integer, Text, Other };

struct StoredColumn {
  std::string name;  // UTF-8, as stored
  ColumnKind kind = ColumnKind::Other;
  std::string declared;  // the store's own name of the column's type, for messages
};

enum class StoredKey { AsDefined, Missing, Altered };

struct StoredTable {
  bool exists = false;
  // The store tells "nombre" from "NOMBRE" (as a server does with quoted names): names then compare exactly,
  // otherwise without regard to the case of ASCII letters.
  bool exactNames = false;
  std::vector<StoredColumn> columns;
  // Columns of the store's own that its driver needs beside the fields (integers, such as row positions).
  std::vector<std::string> storeColumns;
  std::vector<StoredKey> keys;  // one per key of the definition, in its order
};

struct SchemaProblem {
  enum class Kind { MissingTable, MissingColumn, ColumnType, MissingKey, AlteredKey };
  Kind kind;
  std::string name;  // the column or the key (UTF-8); empty for the table
  std::string text;  // Spanish (UTF-8), naming the table and the column or key

  // The code an open of the table reports for it: 2 (no table), 47 (columns), 46 (keys).
  int code() const;
};

// The kind a field's column must hold: Integer for LONG, BYTE and DECIMAL (in cents), Text for STRING.
ColumnKind requiredKind(const FieldDef& field);

// The problems of the stored table, the table's own first, then the store's own columns, then its columns in field
// order (the memo last),
// then its keys; empty when it is as defined. A missing table is the only problem reported for it.
std::vector<SchemaProblem> schemaProblems(const TableDef& def, const StoredTable& stored);

// The problems of one kind of code joined in one text, as an open reports them (the first code's problems).
std::string openFailureText(const std::vector<SchemaProblem>& problems);

}  // namespace runtime::storage
