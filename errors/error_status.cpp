/*
 * Cuts the text before clipping, so blanks the cut exposes are dropped too.
 */
#include "errors/error_status.h"

#include "runtime/values/text.h"

namespace errors {

std::string statusText(std::string_view text) { return std::string(runtime::clip(text.substr(0, kStatusTextSize))); }

}  // namespace errors
