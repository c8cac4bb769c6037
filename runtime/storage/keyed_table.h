#pragma once
// What the table of every SQL store does the same way, whatever the store: the open modes and the schema check
// of an open, the checks of each operation, positions, the sequence (where it stands and how it reads on), the
// records read ahead and when they are stale, the current record, saved states and driver commands. A driver
// derives from it and supplies the store's side: connecting, reading the stored schema, looking records up,
// fetching a batch of records in an order from the sequence's point, and the writes.
//
// Records are rows with a row id (their position in the table's own order) and, where the store has one, a row
// version. A position is one byte for the key, the row id in eight bytes (least significant first), then the
// key's values as the record holds them, so that it still finds its place after the record was deleted.
//
// Tables open only shared (modes 40h and 42h, or 0 and 2); an exclusive sharing mode is refused with 80. The
// change watch is always armed, since an unwatched put would silently overwrite another station's change:
// watch() only confirms that the table is open. Driver commands are "Recover=" seconds and "QuickScan=on|off"
// (reads never lock records in these stores, so QuickScan changes nothing); anything else is 80.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/storage/change_journal.h"
#include "runtime/storage/read_order.h"
#include "runtime/storage/status.h"
#include "runtime/storage/table.h"

namespace runtime::storage {

// Whether a record reserved by a station that ended is still exactly as it was added (then it is a leftover).
using StillAsReserved = std::function<Status(std::int64_t rowid, const std::vector<char>& bytes,
                                             const std::string& memo, bool& same)>;

class KeyedTable : public Table {
 public:
  const TableDef& def() const final { return def_; }
  int open(std::uint8_t mode) final;
  int close() final;
  bool isOpen() const final { return open_; }
  int verify(std::vector<SchemaProblem>& problems) final;
  int leftovers(std::vector<Position>& positions) final;
  int get(int key, const RecordBuffer& values, RecordBuffer& record) final;
  int getAt(int key, const Position& position, RecordBuffer& record) final;
  int set(int key) final;
  int set(int key, const RecordBuffer& values) final;
  int set(int key, const RecordBuffer& values, int components) final;
  int setAt(int key, const Position& position) final;
  int next(RecordBuffer& record) final;
  int previous(RecordBuffer& record) final;
  Position position(int key) const final;
  int flush() final;
  int command(std::string_view text) final;
  int watch() final;
  StateHandle saveState() final;
  int restoreState(StateHandle handle) final;
  void freeState(StateHandle handle) final;
  void setKeyOnly(bool keyOnly) final;
  void setReadAhead(int records) final;
  int readAhead() const final { return readAhead_; }
  std::uint64_t storeReads() const final { return storeReads_; }
  void recordsReadAhead(std::vector<std::span<const char>>& records) const final;
  int lookUpEach(int key, int components, const std::vector<std::vector<char>>& values,
                 std::vector<std::optional<RecordBuffer>>& found) final;

 protected:
  struct Row {
    std::int64_t rowid = 0;
    std::string version;  // the store's row version, where it has one
    std::vector<char> bytes;
    std::string memo;
    bool keyOnly = false;  // only some fields were read (the key's, or a screen's)
  };
  // Where the sequence stands: at the start of an order, or at key values (and a row id) in it.
  struct Cursor {
    int key = 0;
    bool atStart = true;
    std::vector<char> values;  // record bytes holding the key values
    std::optional<std::int64_t> rowid;
    bool inclusive = true;
    int components = 0;  // leading key values that count before the first read (0: all)

    RowIdBound bound() const {
      return !rowid ? RowIdBound::None : (inclusive ? RowIdBound::Inclusive : RowIdBound::Exclusive);
    }
  };

  explicit KeyedTable(const TableDef& def);
  // Drivers call it from their destructor (it calls back into the driver).
  void release();

