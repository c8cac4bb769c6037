#pragma once
// The error raised when a report cannot be produced or shown: a bar code that cannot be encoded or does not fit,
// a page file that cannot be written or read back, an output file that cannot be created. Its text is Spanish
// in Windows-1252, meant for the user, and names what failed.

#include <stdexcept>

namespace runtime::report {

class ReportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace runtime::report
