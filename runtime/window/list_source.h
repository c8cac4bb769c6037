#pragma once
// What a list control shows: the rows of a queue, each row's columns read by the accessors given in
// column order (members or functions of the row). Read only on the procedure's thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <tuple>
#include <utility>

#include "runtime/window/control_value.h"
#include "runtime/window/queue.h"

namespace runtime {

struct ListSource {
  std::function<std::size_t()> count;
  std::function<ControlValue(std::size_t row, std::size_t column)> cell;  // row 1-based, column 0-based
  std::function<std::uint64_t()> version;
  explicit operator bool() const { return static_cast<bool>(count); }
};

template <class Row, class... Columns>
ListSource listOf(const Queue<Row>& queue, Columns... columns) {
  auto accessors = std::make_tuple(columns...);
  return ListSource{[&queue] { return queue.count(); },
                    [&queue, accessors](std::size_t row, std::size_t column) -> ControlValue {
                      const Row* found = queue.get(row);
                      if (!found) return std::string();
                      ControlValue value = std::string();
                      std::size_t index = 0;
                      std::apply(
                          [&](const auto&... accessor) {
                            ((index++ == column ? (value = detail::asValue(std::invoke(accessor, *found)), 0) : 0),
                             ...);
                          },
                          accessors);
                      return value;
                    },
                    [&queue] { return queue.version(); }};
}

}  // namespace runtime
