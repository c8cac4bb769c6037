#pragma once
// The line the error log gets for a shown error: the date in the picture "D17", one space, the time in
// the picture "T8", " --> ", then the message text.

#include <string>
#include <string_view>

#include "runtime/values/date.h"

namespace errors {

std::string errorLogLine(runtime::Date date, runtime::Time time, std::string_view text);

}  // namespace errors
