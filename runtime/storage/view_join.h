#pragma once
// A related table of a view: for each row of the primary table it finds the matching related record by the
// linking fields (primary -> related, the leading components of the related table's key, in order) and
// leaves it in the calling thread's record buffer of the related table, or clears that buffer when none
// matches. When the linking fields fill only part of the key, the first matching record (in key order) is
// the one joined. The record found is kept for the next row with the same linking values until forget().

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "runtime/expressions/expression_bindings.h"
#include "runtime/storage/session.h"
#include "runtime/storage/table.h"
#include "runtime/values/record_buffer.h"
#include "runtime/values/record_layout.h"

namespace runtime::storage {

struct ViewLink {
  const FieldDef* primary = nullptr;
  const FieldDef* related = nullptr;
};

struct ViewJoinDef {
  const TableDef* table = nullptr;
  int key = 1;  // 1-based key of the related table
  std::vector<ViewLink> links;
};

class ViewJoin {
 public:
  ViewJoin(Session& session, ViewJoinDef def, NameBinding::BufferSource buffers);

  const TableDef& table() const { return *def_.table; }
  // 80 when the links do not fill the leading components of the key with fields of the same kind.
  int check(const TableDef& primary) const;
  int open();
  int close();
  // Joins the related record of the primary record (the thread's buffer of the primary table): 0 also when
  // none matches (the buffer is then cleared); another code when the read failed.
  int join(const RecordBuffer& primary);
  // Where the related table looks up together: the related records of all these records of the primary table
  // (their bytes), read in one request to the store and kept until forget(), for join() to take from.
  int prefetch(const TableDef& primary, const std::vector<std::span<const char>>& records);
  bool prefetches() const { return table_->looksUpTogether(); }
  // The next join reads the store again.
  void forget() {
    kept_ = false;
    fetched_.clear();
  }

 private:
  bool matches(const RecordBuffer& found) const;
  void linkValues(const RecordBuffer& primary);
  int read(RecordBuffer& target);

  ViewJoinDef def_;
  NameBinding::BufferSource buffers_;
  std::unique_ptr<Table> table_;
  RecordBuffer values_;
  bool kept_ = false;
  std::vector<char> keptValues_;  // the linking values of the record kept
  RecordBuffer keptRecord_;       // the record joined for them (cleared when none matched)
  // What prefetch read: the related record of each set of linking values (empty when none has them).
  std::map<std::vector<char>, std::optional<RecordBuffer>> fetched_;
};

}  // namespace runtime::storage
