#pragma once
// A related table of a view: for each row of the primary table it finds the matching related record by the
// linking fields (primary -> related, the leading components of the related table's key, in order) and
// leaves it in the calling thread's record buffer of the related table, or clears that buffer when none
// matches. When the linking fields fill only part of the key, the first matching record (in key order) is
// the one joined. The record found is kept for the next row with the same linking values until forget().

#include <memory>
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
  // The next join reads the store again.
  void forget() { kept_ = false; }

 private:
  bool matches(const RecordBuffer& found) const;
  int read(RecordBuffer& target);

  ViewJoinDef def_;
  NameBinding::BufferSource buffers_;
  std::unique_ptr<Table> table_;
  RecordBuffer values_;
  bool kept_ = false;
  std::vector<char> keptValues_;  // the linking values of the record kept
  RecordBuffer keptRecord_;       // the record joined for them (cleared when none matched)
};

}  // namespace runtime::storage
