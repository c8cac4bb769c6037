#pragma once
// The outcome of a storage step inside a driver: a runtime error code with its Spanish text (0: success), and
// for a failure of the store itself (ErrorCode::DriverFailure) the store's own code and text. Texts are UTF-8
// inside the driver, like the messages of the store; the thread's error status gets them in Windows-1252.
// Drivers pass a Status up their own call chain and hand it to the error status at the end of an operation.

#include <string>
#include <utility>

#include "runtime/process/last_error.h"
#include "runtime/values/text.h"

namespace runtime::storage {

struct Status {
  int code = ErrorCode::NoError;
  std::string text;
  std::string driverCode;
  std::string driverText;

  bool ok() const { return code == ErrorCode::NoError; }
  static Status failure(int code, std::string text) { return {code, std::move(text), {}, {}}; }
};

// Leaves the status in the thread's error status and returns its code.
inline int report(const Status& status) {
  if (status.ok()) {
    clearLastError();
  } else {
    // A refusal of the driver itself (a nested transaction, say) has no code of the store: its text is the reason.
    const bool ownFailure = status.code == ErrorCode::DriverFailure && status.driverText.empty();
    setLastError(status.code, fromUtf8(status.text), ownFailure ? "0" : status.driverCode,
                 fromUtf8(ownFailure ? status.text : status.driverText));
  }
  return status.code;
}

}  // namespace runtime::storage
