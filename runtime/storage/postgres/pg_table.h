#pragma once
// A table of a PostgreSQL database on one thread (see runtime/storage/keyed_table.h for what every SQL store's
// table does alike). It reads in key order through one query per page (pg_order.h), and a put rewrites the
// record only while its row version is still the one this table read or wrote, inside the write's transaction,
// and fails with 89 otherwise. A screened read brings only the key's and the screen's columns, judges them
// here, and reads whole only the records the screen takes.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/storage/keyed_table.h"
#include "runtime/storage/postgres/pg_connection.h"
#include "runtime/storage/postgres/pg_order.h"
#include "runtime/storage/postgres/pg_stations.h"

namespace runtime::storage::postgres {

class PostgresTable final : public KeyedTable {
 public:
  PostgresTable(std::shared_ptr<Connection> connection, const TableDef& def);
  ~PostgresTable() override;

  int create() override;
  int buildKeys() override;
  int add(const RecordBuffer& record) override;
  int put(const RecordBuffer& record) override;
  int erase() override;
  int reserve(const RecordBuffer& record) override;
  int records(std::int64_t& count) override;
  void setScreen(RecordScreen screen) override;

  bool usesConnection(const Connection& connection) const { return connection_.get() == &connection; }

 private:
  Status connect(bool writable) override;
  bool storeWritable() const override { return connection_->writable(); }
  std::uint64_t writeGeneration() const override { return connection_->generation(); }
  void setLockWait(int seconds) override { connection_->setLockWait(seconds); }
  Status readStored(StoredTable& stored) override;
  bool screening() const override { return static_cast<bool>(screen_.test); }
  Status selectByRowId(std::int64_t rowid, std::optional<Row>& row) override;
  Status lookUp(int key, const std::vector<char>& values, std::optional<Row>& row) override;
  bool looksUpTogether() const override { return true; }
  Status lookUpMany(int key, int components, const std::vector<std::vector<char>>& values,
                    std::vector<std::optional<Row>>& rows) override;
  Status fetch(Direction direction, int count) override;
  Status leftoverRowIds(const StillAsReserved& stillAsReserved, std::vector<std::int64_t>& rowids) override;

  int addRecord(const RecordBuffer& record, bool reserved);
  // Runs the statement of id, prepared from sql() on first use on this connection.
  Status run(const std::string& id, const std::function<std::string()>& sql, const Params& params, Result& result);
  const OrderSql& order(int key, Reading reading);

  Status writeEntry(const TableDef& entryTable, const RecordBuffer& entry) override;
  Status readRow(const PGresult* result, int row, Row& out) const;
  // The result's first row, or none.
  Status firstRow(const PGresult* result, std::optional<Row>& row) const;
  Status readNarrow(const PGresult* result, int row, const OrderSql& order, Row& out) const;
  Status seek(const Cursor& cursor, Direction direction, int count, Reading reading, Result& result);
  Status fetchScreened(Direction direction, int count);
  // Reads whole, into the read-ahead, the records of the narrow rows that are still there.
  Status completeRows(const std::vector<Row>& narrow);
  // The values of the screen's conditions, after the other parameters of a screened query.
  void addScreenValues(const OrderSql& sql, Params& params) const;
  Params keyParams(int key, const std::vector<char>& values, std::optional<std::int64_t> rowid, int count) const;

  std::shared_ptr<Connection> connection_;
  std::uint64_t epoch_ = 0;
  std::unordered_map<std::string, std::string> statements_;  // id -> prepared statement's name
  std::map<std::pair<Reading, int>, OrderSql> orders_;       // (reading, key)
  Reservations reservations_;
  RecordScreen screen_;
  RecordBuffer screened_;      // what a screen sees of a record
  std::vector<char> cleared_;  // a cleared record, under the fields of a narrow read
};

}  // namespace runtime::storage::postgres
