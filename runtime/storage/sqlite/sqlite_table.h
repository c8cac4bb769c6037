#pragma once
// A table of the SQLite store on one thread (see runtime/storage/table.h for the operations). It reads in
// key order through keyset seeks, keeps what it read ahead only while its connection has not written since,
// and always watches the current record: a put checks, inside its write transaction, that the stored record
// is still the one this table read or wrote, and fails with 89 otherwise.
//
// The change watch is always armed, since an unwatched put would silently overwrite another station's change;
// watch() only confirms that the table is open. Tables open only shared (modes 40h and 42h, or 0 and 2); an
// exclusive sharing mode is refused with 80. Driver commands are "Recover=" seconds and "QuickScan=on|off"
// (reads never lock records here, so QuickScan changes nothing); anything else is 80.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/storage/sqlite/connection.h"
#include "runtime/storage/sqlite/order_sql.h"
#include "runtime/storage/sqlite/reservations.h"
#include "runtime/storage/sqlite/screen_function.h"
#include "runtime/storage/table.h"

namespace runtime::storage::sqlite {

class SqliteTable final : public Table {
 public:
  SqliteTable(std::shared_ptr<Connection> connection, const TableDef& def);
  ~SqliteTable() override;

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
    std::vector<char> bytes;
    std::string memo;
    bool keyOnly = false;  // only the key's fields were read
  };
  // Where the sequence stands: at the start of an order, or at key values (and a row id) in it.
  struct Cursor {
    int key = 0;
    bool atStart = true;
    std::vector<char> values;  // record bytes holding the key values
    std::optional<std::int64_t> rowid;
    bool inclusive = true;
    int components = 0;  // leading key values that count before the first read (0: all)
  };
  struct State {
    Cursor cursor;
    std::optional<Row> current;
    int readAhead = 0;
  };

  void release();
  int addRecord(const RecordBuffer& record, bool reserved);
  static Position tablePosition(std::int64_t rowid);
  Status usable() const;
  Status writableTable() const;
  Status ownRecord(const RecordBuffer& record) const;
  Status validKey(int key, bool tableOrder) const;
  Status checkSchema();
  Status storedProblems(std::vector<SchemaProblem>& problems);
  // The cached statement of id, prepared from sql() the first time.
  Status prepared(std::uint32_t id, const std::function<std::string()>& sql, sqlite3_stmt*& out);
  const OrderSql& order(int key, Reading reading = Reading::Whole);
  Reading reading(int key) const {
    return screen_.active() ? Reading::Screened : (keyOnly_ && key > 0 ? Reading::KeyOnly : Reading::Whole);
  }

  Status readRow(sqlite3_stmt* statement, Row& row) const;
  Status readKey(sqlite3_stmt* statement, const OrderSql& order, Row& row) const;
  Status selectByRowId(std::int64_t rowid, std::optional<Row>& row);
  Status runSeek(sqlite3_stmt* statement, const OrderSql& order, int count);
  Status bindKeyValues(sqlite3_stmt* statement, int key, int values, std::span<const char> bytes);
  Status fetch(Direction direction, int count);
  void noteScreenedEnd(Reading reading, int count);
  int read(Direction direction, RecordBuffer& record);
  void makeCurrent(const Row& row, RecordBuffer* record);
  void dropReadAhead();
  Status decodePosition(int key, const Position& position, std::int64_t& rowid, std::vector<char>* values) const;
  Status verifyUnchanged();

  std::shared_ptr<Connection> connection_;
  const TableDef& def_;
  bool open_ = false;
  bool readOnly_ = false;
  std::unordered_map<std::uint32_t, StatementPtr> statements_;
  std::array<std::vector<std::optional<OrderSql>>, 3> orders_;  // by Reading, then by key
  bool keyOnly_ = false;
  Reservations reservations_;
  ScreenCall screen_;
  std::vector<char> cleared_;  // a cleared record, under the key values of a key-only read

  Cursor cursor_;
  std::optional<Row> current_;
  int readAhead_ = 0;
  std::vector<Row> ahead_;
  std::size_t aheadCount_ = 0;
  std::size_t aheadNext_ = 0;
  Direction aheadDirection_ = Direction::Forward;
  // A screened read ahead found no more records: reading on in its direction ends there until it is dropped,
  // instead of screening every refused record up to the end again.
  bool aheadEnd_ = false;
  std::uint64_t aheadGeneration_ = 0;

  std::uint64_t storeReads_ = 0;
  std::map<StateHandle, State> states_;
  StateHandle lastState_ = 0;
};

}  // namespace runtime::storage::sqlite
