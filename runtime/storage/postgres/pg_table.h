#pragma once
// A table of a PostgreSQL database on one thread (see runtime/storage/table.h for the operations), with the
// SQLite store's semantics: it reads in key order through one query per page (pg_order.h), keeps what it read
// ahead only while its connection has not written since, and always watches the current record: a put rewrites
// the record only while its row version is still the one this table read or wrote, inside the write's
// transaction, and fails with 89 otherwise. A screened read brings only the key's and the screen's columns,
// judges them here, and reads whole only the records the screen takes. Open modes, driver commands and
// positions are those of the SQLite store.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/storage/postgres/pg_connection.h"
#include "runtime/storage/postgres/pg_order.h"
#include "runtime/storage/postgres/pg_stations.h"
#include "runtime/storage/table.h"

namespace runtime::storage::postgres {

class PostgresTable final : public Table {
 public:
  PostgresTable(std::shared_ptr<Connection> connection, const TableDef& def);
  ~PostgresTable() override;

  const TableDef& def() const override { return def_; }
  int open(std::uint8_t mode) override;
  int close() override;
  bool isOpen() const override { return open_; }
  int create() override;
  int buildKeys() override;
  int verify(std::vector<SchemaProblem>& problems) override;
  int add(const RecordBuffer& record) override;
  int put(const RecordBuffer& record) override;
  int erase() override;
  int reserve(const RecordBuffer& record) override;
  int leftovers(std::vector<Position>& positions) override;
  int get(int key, const RecordBuffer& values, RecordBuffer& record) override;
  int getAt(int key, const Position& position, RecordBuffer& record) override;
  int set(int key) override;
  int set(int key, const RecordBuffer& values) override;
  int set(int key, const RecordBuffer& values, int components) override;
  int setAt(int key, const Position& position) override;
  int next(RecordBuffer& record) override;
  int previous(RecordBuffer& record) override;
  Position position(int key) const override;
  int records(std::int64_t& count) override;
  int flush() override;
  int command(std::string_view text) override;
  int watch() override;
  StateHandle saveState() override;
  int restoreState(StateHandle handle) override;
  void freeState(StateHandle handle) override;
  void setKeyOnly(bool keyOnly) override;
  void setScreen(RecordScreen screen) override;
  void setReadAhead(int records) override;
  int readAhead() const override { return readAhead_; }
  std::uint64_t storeReads() const override { return storeReads_; }

  bool usesConnection(const Connection& connection) const { return connection_.get() == &connection; }

 private:
  struct Row {
    std::int64_t rowid = 0;
    std::string version;  // xmin
    std::vector<char> bytes;
    std::string memo;
    bool keyOnly = false;
  };
  struct Cursor {
    int key = 0;
    bool atStart = true;
    std::vector<char> values;
    std::optional<std::int64_t> rowid;
    bool inclusive = true;
    int components = 0;
  };
  struct State {
    Cursor cursor;
    std::optional<Row> current;
    int readAhead = 0;
  };

  void release();
  int addRecord(const RecordBuffer& record, bool reserved);
  Status usable() const;
  Status writableTable() const;
  Status ownRecord(const RecordBuffer& record) const;
  Status validKey(int key, bool tableOrder) const;
  Status checkSchema();
  Status storedProblems(std::vector<SchemaProblem>& problems);
  Status run(const std::string& id, const std::function<std::string()>& sql, const Params& params, Result& result);
  const OrderSql& order(int key, Reading reading);
  Reading reading(int key) const;

  Status readRow(const PGresult* result, int row, Row& out) const;
  Status readNarrow(const PGresult* result, int row, const OrderSql& order, Row& out) const;
  Status selectByRowId(std::int64_t rowid, std::optional<Row>& row);
  Status fetch(Direction direction, int count);
  Status seek(const Cursor& cursor, Direction direction, int count, Reading reading, Result& result);
  Status fetchScreened(Direction direction, int count);
  Status completeRows(std::vector<Row>& rows);
  int read(Direction direction, RecordBuffer& record);
  void makeCurrent(const Row& row, RecordBuffer* record);
  void dropReadAhead();
  Status decodePosition(int key, const Position& position, std::int64_t& rowid, std::vector<char>* values) const;
  Params keyParams(int key, const std::vector<char>& values, std::optional<std::int64_t> rowid, int count) const;

  std::shared_ptr<Connection> connection_;
  const TableDef& def_;
  bool open_ = false;
  bool readOnly_ = false;
  std::uint64_t epoch_ = 0;
  std::unordered_map<std::string, std::string> statements_;  // id -> prepared statement's name
  std::map<std::pair<int, int>, OrderSql> orders_;           // (reading, key)
  bool keyOnly_ = false;
  Reservations reservations_;
  RecordScreen screen_;
  RecordBuffer screened_;  // what a screen sees of a record

  Cursor cursor_;
  std::optional<Row> current_;
  int readAhead_ = 0;
  std::vector<Row> ahead_;
  std::size_t aheadNext_ = 0;
  Direction aheadDirection_ = Direction::Forward;
  bool aheadEnd_ = false;
  std::uint64_t aheadGeneration_ = 0;

  std::uint64_t storeReads_ = 0;
  std::map<StateHandle, State> states_;
  StateHandle lastState_ = 0;
};

}  // namespace runtime::storage::postgres
