/*
 * Judges a table as its driver read it from the store (a StoredTable) against the table's
 * definition, wording each difference as a Spanish problem. schemaProblems stops at a missing
 * table; otherwise it checks the store's own columns, each field's column, the memo's column and
 * each key's state, finding columns through checkColumn by the store's rule for names.
 * SchemaProblem::code maps each kind to the code an open reports, and openFailureText joins the
 * texts that share the first problem's code.
 */
#include "runtime/storage/stored_schema.h"

#include <algorithm>
#include <cctype>

#include "runtime/process/last_error.h"
#include "runtime/values/text.h"

namespace runtime::storage {
namespace {

// Column names compare as the store compares identifiers.
bool sameName(std::string_view a, std::string_view b, bool exact) {
  if (exact) return a == b;
  // Without exact names, the lengths must match and each byte is compared through std::toupper,
  // cast to unsigned char so bytes above 127 are valid arguments: "Nombre" matches "NOMBRE".
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::toupper(x) == std::toupper(y);
         });
}

std::string tableName(const TableDef& def) { return toUtf8(def.label) + " (" + toUtf8(def.diskName) + ")"; }

std::string kindText(ColumnKind kind) { return kind == ColumnKind::Text ? "texto" : "números enteros"; }

// Names are UTF-8.
void checkColumn(const TableDef& def, const StoredTable& stored, const std::string& column, ColumnKind kind,
                 std::vector<SchemaProblem>& problems) {
  const auto& columns = stored.columns;
  const auto found = std::find_if(columns.begin(), columns.end(),
                                  [&](const StoredColumn& c) { return sameName(c.name, column, stored.exactNames); });
  if (found == columns.end()) {
    problems.push_back({SchemaProblem::Kind::MissingColumn, column,
                        "A la tabla " + tableName(def) + " le falta la columna " + column + "."});
  } else if (found->kind != kind) {
    const std::string declared = found->declared.empty() ? "sin tipo" : "de tipo " + found->declared;
    problems.push_back({SchemaProblem::Kind::ColumnType, column,
                        "La columna " + column + " de la tabla " + tableName(def) + " es " + declared +
                            " y debe guardar " + kindText(kind) + "."});
  }
}

}  // namespace

int SchemaProblem::code() const {
  switch (kind) {
    case Kind::MissingTable: return ErrorCode::NoFile;
    case Kind::MissingColumn:
    case Kind::ColumnType: return ErrorCode::LayoutMismatch;
    // MissingKey and AlteredKey land here, both cured by rebuilding the keys.
    default: return ErrorCode::RebuildKeys;
  }
}

ColumnKind requiredKind(const FieldDef& field) {
  return field.type == FieldType::String ? ColumnKind::Text : ColumnKind::Integer;
}

std::vector<SchemaProblem> schemaProblems(const TableDef& def, const StoredTable& stored) {
  std::vector<SchemaProblem> problems;
  // A missing table yields that single problem, as there are no columns or keys to check.
  if (!stored.exists) {
    problems.push_back({SchemaProblem::Kind::MissingTable, {}, "No existe la tabla " + tableName(def) + "."});
    return problems;
  }
  for (const std::string& column : stored.storeColumns) checkColumn(def, stored, column, ColumnKind::Integer, problems);
  for (const FieldDef& field : def.fields)
    checkColumn(def, stored, toUtf8(field.shortName()), requiredKind(field), problems);
  if (def.hasMemo()) {
    // The memo's column is named by the memo text after its first ':', e.g. "M:NOTAS" gives
    // "NOTAS"; without a ':' find gives npos, npos + 1 wraps to 0 and the whole text is used.
    checkColumn(def, stored, toUtf8(def.memo.substr(def.memo.find(':') + 1)), ColumnKind::Text, problems);
  }
  // Keys pair by index up to the shorter list, so entries beyond the other list are not reported.
  for (std::size_t k = 0; k < def.keys.size() && k < stored.keys.size(); ++k) {
    if (stored.keys[k] == StoredKey::AsDefined) continue;
    const bool missing = stored.keys[k] == StoredKey::Missing;
    const std::string key = toUtf8(def.keys[k].name);
    problems.push_back({missing ? SchemaProblem::Kind::MissingKey : SchemaProblem::Kind::AlteredKey, key,
                        "La clave " + key + " de la tabla " + tableName(def) +
                            (missing ? " no existe." : " no está definida como en el diccionario.")});
  }
  return problems;
}

std::string openFailureText(const std::vector<SchemaProblem>& problems) {
  std::string text;
  for (const SchemaProblem& problem : problems) {
    // Only problems with the first one's code are joined: with a column type problem (47) first
    // and a missing key (46) later, the text names only the column.
    if (problem.code() != problems.front().code()) continue;
    text += (text.empty() ? "" : " ") + problem.text;
  }
  if (!problems.empty() && problems.front().code() == ErrorCode::RebuildKeys)
    text += " Hay que reconstruir las claves.";
  return text;
}

}  // namespace runtime::storage
