#pragma once
// The queries that read a table in one order (a key, or key 0: the record positions) from a point onwards, on
// PostgreSQL. Reading on from (v1..vn, rowid) is split into one range per level, as on SQLite, so that each
// is an index range scan that does not walk equal values:
//   level n:    c1 = v1 AND .. AND cn = vn AND rowid > r   ORDER BY rowid
//   level j<n:  c1 = v1 AND .. AND cj = vj AND c(j+1) > v(j+1)   ORDER BY c(j+1) .. cn, rowid
// but the levels are branches of one UNION ALL under one LIMIT, so that a page of records costs one round trip
// to the server; the server runs the branches in order and stops when the page is full. Descending components
// and backward reads turn the comparisons and the order round. The queries of an optional key carry the
// index's condition, so the server reads them through its partial index.
//
// A key whose index holds its components and the row id all in one direction (not unique, nothing descending)
// is read on with one comparison of rows instead, (c1, .., cn, rowid) > (v1, .., vn, r), which the server
// takes as where its index scan starts: the same records in the same order, and no level of equal values for
// the planner to read through the table's own order with a filter (which it prefers where the values are few).
//
// Parameters: $1..$n the component values, $(n+1) the row id, $(n+2) the number of records, then the values of
// the screen's conditions, then the values of its bounds in the key's order (where it reads that key); every one is
// sent. The screen's conditions leave out, where the rows are read, the
// records the screen would refuse.

#include <span>
#include <string>
#include <vector>

#include "runtime/storage/read_order.h"
#include "runtime/storage/table.h"
#include "runtime/values/record_layout.h"

namespace runtime::storage::postgres {

// A key-only or screened query brings the row id, the row version and only some fields (the key's, or the
// key's and the screen's), which the reader completes by row id for the records it wants whole.

class OrderSql {
 public:
  // A screened order selects the key's fields and then screenFields, and leaves out the records that fail one of
  // the conditions (only their fields and comparisons count here; their values are parameters).
  OrderSql(const TableDef& table, int key, Reading reading = Reading::Whole,
           const std::vector<const FieldDef*>& screenFields = {}, const std::vector<FieldCondition>& conditions = {},
           const KeyBounds& bounds = {});
  // The key fields whose values bound a screened query (after the conditions' values): the low bound's, then the
  // high bound's.
  int lowBound() const { return lowBound_; }
  int highBound() const { return highBound_; }

  int components() const { return static_cast<int>(components_.size()); }
  Reading reading() const { return reading_; }
  // The fields a narrow query selects after the row id and version, in column order.
  const std::vector<const FieldDef*>& narrowFields() const { return fields_; }
  int rowIdParameter() const { return components() + 1; }
  int limitParameter() const { return components() + 2; }
  // The number of parameters of a query (unused ones are sent empty).
  int parameters() const { return components() + 2; }

  // Its first parameter, $1, is the number of records; the screen's conditions' values follow.
  std::string fromStart(Direction direction) const;
  // Every record whose values are all equal to the key values, in position order.
  std::string equalTo(Direction direction) const;
  // From level first down to level 0; the first branch is bounded by the row id when first == components(),
  // or is every record with the first `first` values when prefix.
  std::string fromLevels(Direction direction, int first, RowIdBound bound, bool prefix) const;
  // For each set of the first `components` values ($1..$components: arrays of texts, one element a set), the
  // first record in the key's order (then position order) that has them, its columns followed by the set's
  // number (1-based); a set that no record has brings no row.
  std::string firstOfEach(int components) const;

 private:
  std::string head() const;
  std::string where(const std::vector<std::string>& conditions, int firstScreenParameter) const;
  std::string screenConditions(int first) const;
  std::vector<std::string> equalTo(int level) const;
  std::string orderBy(Direction direction, int firstComponent) const;
  std::string branch(Direction direction, int level, RowIdBound bound, bool prefix) const;
  std::string range(Direction direction, int first, RowIdBound bound, bool prefix) const;
  std::string limit() const;

  const TableDef& table_;
  int key_;
  Reading reading_;
  std::vector<const FieldDef*> fields_;
  std::vector<std::pair<const FieldDef*, Comparison>> conditions_;
  std::span<const KeyComponent> components_;
  bool noCase_ = true;
  bool unique_ = false;
  bool oneRange_ = false;  // read on with a comparison of rows (see above)
  std::string keyCondition_;
  int lowBound_ = 0;
  int highBound_ = 0;
};

}  // namespace runtime::storage::postgres
