#pragma once
// The error raised when a value cannot be represented where it is going (a decimal wider than its
// field, a day number outside the calendar, a corrupt packed field). Its text is Spanish, in Windows-1252 like
// all text of the program (convert with toUtf8 at the edges), and meant for the user; values are never wrapped
// or silently cut to make them fit.

#include <stdexcept>
#include <string>

namespace runtime {

class ValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace runtime
