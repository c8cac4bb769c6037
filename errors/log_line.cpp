/*
 * Joins the formatted date and time with the message text into one error log line.
 */
#include "errors/log_line.h"

#include "runtime/values/picture.h"

namespace errors {

std::string errorLogLine(runtime::Date date, runtime::Time time, std::string_view text) {
  std::string line = runtime::formatDate(date, "D17");
  line.append(" ").append(runtime::formatTime(time, "T8")).append(" --> ").append(text);
  return line;
}

}  // namespace errors
