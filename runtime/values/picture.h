#pragma once
// Display pictures: the one place where a value becomes the text a window or a report shows, and where the
// text a user types becomes a value again or is refused with a Spanish reason.
//
//   s<n>                 text of n characters
//   n[-]<w>[.<d>][B]     number right-aligned in w characters, '.' groups thousands, ',' marks decimals
//   d6  d14  d17         dd/mm/yyyy, mm/yyyy, dd/mm/yyyy (the users' short date)
//   t8                   HH:MM:SS
//   P<layout>P[B]        digits laid into a pattern: "P##-########-#P"
//
// A picture may start with '@'; its letters are read in either case.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "runtime/values/date.h"
#include "runtime/values/date_time_picture.h"
#include "runtime/values/number_picture.h"
#include "runtime/values/picture_value.h"
#include "runtime/values/text_picture.h"

namespace runtime {

class Picture {
 public:
  enum class Kind { Text, Number, Calendar, Clock, Pattern };  // Calendar: dates, Clock: times

  // nullopt: not a picture we know.
  static std::optional<Picture> parse(std::string_view picture);

  // Windows-1252 display text of exactly width() characters. A value too wide for the picture shows as
  // width() '#'. Numbers and day numbers given to a text or pattern picture show as their plain text; a value
  // the picture cannot show at all (a text in a number picture, a decimal in a date picture) raises ValueError.
  std::string format(const PictureValue& value) const;
  // Entry: the value the text means, or a clear Spanish reason why it is refused. Empty entry is the empty
  // value of the kind (0, no date, no time, empty text).
  std::variant<PictureValue, std::string> read(std::string_view text) const;
  int width() const;
  Kind kind() const { return static_cast<Kind>(form_.index()); }
  // The picture as it was written.
  const std::string& text() const { return text_; }

 private:
  // In the order of Kind.
  using Form = std::variant<TextPicture, NumberPicture, DatePicture, TimePicture, PatternPicture>;

  Picture(std::string text, Form form) : text_(std::move(text)), form_(std::move(form)) {}

  std::string text_;
  Form form_;
};

// The date or time in a date picture ("d6", "D17") or time picture ("T8"); ValueError for any other picture.
std::string formatDate(Date date, std::string_view picture);
std::string formatTime(Time time, std::string_view picture);

}  // namespace runtime
