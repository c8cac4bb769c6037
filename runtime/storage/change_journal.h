#pragma once
// The journal of the changes made to a store's records: for each record added, rewritten or erased through a
// table, the tables write the journal's entries for it in the change's own transaction (the thread's, or the
// one a write outside a transaction runs in). So a change rolled back leaves no entry and a change committed
// always has its entries; an entry that cannot be written fails the change, which is then undone.
//
// A record reserved blank for its number (Table::reserve) is not an addition yet: the rewrite that first fills
// it is journaled as the addition, and a reservation erased unfilled leaves nothing.
//
// What an entry holds and which tables are journaled is the journal's business (it knows the dictionary); the
// storage layer only hands it each change and stores the entries it makes, as records of its entry table. The
// entry table's own records are never journaled. One journal serves the whole process; a thread can leave its
// writes out of it for a scope (a whole store copied or restored is not a change of its records).

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/values/record_buffer.h"
#include "runtime/values/record_layout.h"

namespace runtime::storage {

enum class ChangeKind : std::uint8_t { Added, Rewritten, Erased };

// One change of a record: its table, what happened, and the record before (rewritten, erased) and after
// (added, rewritten) as bytes of the table's layout and its memo.
struct RecordChange {
  const TableDef& table;
  ChangeKind kind;
  std::span<const char> before;
  std::string_view beforeMemo;
  std::span<const char> after;
  std::string_view afterMemo;
};

class ChangeJournal {
 public:
  virtual ~ChangeJournal() = default;
  // The table the entries are records of.
  virtual const TableDef& entryTable() const = 0;
  // Whether the changes of table are journaled.
  virtual bool covers(const TableDef& table) const = 0;
  // Appends to entries the records (of entryTable()) that tell of change.
  virtual void entriesOf(const RecordChange& change, std::vector<RecordBuffer>& entries) const = 0;
};

// The journal every table of the process writes to; none (nullptr) by default. Set it before stores are used.
void setChangeJournal(std::shared_ptr<const ChangeJournal> journal);
std::shared_ptr<const ChangeJournal> changeJournal();

// While one lives, the writes of its thread are not journaled.
class UnjournaledWrites {
 public:
  UnjournaledWrites();
  ~UnjournaledWrites();
  UnjournaledWrites(const UnjournaledWrites&) = delete;
  UnjournaledWrites& operator=(const UnjournaledWrites&) = delete;
};

// The journal the thread's changes of table go to: none when the process has none, when it does not cover the
// table or the table is its entry table, or while the thread's writes are unjournaled.
std::shared_ptr<const ChangeJournal> journalOf(const TableDef& table);

}  // namespace runtime::storage
