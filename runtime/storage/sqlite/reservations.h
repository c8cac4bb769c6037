#pragma once
// The records a station reserved in one table: auto-numbering adds a new record blank, to hold its number,
// before the user fills it in. Each reservation is a row of the store's table "varnobc_reserva" (the table's
// disk name, the record's row id, the station's number and the record as it was added), written with the
// record and dropped when the record is rewritten or deleted, in the same transaction. A reservation whose
// station no longer runs (station.h) is a leftover: the record of a station that ended while adding.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/storage/sqlite/connection.h"
#include "runtime/storage/keyed_table.h"
#include "runtime/values/record_layout.h"

namespace runtime::storage::sqlite {

class Reservations {
 public:
  Reservations(std::shared_ptr<Connection> connection, const TableDef& def)
      : connection_(std::move(connection)), def_(def) {}

  // This station reserves the record just added at rowid; inside the write transaction that added it.
  Status note(std::int64_t rowid, const std::vector<char>& bytes, const std::string& memo);
  // The record at rowid is no longer reserved (rewritten or deleted); inside that write's transaction.
  // wasReserved, when given, tells whether it was.
  Status release(std::int64_t rowid, bool* wasReserved = nullptr);

  // The row ids of the leftovers still as they were reserved. The reservations of ended stations whose
  // record was changed or deleted some other way are nobody's leftovers: they are dropped.
  Status leftovers(const StillAsReserved& stillAsReserved, std::vector<std::int64_t>& rowids);

 private:
  // Whether the store has the reservations' table (a store no station ever reserved in lacks it).
  Status present(bool& exists);
  Status prepare(StatementPtr& statement, const char* sql);

  std::shared_ptr<Connection> connection_;
  const TableDef& def_;
  bool known_ = false;  // the reservations' table is known to exist
  StatementPtr exists_;
  StatementPtr create_;
  StatementPtr insert_;
  StatementPtr delete_;
  StatementPtr select_;
};

}  // namespace runtime::storage::sqlite
