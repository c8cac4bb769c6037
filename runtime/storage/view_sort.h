#pragma once
// The rows of a view in an order no key gives: the order values and position of every row of the primary
// table, sorted by the view (rows with equal values stay in the order they were added), with the thread's
// count of writes at the time, so that the view knows when to sort again.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/storage/table.h"
#include "runtime/storage/view_order.h"

namespace runtime::storage {

class ViewSort {
 public:
  void clear() { rows_.clear(); }
  void add(std::vector<ViewValue> values, Position position) {
    rows_.push_back({std::move(values), std::move(position)});
  }
  void sort(const ViewOrder& order, std::uint64_t changeCount);

  bool builtAt(std::uint64_t changeCount) const { return built_ && changeCount_ == changeCount; }
  void discard() { built_ = false; }

  std::ptrdiff_t size() const { return static_cast<std::ptrdiff_t>(rows_.size()); }
  const Position& position(std::ptrdiff_t index) const { return rows_[static_cast<std::size_t>(index)].position; }
  const std::vector<ViewValue>& values(std::ptrdiff_t index) const {
    return rows_[static_cast<std::size_t>(index)].values;
  }
  std::optional<std::ptrdiff_t> find(const Position& position) const;
  // The first row whose leading values are at or after values; the first one after them.
  std::ptrdiff_t lowerBound(const ViewOrder& order, const std::vector<ViewValue>& values) const;
  std::ptrdiff_t upperBound(const ViewOrder& order, const std::vector<ViewValue>& values) const;

 private:
  struct Row {
    std::vector<ViewValue> values;
    Position position;
  };
  std::vector<Row> rows_;
  bool built_ = false;
  std::uint64_t changeCount_ = 0;
};

}  // namespace runtime::storage
