/*
 * Turns day numbers and time values into the text of the d6/d17, d14 and T8 pictures, and reads
 * typed text back. Reading trims blanks and splits the text into digit fields. It then checks
 * their count and lengths and builds the value with makeDate or makeTime. A date is accepted only
 * when civil gives back the very day, month and year typed. So an entry that makeDate would roll
 * into another month is refused with a Spanish message rather than moved.
 */
#include "runtime/values/date_time_picture.h"

#include <algorithm>
#include <vector>

#include "runtime/values/date.h"
#include "runtime/values/text.h"

namespace runtime {
namespace {

using picture_text::concat;

std::string zeroPadded(int value, int digits) {
  std::string text = std::to_string(value);
  return std::string(static_cast<std::size_t>(std::max(0, digits - static_cast<int>(text.size()))), '0') + text;
}

// The digit fields of text between any of the separators; nullopt when a field is empty or not all digits.
std::optional<std::vector<std::string_view>> digitFields(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    // find_first_of gives npos past the last field; min turns that into the end of the text, which
    // ends the loop. A separator at either end, or two in a row, leaves an empty field and refuses
    // the whole text.
    const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
    const std::string_view field = text.substr(start, end - start);
    if (field.empty() || field.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    fields.push_back(field);
    if (end == text.size()) return fields;
    start = end + 1;
  }
}

int numberOf(std::string_view digits) {
  int n = 0;
  // No overflow guard. The readers call it only after sizeIn has limited every field to at most
  // four digits.
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

bool sizeIn(std::string_view field, std::size_t min, std::size_t max) {
  return field.size() >= min && field.size() <= max;
}

// 00-49 are this century's years and 50-99 the last one's.
int fullYear(std::string_view digits) {
  const int year = numberOf(digits);
  if (digits.size() != 2) return year;
  // Applies only to two digits: "99" gives 1999 and "07" gives 2007. A four-digit "0099" stays 99
  // and is then refused as earlier than 1801.
  return year < 50 ? 2000 + year : 1900 + year;
}

}  // namespace

std::optional<DatePicture> DatePicture::parse(std::string_view rest) {
  if (rest == "6" || rest == "17") return DatePicture{false};
  if (rest == "14") return DatePicture{true};
  return std::nullopt;
}

std::string DatePicture::format(std::int64_t day) const {
  if (day == kNoDate) return picture_text::blanks(width());
  if (day < kFirstDate || day > kLastDate) return picture_text::overflowMark(width());
  const CivilDate date = civil(static_cast<Date>(day));
  const std::string monthAndYear = zeroPadded(date.month, 2) + "/" + zeroPadded(date.year, 4);
  return monthYear ? monthAndYear : zeroPadded(date.day, 2) + "/" + monthAndYear;
}

PictureEntry DatePicture::read(std::string_view text) const {
  text = picture_text::trimBlanks(text);
  if (text.empty()) return accepted(std::int64_t{kNoDate});
  const auto fields = digitFields(text, "/-.");
  const std::size_t count = monthYear ? 2 : 3;
  // count - 2 is the month field in both forms (index 0 for mm/yyyy, 1 for dd/mm/yyyy) and count -
  // 1 is the year, which must have two or four digits. Separators may be mixed, so "1-2.2024"
  // passes.
  const bool wellFormed = fields && fields->size() == count && (monthYear || sizeIn((*fields)[0], 1, 2)) &&
                          sizeIn((*fields)[count - 2], 1, 2) &&
                          (sizeIn((*fields)[count - 1], 2, 2) || sizeIn((*fields)[count - 1], 4, 4));
  if (!wellFormed) {
    return refused(
        concat({"La fecha \"", text, "\" no es válida: escríbala como "_cp, monthYear ? "mm/aaaa." : "dd/mm/aaaa."}));
  }
  const int day = monthYear ? 1 : numberOf((*fields)[0]);
  const int month = numberOf((*fields)[count - 2]);
  const int year = fullYear((*fields)[count - 1]);
  if (month < 1 || month > 12) return refused(concat({"El mes ", std::to_string(month), " no existe."}));
  if (year < 1801) {
    return refused(concat({"El año "_cp, std::to_string(year), " es anterior a 1801, el primero del calendario."}));
  }
  const Date date = makeDate(day, month, year);
  const CivilDate back = civil(date);
  // makeDate rolls impossible days over: 31/02/2024 becomes 2 March and 00/05/2024 becomes 30
  // April, so this comparison refuses both.
  if (back.day != day || back.month != month || back.year != year) {
    return refused(concat({"La fecha \"", text, "\" no existe."}));
  }
  return accepted(std::int64_t{date});
}

std::optional<TimePicture> TimePicture::parse(std::string_view rest) {
  if (rest == "8") return TimePicture{};
  return std::nullopt;
}

std::string TimePicture::format(std::int64_t time) const {
  if (time == 0) return picture_text::blanks(width());
  if (time < 1 || time > kHundredthsPerDay) return picture_text::overflowMark(width());
  // Drops the leading 1 and the hundredths: value 1 shows 00:00:00 and 8640000 shows 23:59:59.
  const auto seconds = static_cast<int>((time - 1) / 100);
  return zeroPadded(seconds / 3600, 2) + ":" + zeroPadded(seconds / 60 % 60, 2) + ":" + zeroPadded(seconds % 60, 2);
}

PictureEntry TimePicture::read(std::string_view text) const {
  text = picture_text::trimBlanks(text);
  if (text.empty()) return accepted(std::int64_t{0});
  const auto fields = digitFields(text, ":");
  // Hours take one or two digits, while minutes and seconds take exactly two. So "7:05" passes and
  // "7:5" does not.
  const bool wellFormed = fields && (fields->size() == 2 || fields->size() == 3) && sizeIn((*fields)[0], 1, 2) &&
                          sizeIn((*fields)[1], 2, 2) && (fields->size() == 2 || sizeIn((*fields)[2], 2, 2));
  if (!wellFormed) {
    return refused(concat({"La hora \"", text, "\" no es válida: escríbala como hh:mm o hh:mm:ss."_cp}));
  }
  const int hours = numberOf((*fields)[0]);
  const int minutes = numberOf((*fields)[1]);
  const int seconds = fields->size() == 3 ? numberOf((*fields)[2]) : 0;
  if (hours > 23 || minutes > 59 || seconds > 59) return refused(concat({"La hora \"", text, "\" no existe."}));
  // "7:05" becomes 1 + (7*3600 + 5*60) * 100 = 2550001. Seconds default to 0 and hundredths to 0.
  return accepted(std::int64_t{makeTime(hours, minutes, seconds)});
}

}  // namespace runtime
