#pragma once
// The outcome of a storage step inside a driver: a runtime error code with its Spanish text (0: success).
// Drivers pass it up their own call chain and hand it to the thread's error status at the end of an operation.

#include <string>
#include <utility>

#include "runtime/last_error.h"

namespace runtime::storage {

struct Status {
  int code = ErrorCode::NoError;
  std::string text;

  bool ok() const { return code == ErrorCode::NoError; }
  static Status failure(int code, std::string text) { return {code, std::move(text)}; }
};

// Leaves the status in the thread's error status and returns its code.
inline int report(const Status& status) {
  if (status.ok()) {
    clearLastError();
  } else {
    setLastError(status.code, status.text);
  }
  return status.code;
}

}  // namespace runtime::storage
