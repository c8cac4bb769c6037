#pragma once
// One table of a data store as one thread sees it: the record operations every storage driver offers.
// Each operation returns the runtime's error code (runtime/process/last_error.h) and leaves the code with a readable
// Spanish text in the thread's error status; 0 clears it.
//
// Orders: key number 0 is the table's own order (record positions, which is the order records were added);
// key n (1-based) is def().keys[n - 1]. Records with equal key values come in position order.
//
// Sequential reading: a set... operation places the table's sequence in an order at a starting point, then
// next and previous read on from there in either direction. Reads by key value or position (get, getAt) make
// a record current (for put, erase and position) without moving the sequence.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/expressions/expression_conditions.h"
#include "runtime/storage/stored_schema.h"
#include "runtime/values/record_buffer.h"
#include "runtime/values/record_layout.h"

namespace runtime::storage {

// Open modes: the low nibble is the requested access, the high nibble the sharing with other stations.
namespace OpenMode {
constexpr std::uint8_t ReadOnly = 0x00;
constexpr std::uint8_t WriteOnly = 0x01;
constexpr std::uint8_t ReadWrite = 0x02;
constexpr std::uint8_t DenyAll = 0x10;
constexpr std::uint8_t DenyWrite = 0x20;
constexpr std::uint8_t DenyRead = 0x30;
constexpr std::uint8_t DenyNone = 0x40;
constexpr std::uint8_t Default = ReadWrite | DenyNone;
}  // namespace OpenMode

// Where a record stands in an order, as an opaque text of at most kMaxPositionSize bytes. A position of a
// key still finds its place in that key's order after the record was deleted.
using Position = std::string;
constexpr std::size_t kMaxPositionSize = 1024;

// Handle of a saved table state (sequence, current record, read-ahead); 0 is no state.
using StateHandle = std::int32_t;

// What a screen makes of a record that a sequential read comes to.
enum class Screening { Skip, Take, TakeLast };

// A test of the records a sequential read comes to, on a few of their fields, made where the records are
// read: the records it skips are neither read whole nor returned, and a batch read ahead ends with a record
// it takes as the last. So a reader that refuses most records does not pay for them. The test runs when the
// records are read ahead, not when they are returned. A driver that cannot test records early returns them
// all, which only costs time: the reader still judges every record it gets.
//
// Conditions, where there are some, are met by every record the test takes (a field compared with a value, as
// the test compares them): a driver that can may leave out the records that fail one where it reads them, so
// they are not even brought to the test.
struct FieldCondition {
  const FieldDef* field;
  Comparison op;                               // field op value
  std::variant<Decimal, std::string> value;  // a number for a number field, a text for a text field

  bool sameShape(const FieldCondition& other) const { return field == other.field && op == other.op; }
};

// Bounds of the records a screen takes in one key's order: none whose first key values lie before those of low
// (its first lowComponents key fields) or after those of high, compared as the key compares them (0 components:
// no bound on that side). A driver may leave the records outside them out where it reads in that key's order.
struct KeyBounds {
  int key = 0;
  std::vector<char> low;  // record bytes holding the values
  int lowComponents = 0;
  std::vector<char> high;
  int highComponents = 0;

  bool sameShape(const KeyBounds& other) const {
    return key == other.key && lowComponents == other.lowComponents && highComponents == other.highComponents;
  }
};

struct RecordScreen {
  std::vector<const FieldDef*> fields;  // the fields the test needs; the others are cleared in what it sees
  std::function<Screening(const RecordBuffer&)> test;
  std::vector<FieldCondition> conditions = {};
  KeyBounds bounds = {};
};

class Table {
 public:
  virtual ~Table() = default;

  virtual const TableDef& def() const = 0;

  // Opens with an OpenMode value: 2 when the table does not exist, 5 when the access is refused.
  virtual int open(std::uint8_t mode) = 0;
  virtual int close() = 0;
  virtual bool isOpen() const = 0;
  // Opening checks the table as stored against def(): 2 when it is missing, 47 when a field's (or the memo's)
  // column is missing or holds another kind of value, 46 when a key is missing or altered.
  // Creates the table, its missing columns (empty in the records already stored) and its missing keys;
  // existing records and columns are never touched, so a column of another type stays as it is.
  virtual int create() = 0;
  // What is wrong with the table as stored (see stored_schema.h); problems is empty when it is as defined.
  // The code is that of reading the store's schema, not of the problems.
  virtual int verify(std::vector<SchemaProblem>& problems) = 0;
  // Drops and builds again every key of the table (the cure for error 46).
  virtual int buildKeys() = 0;

