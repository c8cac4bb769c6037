/*
 * Fills a message's placeholders, matched whatever their letter case, from a thread's error status
 * and a context. substitutePlaceholders runs replacePlaceholder once per placeholder in a fixed
 * order, and errorTextOf decides whether the driver's or the runtime's error becomes %ErrorText.
 */
#include "errors/placeholders.h"

#include "runtime/process/last_error.h"
#include "runtime/values/text.h"

namespace errors {
namespace {

// Where placeholder next occurs in text at or after from, ignoring case; npos when it does not.
std::size_t findPlaceholder(std::string_view text, std::string_view placeholder, std::size_t from) {
  // An empty placeholder would match at every position, so it never matches; one longer than the
  // text cannot fit anywhere.
  if (placeholder.empty() || placeholder.size() > text.size()) return std::string_view::npos;
  for (std::size_t at = from; at + placeholder.size() <= text.size(); ++at) {
    std::size_t k = 0;
    while (k < placeholder.size() && runtime::lowerChar(text[at + k]) == runtime::lowerChar(placeholder[k])) ++k;
    if (k == placeholder.size()) return at;
  }
  return std::string_view::npos;
}

}  // namespace

void replacePlaceholder(std::string& text, std::string_view placeholder, std::string_view value) {
  for (std::size_t at = findPlaceholder(text, placeholder, 0); at != std::string::npos;
       at = findPlaceholder(text, placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}

bool containsPlaceholder(std::string_view text, std::string_view placeholder) {
  return findPlaceholder(text, placeholder, 0) != std::string_view::npos;
}

std::string errorTextOf(const ErrorStatusClass& status) {
  // These two codes mean the reason lies in the driver's own text and code rather than in the
  // runtime's.
  const bool driverFailure = status.SaveErrorCode == runtime::ErrorCode::DriverFailure ||
                             status.SaveErrorCode == runtime::ErrorCode::DriverSpecific;
  if (driverFailure) return status.SaveFileError + " (" + status.SaveFileErrorCode + ")";
  return status.SaveError + " (" + std::to_string(status.SaveErrorCode) + ")";
}

std::string substitutePlaceholders(std::string_view message, const ErrorStatusClass& status,
                                   const MessageContext& context) {
  std::string text(message);
  // If %File were replaced first, "%FileError" would become the file name followed by "Error".
  replacePlaceholder(text, "%FileErrorCode", status.SaveFileErrorCode);
  replacePlaceholder(text, "%FileError", status.SaveFileError);
  replacePlaceholder(text, "%File", status.FileName);
  replacePlaceholder(text, "%Key", status.KeyName);
  replacePlaceholder(text, "%ErrorCode", std::to_string(status.SaveErrorCode));
  replacePlaceholder(text, "%ErrorText", errorTextOf(status));
  replacePlaceholder(text, "%Error", status.SaveError);
  replacePlaceholder(text, "%Message", status.MessageText);
  replacePlaceholder(text, "%Field", status.FieldName);
  replacePlaceholder(text, "%Procedure", context.procedure);
  replacePlaceholder(text, "%Category", context.category);
  replacePlaceholder(text, "%Previous", context.previous);
  return text;
}

}  // namespace errors
