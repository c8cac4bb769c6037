#pragma once
// Reads what a PostgreSQL database holds of one table (stored_schema.h) from the server's catalogue: whether it
// exists, its columns with their kinds, and each key's index, as defined when it carries the key's stamp
// (pg_schema.h) as its comment. An index cannot be altered in place, only dropped and made again, so an index
// made some other way lacks the stamp and counts as altered.

#include "runtime/storage/postgres/pg_connection.h"
#include "runtime/storage/stored_schema.h"

namespace runtime::storage::postgres {

Status readStoredTable(Connection& connection, const TableDef& def, StoredTable& stored);

}  // namespace runtime::storage::postgres
