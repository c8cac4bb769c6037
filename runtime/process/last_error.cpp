/*
 * Holds each thread's error status in a function-local thread_local: a code, its text, and a
 * storage driver's own code and text.
 */
#include "runtime/process/last_error.h"

namespace runtime {
namespace {

struct LastError {
  int code = 0;
  std::string text;
  std::string driverCode;
  std::string driverText;
};

LastError& current() {
  thread_local LastError error;
  return error;
}

}  // namespace

// The driver fields are emptied here, so driver details from an earlier failure never stay
// attached to a later non-driver one.
void setLastError(int code, std::string_view text) { setLastError(code, text, {}, {}); }

void setLastError(int code, std::string_view text, std::string_view driverCode, std::string_view driverText) {
  LastError& error = current();
  error.code = code;
  error.text.assign(text);
  error.driverCode.assign(driverCode);
  error.driverText.assign(driverText);
}

void clearLastError() { setLastError(0, {}); }
int lastErrorCode() { return current().code; }
const std::string& lastErrorText() { return current().text; }
const std::string& lastDriverErrorCode() { return current().driverCode; }
const std::string& lastDriverErrorText() { return current().driverText; }

}  // namespace runtime
