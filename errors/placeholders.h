#pragma once
// Filling in the placeholders of a message ("%File", "%ErrorText", ...). Placeholders match whatever
// their letter case, and a value put in for one is not searched again for that same placeholder.

#include <string>
#include <string_view>

#include "errors/error_status.h"

namespace errors {

// Replaces every occurrence of placeholder in text by value.
void replacePlaceholder(std::string& text, std::string_view placeholder, std::string_view value);
bool containsPlaceholder(std::string_view text, std::string_view placeholder);

// The value of %ErrorText: for the driver's own failures (codes 90 and 100) its text and code, otherwise
// the runtime's, as "text (code)".
std::string errorTextOf(const ErrorStatusClass& status);

// What the status cannot tell by itself.
struct MessageContext {
  std::string_view procedure;  // %Procedure
  std::string_view category;   // %Category
  std::string_view previous;   // %Previous: the message of the identifier raised before
};

// The message with its placeholders replaced, longer ones before the shorter ones they begin with:
// %FileErrorCode, %FileError, %File, %Key, %ErrorCode, %ErrorText, %Error, %Message, %Field, %Procedure,
// %Category, %Previous.
std::string substitutePlaceholders(std::string_view message, const ErrorStatusClass& status,
                                   const MessageContext& context);

}  // namespace errors
