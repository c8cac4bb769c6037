/*
 * Keeps one error code and text per thread in a function-local thread_local, so threads never see
 * each other's status; clearing stores code 0 and an empty text.
 */
#include "runtime/last_error.h"

namespace runtime {
namespace {

struct LastError {
  int code = 0;
  std::string text;
};

LastError& current() {
  thread_local LastError error;
  return error;
}

}  // namespace

void setLastError(int code, std::string_view text) {
  current().code = code;
  current().text.assign(text);
}

void clearLastError() { setLastError(0, {}); }
int lastErrorCode() { return current().code; }
const std::string& lastErrorText() { return current().text; }

}  // namespace runtime
