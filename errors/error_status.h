#pragma once
// The error status of one thread: the placeholder values of the next message (table, key, field, free
// text), the runtime's and the driver's error captured at the moment of a failure, and the entry being
// raised. Each thread has its own (GlobalErrorStatus), so two threads raising errors at once never mix
// their placeholders.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "errors/error_entry.h"

namespace errors {

struct ErrorStatusClass {
  std::string FieldName;
  std::string FileName;
  std::string KeyName;
  std::string MessageText;
  std::string SaveError;           // the runtime's error text
  std::int32_t SaveErrorCode = 0;  // the runtime's error code
  std::string SaveFileError;       // the driver's own error text
  std::string SaveFileErrorCode = "0";
  ErrorEntry ErrorBuffer;        // the entry being raised
  std::int32_t PrevErrorId = 0;  // the identifier raised before it

  friend bool operator==(const ErrorStatusClass&, const ErrorStatusClass&) = default;
};

// The texts of a status hold at most this many characters.
constexpr std::size_t kStatusTextSize = 255;

// A text as a status field keeps it: without trailing blanks, cut to kStatusTextSize characters.
std::string statusText(std::string_view text);

// The calling thread's error status, built fresh when the thread first uses it and gone with the thread.
inline thread_local ErrorStatusClass GlobalErrorStatus;

// What ErrorClass::Init takes to reach the status of whichever thread raises an error.
inline ErrorStatusClass& threadErrorStatus() { return GlobalErrorStatus; }

}  // namespace errors
