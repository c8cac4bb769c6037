/*
 * Fills a StoredTable for one TableDef from PostgreSQL's catalogue. It reads the table's columns
 * in attribute order first. Then, if the table exists, it judges each key's index as missing, as
 * defined or altered by comparing the index's comment with indexStamp. Every query names the table
 * through to_regclass on the quoted disk name, so a missing table yields NULL and no rows instead
 * of an error.
 */
#include "runtime/storage/postgres/pg_schema_reader.h"

#include <map>

#include "runtime/storage/postgres/pg_schema.h"
#include "runtime/values/text.h"

namespace runtime::storage::postgres {
namespace {

// Classifies by the type's catalogue name (typname), not by the formatted type text; any other
// type, such as numeric or bytea, is Other.
ColumnKind columnKind(std::string_view type) {
  if (type == "int2" || type == "int4" || type == "int8") return ColumnKind::Integer;
  if (type == "text" || type == "varchar" || type == "bpchar") return ColumnKind::Text;
  return ColumnKind::Other;
}

}  // namespace

Status readStoredTable(Connection& connection, const TableDef& def, StoredTable& stored) {
  // Resetting first leaves nothing of an earlier read in stored, even when a query fails part way.
  stored = {};
  stored.exactNames = true;
  stored.storeColumns = {kPositionColumn};
  const Params table{quoted(def.diskName)};
  Result result;
  // attnum > 0 leaves out system columns such as xmin, and attisdropped hides columns dropped from
  // the table.
  if (Status s = connection.query(
          "SELECT a.attname, format_type(a.atttypid, a.atttypmod), t.typname FROM pg_attribute a JOIN pg_type t ON "
          "t.oid = a.atttypid WHERE a.attrelid = to_regclass($1) AND a.attnum > 0 AND NOT a.attisdropped ORDER BY "
          "a.attnum",
          table, result);
      !s.ok()) {
    return s;
  }
  for (int row = 0; row < PQntuples(result.get()); ++row) {
    const std::string name = PQgetvalue(result.get(), row, 0);
    stored.columns.push_back({name, columnKind(PQgetvalue(result.get(), row, 2)), PQgetvalue(result.get(), row, 1)});
  }
  stored.exists = !stored.columns.empty();
  // A table can exist with no columns at all, so an empty list alone cannot tell it from a missing
  // one; a second to_regclass check decides.
  if (!stored.exists) {
    if (Status s = connection.query("SELECT to_regclass($1) IS NOT NULL", table, result); !s.ok()) return s;
    stored.exists = std::string(PQgetvalue(result.get(), 0, 0)) == "t";
    if (!stored.exists) return {};
  }
  if (Status s = connection.query(
          "SELECT c.relname, coalesce(obj_description(c.oid, 'pg_class'), '') FROM pg_index i JOIN pg_class c ON "
          "c.oid = i.indexrelid WHERE i.indrelid = to_regclass($1)",
          table, result);
      !s.ok()) {
    return s;
  }
  // Names are compared upper-cased, so a key matches its index whatever case the server keeps the
  // name in. Indexes that match no key stay in the map unused.
  std::map<std::string, std::string> indexes;  // upper-case name -> stamp
  for (int row = 0; row < PQntuples(result.get()); ++row) {
    indexes[upper(PQgetvalue(result.get(), row, 0))] = PQgetvalue(result.get(), row, 1);
  }
  for (std::size_t k = 0; k < def.keys.size(); ++k) {
    const auto found = indexes.find(upper(toUtf8(def.keys[k].name)));
    if (found == indexes.end()) {
      stored.keys.push_back(StoredKey::Missing);
    } else {
      // indexStamp takes keys 1-based, hence k + 1. An index found with any other comment, an
      // empty one included, counts as Altered.
      stored.keys.push_back(found->second == indexStamp(def, static_cast<int>(k + 1)) ? StoredKey::AsDefined
                                                                                        : StoredKey::Altered);
    }
  }
  return {};
}

}  // namespace runtime::storage::postgres
