#include "errors/log_line.h"

#include <cstdio>

namespace errors {
namespace {

// The pictures "D17" (dd/mm/yyyy) and "T8" (HH:MM:SS) of the log line.
std::string dateAndTime(runtime::Date date, runtime::Time time) {
  const runtime::CivilDate day = runtime::civil(date);
  const int seconds = time > 0 ? (time - 1) / 100 : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", day.day, day.month, day.year, seconds / 3600,
                seconds / 60 % 60, seconds % 60);
  return text;
}

}  // namespace

std::string errorLogLine(runtime::Date date, runtime::Time time, std::string_view text) {
  return dateAndTime(date, time).append(" --> ").append(text);
}

}  // namespace errors
