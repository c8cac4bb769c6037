#pragma once
// Stations and reservations on a PostgreSQL database. Each running program is a station: it keeps one
// connection of its own for as long as it lives, holding a session advisory lock numbered by that
// connection's server process, which is its station number. The server drops the lock however the program ends
// (a kill, a lost network included), so another station tells whether a number still runs by looking for the
// lock. A record reserved by auto-numbering is noted in "varnobc_reserva", as on SQLite (the table's disk name,
// the record's row id, the station, the record as added), written and dropped in the write's transaction.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/storage/postgres/pg_connection.h"
#include "runtime/storage/keyed_table.h"
#include "runtime/values/record_layout.h"

namespace runtime::storage::postgres {

// The number of this process's station on the database, made (and locked) on first use; a process made by
// fork gets a station of its own.
Status thisStation(const std::string& uri, std::int64_t& number);
// Whether a station other than this process's own holds its station lock on the database at uri: a whole
// database is only put back from a copy while none runs.
Status otherStationsRunning(const std::string& uri, bool& running);

class Reservations {
 public:
  Reservations(std::shared_ptr<Connection> connection, const TableDef& def)
      : connection_(std::move(connection)), def_(def) {}

  Status note(std::int64_t rowid, const std::vector<char>& bytes, const std::string& memo);
  // wasReserved, when given, tells whether the record was reserved.
  Status release(std::int64_t rowid, bool* wasReserved = nullptr);

  // The row ids of the leftovers still as they were reserved; the reservations of ended stations whose record
  // was changed or deleted some other way are dropped.
  Status leftovers(const StillAsReserved& stillAsReserved, std::vector<std::int64_t>& rowids);

 private:
  Status present(bool& exists);

  std::shared_ptr<Connection> connection_;
  const TableDef& def_;
  bool known_ = false;
};

}  // namespace runtime::storage::postgres
