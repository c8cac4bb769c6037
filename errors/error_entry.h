#pragma once
// One row of the message table: an identifier with its message (placeholders included), the box title,
// the level that decides how it is shown, and its category (empty: the manager's default category).

#include <cstdint>
#include <string>

#include "runtime/process/level.h"

namespace errors {

struct ErrorEntry {
  std::uint16_t Id = 0;
  std::string Message;
  std::string Title;
  Level Fatality = Level::Benign;
  std::string Category;

  friend bool operator==(const ErrorEntry&, const ErrorEntry&) = default;
};

}  // namespace errors
