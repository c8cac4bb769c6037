#pragma once
// An in-memory list of rows (a queue) that the program fills and a list control shows. Positions are
// 1-based, as list choices are; a position outside the list finds nothing instead of failing.
// Every change moves version(), so a list control showing the queue knows when to redraw.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace runtime {

template <class Row>
class Queue {
 public:
  std::size_t count() const { return rows_.size(); }
  std::uint64_t version() const { return version_; }

  void add(Row row) {
    rows_.push_back(std::move(row));
    ++version_;
  }
  // Inserts before the given position; a position past the end appends.
  void add(Row row, std::size_t position) {
    const std::size_t index = std::clamp<std::size_t>(position, 1, rows_.size() + 1) - 1;
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(index), std::move(row));
    ++version_;
  }
  // Adds in key order, after the rows with an equal key; returns the new row's position.
  template <class Less>
  std::size_t addSorted(Row row, Less less) {
    const auto at = std::upper_bound(rows_.begin(), rows_.end(), row, less);
    const std::size_t position = static_cast<std::size_t>(at - rows_.begin()) + 1;
    rows_.insert(at, std::move(row));
    ++version_;
    return position;
  }

  const Row* get(std::size_t position) const { return valid(position) ? &rows_[position - 1] : nullptr; }
  bool put(std::size_t position, Row row) {
    if (!valid(position)) return false;
    rows_[position - 1] = std::move(row);
    ++version_;
    return true;
  }
  bool remove(std::size_t position) {
    if (!valid(position)) return false;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(position - 1));
    ++version_;
    return true;
  }
  // Position of the first row that matches, 0 when none does.
  template <class Match>
  std::size_t find(Match match) const {
    const auto at = std::find_if(rows_.begin(), rows_.end(), match);
    return at == rows_.end() ? 0 : static_cast<std::size_t>(at - rows_.begin()) + 1;
  }
  // Stable: rows with equal keys keep their order.
  template <class Less>
  void sort(Less less) {
    std::stable_sort(rows_.begin(), rows_.end(), less);
    ++version_;
  }
  void free() {
    rows_.clear();
    ++version_;
  }

  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }

 private:
  bool valid(std::size_t position) const { return position >= 1 && position <= rows_.size(); }
  std::vector<Row> rows_;
  std::uint64_t version_ = 0;
};

}  // namespace runtime
