#pragma once
// Date and time pictures. "d6" (and "d17", the users' short date) show dd/mm/yyyy, "d14" shows mm/yyyy,
// "T8" shows HH:MM:SS on a 24-hour clock; no date and no time (0) show blank. Values are the day numbers
// and time values of runtime/values/date.h, as int64.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/picture_value.h"

namespace runtime {

struct DatePicture {
  bool monthYear = false;  // d14: entry "mm/yyyy" means the first day of that month

  // rest: the lower-case picture after its 'd'.
  static std::optional<DatePicture> parse(std::string_view rest);
  int width() const { return monthYear ? 7 : 10; }
  std::string format(std::int64_t day) const;
  // d/m/yyyy (m/yyyy for d14) with '/', '-' or '.' between; years of two digits are 2000-2049 or 1950-1999.
  PictureEntry read(std::string_view text) const;
};

struct TimePicture {
  // rest: the lower-case picture after its 't'.
  static std::optional<TimePicture> parse(std::string_view rest);
  int width() const { return 8; }
  std::string format(std::int64_t time) const;
  PictureEntry read(std::string_view text) const;  // "H:MM" or "H:MM:SS"
};

}  // namespace runtime
