#pragma once
// The queries that read a table in one order (a key, or key 0: the record positions) from a point onwards.
// Reading on from (v1..vn, rowid) is split into one range seek per level instead of a single row-value
// comparison, which SQLite would seek on the first component alone and then walk every equal value:
//   level n:    c1 = v1 AND .. AND cn = vn AND rowid > r   ORDER BY rowid
//   level j<n:  c1 = v1 AND .. AND cj = vj AND c(j+1) > v(j+1)   ORDER BY c(j+1) .. cn, rowid
// run from level n down to 0 until enough records were read. Descending components and backward reads
// turn the comparisons and the order round. Every query names the key's index, so its order is the index's;
// the queries of an optional key also carry the index's condition, so they read only the rows it holds.
//
// Parameters: ?1..?n the component values, ?(n+1) the row id, ?(n+2) the number of records, ?(n+3) the screen
// of a screened query.

#include <string>
#include <vector>

#include "runtime/storage/read_order.h"
#include "runtime/values/record_layout.h"

namespace runtime::storage::sqlite {

// A screened query brings whole records that the screen function (screen_function.h) lets through, asked on the
// screen's fields.

class OrderSql {
 public:
  OrderSql(const TableDef& table, int key, Reading reading = Reading::Whole,
           std::vector<const FieldDef*> screenFields = {});

  int components() const { return static_cast<int>(components_.size()); }
  Reading reading() const { return reading_; }
  // The fields a key-only query selects after the row id, in column order.
  std::span<const KeyComponent> keyColumns() const { return components_; }
  int rowIdParameter() const { return components() + 1; }
  int limitParameter() const { return components() + 2; }
  int screenParameter() const { return components() + 3; }

  std::string fromStart(Direction direction) const;
  // level == components(): equal on every component, bounded by the row id (RowIdBound::None: every
  // record with those values); level < components(): equal on the first level components, beyond the next.
  std::string fromLevel(Direction direction, int level, RowIdBound bound) const;
  // Every record whose first level components are equal to the values, whatever the later ones hold.
  std::string withPrefix(Direction direction, int level) const;

 private:
  std::string head() const;
  // " WHERE " and the conditions joined by AND, after the optional key's own; empty when there are none.
  std::string where(const std::vector<std::string>& conditions) const;
  // "c1 = ?1" .. "c(level) = ?level".
  std::vector<std::string> equalTo(int level) const;
  std::string orderBy(Direction direction, int firstComponent) const;

  const TableDef& table_;
  int key_;
  Reading reading_;
  std::vector<const FieldDef*> screenFields_;
  std::span<const KeyComponent> components_;
  bool noCase_ = true;
  std::string keyCondition_;
};

}  // namespace runtime::storage::sqlite
