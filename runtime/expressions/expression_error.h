#pragma once
// Why an expression text could not be compiled or evaluated: a Spanish message (Windows-1252) and the
// 1-based column of the text where the fault lies, so that the user can find it.

#include <string>

namespace runtime {

struct ExpressionError {
  std::string message;
  int column = 1;

  // "message (columna N)", the form shown to the user.
  std::string text() const { return message + " (columna " + std::to_string(column) + ")"; }
  friend bool operator==(const ExpressionError&, const ExpressionError&) = default;
};

}  // namespace runtime