  // The store's side.
  virtual Status connect(bool writable) = 0;
  virtual bool storeWritable() const = 0;
  // Changes whenever this station's connection writes: what was read ahead before is stale then.
  virtual std::uint64_t writeGeneration() const = 0;
  virtual void setLockWait(int seconds) = 0;
  virtual Status readStored(StoredTable& stored) = 0;
  virtual void opened() {}
  virtual void released() {}
  virtual bool screening() const = 0;
  virtual Status selectByRowId(std::int64_t rowid, std::optional<Row>& row) = 0;
  // The first record in position order whose key values are those of values.
  virtual Status lookUp(int key, const std::vector<char>& values, std::optional<Row>& row) = 0;
  // Where the driver looks up together (looksUpTogether): for each of values, the first record in the key's
  // order whose first `components` values are those; rows[i] empty where none.
  virtual Status lookUpMany(int key, int components, const std::vector<std::vector<char>>& values,
                            std::vector<std::optional<Row>>& rows);
  // Reads up to count records in the cursor's order from its point on, each into aheadSlot(); a screened
  // fetch that found no more records says so with noteScreenedEnd.
  virtual Status fetch(Direction direction, int count) = 0;
  virtual Status leftoverRowIds(const StillAsReserved& stillAsReserved, std::vector<std::int64_t>& rowids) = 0;

  // For the driver.
  Status usable() const;
  Status writableTable() const;
  Status ownRecord(const RecordBuffer& record) const;
  // The checks of a put of record over the current record, and of an erase of it.
  Status rewritable(const RecordBuffer& record) const;
  Status erasable() const;
  // The current record was changed (or deleted) by another station since it was read.
  Status changedByOther(bool deleted) const;
  // Stores one entry of the change journal (a record of its entry table) in the write's transaction, through
  // the driver's own connection.
  virtual Status writeEntry(const TableDef& entryTable, const RecordBuffer& entry) = 0;
  // The journal's entries of a write, inside its write scope (journal may be null: nothing to do). A record
  // reserved blank for its number is not an addition yet: the rewrite that first fills it is (wasReserved),
  // and a reservation erased unfilled leaves nothing. An erase tells of the record as stored.
  Status journalAdded(const ChangeJournal* journal, bool reserved, const RecordBuffer& record);
  Status journalRewritten(const ChangeJournal* journal, bool wasReserved, const RecordBuffer& record);
  Status journalErased(const ChangeJournal* journal, bool wasReserved, const std::optional<Row>& stored);
  // The text of a write that would duplicate a unique key.
  Status explainDuplicate(Status status) const;
  Status explainRebuildDuplicate(Status status, int key) const;
  Status checkSchema();
  Reading reading(int key) const;
  const Cursor& cursor() const { return cursor_; }
  const std::optional<Row>& current() const { return current_; }
  void makeCurrent(const Row& row, RecordBuffer* record);
  void forgetCurrent() { current_.reset(); }
  void dropReadAhead();
  Row& aheadSlot();
  std::size_t aheadCount() const { return aheadCount_; }
  void noteScreenedEnd(bool ended) { aheadEnd_ = ended; }
  void countStoreRead() { ++storeReads_; }
  bool readOnly() const { return readOnly_; }

  const TableDef& def_;

 private:
  struct State {
    Cursor cursor;
    std::optional<Row> current;
    int readAhead = 0;
  };

  Status validKey(int key, bool tableOrder) const;
  Status storedProblems(std::vector<SchemaProblem>& problems);
  Status decodePosition(int key, const Position& position, std::int64_t& rowid, std::vector<char>* values) const;
  static Position tablePosition(std::int64_t rowid);
  int read(Direction direction, RecordBuffer& record);
  int placeSequence(Cursor cursor);

  bool open_ = false;
  bool readOnly_ = false;
  bool keyOnly_ = false;

  Cursor cursor_;
  std::optional<Row> current_;
  int readAhead_ = 0;
  std::vector<Row> ahead_;  // slots kept from batch to batch, so their buffers are reused
  std::size_t aheadCount_ = 0;
  std::size_t aheadNext_ = 0;
  Direction aheadDirection_ = Direction::Forward;
  // A screened read ahead found no more records: reading on in its direction ends there until it is dropped,
  // instead of screening every refused record up to the end again.
  bool aheadEnd_ = false;
  std::uint64_t aheadGeneration_ = 0;
  std::uint64_t aheadRead_ = 0;  // the store read that brought what is read ahead

  std::uint64_t storeReads_ = 0;
  std::map<StateHandle, State> states_;
  StateHandle lastState_ = 0;
};

}  // namespace runtime::storage
