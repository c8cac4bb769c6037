#pragma once
// Where the error manager writes the line of each shown error when its LogErrors is set. Every call
// answers Level::Benign, or Level::Notify on failure with the reason in the runtime's last error.

#include <string_view>

#include "runtime/process/level.h"

namespace errors {

class ErrorLogInterface {
 public:
  virtual ~ErrorLogInterface() = default;
  // force closes (or opens) whatever the count of outstanding opens says.
  virtual Level Close(bool force) = 0;
  virtual Level Open(bool force) = 0;
  // Appends one line; the log must be open.
  virtual Level Take(std::string_view text) = 0;
};

}  // namespace errors
