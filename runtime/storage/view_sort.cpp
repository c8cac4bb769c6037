/*
 * Sorts and searches the rows a view gathered with add. sort orders them by ViewOrder::compare and
 * stores the write count it was built at, which builtAt checks. lowerBound and upperBound then
 * binary-search that order, while find scans every row by position.
 */
#include "runtime/storage/view_sort.h"

#include <algorithm>

namespace runtime::storage {

void ViewSort::sort(const ViewOrder& order, std::uint64_t changeCount) {
  // The stable sort keeps the order add gave to rows whose values compare equal.
  std::stable_sort(rows_.begin(), rows_.end(),
                   [&order](const Row& a, const Row& b) { return order.compare(a.values, b.values) < 0; });
  built_ = true;
  changeCount_ = changeCount;
}

std::optional<std::ptrdiff_t> ViewSort::find(const Position& position) const {
  const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const Row& row) { return row.position == position; });
  if (found == rows_.end()) return std::nullopt;
  return found - rows_.begin();
}

// partition_point is only right on rows sorted by this same order. compare looks only at as many
// components as both lists have, so a one-value list bounds every row that shares that leading
// value.
std::ptrdiff_t ViewSort::lowerBound(const ViewOrder& order, const std::vector<ViewValue>& values) const {
  return std::partition_point(rows_.begin(), rows_.end(),
                              [&](const Row& row) { return order.compare(row.values, values) < 0; }) -
         rows_.begin();
}

std::ptrdiff_t ViewSort::upperBound(const ViewOrder& order, const std::vector<ViewValue>& values) const {
  return std::partition_point(rows_.begin(), rows_.end(),
                              [&](const Row& row) { return order.compare(row.values, values) <= 0; }) -
         rows_.begin();
}

}  // namespace runtime::storage