  // Writes: add a new record (it becomes current), rewrite the current record, delete the current record.
  virtual int add(const RecordBuffer& record) = 0;
  virtual int put(const RecordBuffer& record) = 0;
  virtual int erase() = 0;

  // Auto-numbering's add: the new record holds its number, blank, until the station that added it rewrites
  // it (the user saved it) or deletes it (the user cancelled). A station that ends in between, killed or
  // crashed, leaves it behind: a leftover, which leftovers() finds and which must then be deleted (records
  // may depend on it, which only the caller can tell). A driver that cannot tell leftovers simply adds.
  virtual int reserve(const RecordBuffer& record) { return add(record); }
  // The positions (in the table's own order, key 0) of the leftovers: records reserved by stations that no
  // longer run, still exactly as they were added. A record another running station reserved, and one
  // rewritten since it was reserved, is never among them. Empty on a store this station cannot write.
  virtual int leftovers(std::vector<Position>& positions) {
    positions.clear();
    return 0;
  }

  // The first record (in position order) whose key key equals the key values in record; 33 when none.
  virtual int get(int key, const RecordBuffer& values, RecordBuffer& record) = 0;
  // The record at a position of order key (0: the table's own position).
  virtual int getAt(int key, const Position& position, RecordBuffer& record) = 0;

  // The sequence: from the start of order key, from the key values in record (next reads the first record
  // at or after them, previous the last at or before them), or from a position (inclusive). With a number of
  // components only the leading ones count: next reads the first record whose leading components are at or
  // after them, previous the last at or before them, whatever the later components hold.
  virtual int set(int key) = 0;
  virtual int set(int key, const RecordBuffer& values) = 0;
  virtual int set(int key, const RecordBuffer& values, int components) = 0;
  virtual int setAt(int key, const Position& position) = 0;
  virtual int next(RecordBuffer& record) = 0;
  virtual int previous(RecordBuffer& record) = 0;

  // Position of the current record in order key (0: the table's own); empty when there is none.
  virtual Position position(int key) const = 0;
  virtual int records(std::int64_t& count) = 0;
  // Drops what was read ahead, so the next read sees other stations' latest data.
  virtual int flush() = 0;
  // A driver command string; "Recover=" seconds sets how long later operations wait for other stations' locks.
  virtual int command(std::string_view text) = 0;
  // Arms the change watch: a put of a record that another station changed since it was read fails with 89.
  virtual int watch() = 0;

  virtual StateHandle saveState() = 0;
  virtual int restoreState(StateHandle handle) = 0;
  virtual void freeState(StateHandle handle) = 0;

  // Sequential reads in a key's order that bring only the key's fields (the others cleared) from the key
  // alone, for a reader that decides on them which records to read whole (getAt with position(0)). A record
  // read so is not whole: put refuses it with 33 until it is read whole.
  virtual void setKeyOnly(bool keyOnly) = 0;
  // Puts a test to the records sequential reads come to, in any order, before they are read whole (an
  // empty test ends it). See RecordScreen.
  virtual void setScreen(RecordScreen screen) { (void)screen; }

  // Counts the reads that went to the store: get, getAt, and the sequential reads that did not find their record
  // read ahead. A reader that keeps what it read along with a record (its related record) keeps it as fresh as
  // the record while this count stays.
  virtual std::uint64_t storeReads() const = 0;

  // Records read ahead by sequential reads (0 or 1: one at a time).
  virtual void setReadAhead(int records) = 0;
  virtual int readAhead() const = 0;
  // The records the last read from the store brought, when it was a sequential read: the one next or previous
  // returned last, then those they will return next, whole (bytes of this table's records); empty otherwise. A
  // reader that needs something for each of them (their related records) can ask for it all at once.
  virtual void recordsReadAhead(std::vector<std::span<const char>>& records) const { records.clear(); }

  // Whether lookUpEach answers several look-ups in one request to the store, which pays where each request
  // crosses a network; elsewhere the look-ups are made one by one.
  virtual bool looksUpTogether() const { return false; }
  // For each entry of values (this table's record bytes holding the first `components` values of key), the
  // first record in the key's order (then position order) whose first values are those, compared as the key
  // compares them: found[i] holds it, or is empty where none has them. The current record and the sequence stay
  // as they were. 80 where the driver does not look up together.
  virtual int lookUpEach(int key, int components, const std::vector<std::vector<char>>& values,
                         std::vector<std::optional<RecordBuffer>>& found);
};

}  // namespace runtime::storage
