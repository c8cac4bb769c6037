#pragma once
// A table of the SQLite store on one thread (see runtime/storage/keyed_table.h for what every SQL store's table
// does alike). It reads in key order through keyset seeks (order_sql.h), one prepared statement per seek, and a
// put checks, inside its write transaction, that the stored record is still the one this table read or wrote,
// and fails with 89 otherwise.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/storage/keyed_table.h"
#include "runtime/storage/sqlite/connection.h"
#include "runtime/storage/sqlite/order_sql.h"
#include "runtime/storage/sqlite/reservations.h"
#include "runtime/storage/sqlite/screen_function.h"

namespace runtime::storage::sqlite {

class SqliteTable final : public KeyedTable {
 public:
  SqliteTable(std::shared_ptr<Connection> connection, const TableDef& def);
  ~SqliteTable() override;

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
  Status connect(bool writable) override { return connection_->open(writable); }
  bool storeWritable() const override { return connection_->writable(); }
  std::uint64_t writeGeneration() const override { return connection_->generation(); }
  void setLockWait(int seconds) override { connection_->setLockWait(seconds); }
  Status readStored(StoredTable& stored) override;
  void opened() override { connection_->tableOpened(); }
  void released() override;
  bool screening() const override { return screen_.active(); }
  Status selectByRowId(std::int64_t rowid, std::optional<Row>& row) override;
  Status lookUp(int key, const std::vector<char>& values, std::optional<Row>& row) override;
  Status fetch(Direction direction, int count) override;
  Status leftoverRowIds(const StillAsReserved& stillAsReserved, std::vector<std::int64_t>& rowids) override;

  int addRecord(const RecordBuffer& record, bool reserved);
  // The cached statement of id, prepared from sql() the first time.
  Status prepared(std::uint32_t id, const std::function<std::string()>& sql, sqlite3_stmt*& out);
  const OrderSql& order(int key, Reading reading = Reading::Whole);

  Status readRow(sqlite3_stmt* statement, Row& row) const;
  // The statement's one row, or none.
  Status stepToRow(sqlite3_stmt* statement, std::optional<Row>& row) const;
  Status readKey(sqlite3_stmt* statement, const OrderSql& order, Row& row) const;
  Status runSeek(sqlite3_stmt* statement, const OrderSql& order, int count);
  Status bindKeyValues(sqlite3_stmt* statement, int key, int values, std::span<const char> bytes);
  Status verifyUnchanged();
  Status writeEntry(const TableDef& entryTable, const RecordBuffer& entry) override;

  std::shared_ptr<Connection> connection_;
  std::unordered_map<std::uint32_t, StatementPtr> statements_;
  std::unordered_map<std::string_view, StatementPtr> entryStatements_;  // by entry table name
  std::array<std::vector<std::optional<OrderSql>>, 3> orders_;  // by Reading, then by key
  Reservations reservations_;
  ScreenCall screen_;
  std::vector<char> cleared_;  // a cleared record, under the key values of a key-only read
};

}  // namespace runtime::storage::sqlite
