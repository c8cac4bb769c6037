/*
 * Converts between a record field's stored value and the text of one CSV cell, in both directions.
 * formatCell switches on the field's storage type and, for Long fields, on the column's kind to
 * choose number, date or time text. readCell makes the same choice; for numbers, dates and times
 * it hands the cell to a reader that trims it, checks all of it and only then yields a value, so a
 * refused cell leaves the record as it was. Each reader takes an empty cell as the empty value.
 * columnsOf builds the column list that both directions walk.
 */
#include "data/csv_values.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "runtime/values/date.h"
#include "runtime/values/decimal.h"
#include "runtime/values/text.h"
#include "runtime/values/value_error.h"

namespace data::csv {
namespace {

using dictionary::FieldKind;
using runtime::FieldType;

// Writes value as exactly two digits, so callers pass 0 to 99; 7 gives "07".
void appendTwoDigits(std::string& out, int value) {
  out += static_cast<char>('0' + value / 10);
  out += static_cast<char>('0' + value % 10);
}

// 24 characters hold any int64 in decimal with its sign (at most 20), so to_chars cannot run out
// of room.
void appendNumber(std::string& out, std::int64_t value) {
  char text[24];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  out.append(text, end);
}

// An empty date (kNoDate) appends nothing, which is the empty cell; the year is written with as
// many digits as it has, unpadded.
bool formatDate(std::int32_t day, std::string& out, std::string& why) {
  if (day == runtime::kNoDate) return true;
  const runtime::CivilDate date = runtime::civil(day);
  // A civil date with year 0 is what marks a day number outside the calendar here.
  if (date.year == 0) {
    why = "el día " + std::to_string(day) + " no es una fecha";
    return false;
  }
  appendTwoDigits(out, date.day);
  out += '/';
  appendTwoDigits(out, date.month);
  out += '/';
  appendNumber(out, date.year);
  return true;
}

bool formatTime(std::int32_t time, char decimal, std::string& out, std::string& why) {
  // The stored time is hundredths of a second since midnight plus one, so 0 is the empty time and
  // 1 to kHundredthsPerDay are the values accepted.
  if (time == 0) return true;
  if (time < 1 || time > runtime::kHundredthsPerDay) {
    why = "el valor " + std::to_string(time) + " no es una hora";
    return false;
  }
  // For 12:30:15.25 the stored value is 4501526: hundredths 4501525 give 4501525 / 360000 = 12
  // hours, 4501525 / 6000 % 60 = 30 minutes, 4501525 / 100 % 60 = 15 seconds and 25 hundredths,
  // written "12:30:15,25" with ',' as the mark.
  const std::int32_t hundredths = time - 1;
  appendTwoDigits(out, hundredths / 360000);
  out += ':';
  appendTwoDigits(out, hundredths / 6000 % 60);
  out += ':';
  appendTwoDigits(out, hundredths / 100 % 60);
  // Hundredths are written only when nonzero, so whole seconds come out as HH:MM:SS and read back
  // the same through readTime.
  if (hundredths % 100 != 0) {
    out += decimal;
    appendTwoDigits(out, hundredths % 100);
  }
  return true;
}

// The cell without the blanks around it, for numbers, dates and times.
std::string_view trimmed(std::string_view cell) {
  while (!cell.empty() && cell.front() == ' ') cell.remove_prefix(1);
  return runtime::clip(cell);
}

bool allDigits(std::string_view text) {
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  // Empty text is not all digits, so callers also refuse a lone sign or an empty date part this
  // way.
  return !text.empty();
}

// A whole number within [low, high]; empty text is 0.
std::string readWhole(std::string_view cell, std::int64_t low, std::int64_t high, std::int64_t& value) {
  std::string_view text = trimmed(cell);
  value = 0;
  if (text.empty()) return {};
  const bool negative = text.front() == '-';
  if (negative || text.front() == '+') text.remove_prefix(1);
  if (!allDigits(text)) return "\"" + runtime::toUtf8(cell) + "\" no es un número entero";
  std::uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // The limit for a negative number is -low, so with the int32 range "-2147483648" fits and
  // "2147483648" does not; a digit string too long for 64 bits makes from_chars fail and gets the
  // same message.
  const std::int64_t limit = negative ? -low : high;
  if (error != std::errc{} || magnitude > static_cast<std::uint64_t>(limit)) {
    return runtime::toUtf8(cell) + " no entra: va de " + std::to_string(low) + " a " + std::to_string(high);
  }
  // The magnitude was checked against -low or high, so negating it stays within int64.
  value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  return {};
}

std::string readAmount(std::string_view cell, const runtime::FieldDef& field, char decimal,
                       runtime::RecordBuffer& record) {
  std::string_view text = trimmed(cell);
  std::int64_t cents = 0;
  if (!text.empty()) {
    const bool negative = text.front() == '-';
    if (negative || text.front() == '+') text.remove_prefix(1);
    // The first decimal mark splits whole from places; a second mark lands in places and fails
    // allDigits, so "1,2,3" is refused.
    const std::size_t mark = text.find(decimal);
    const std::string_view whole = text.substr(0, mark);
    const std::string_view places = mark == std::string_view::npos ? std::string_view{} : text.substr(mark + 1);
    const std::string shown = "\"" + runtime::toUtf8(cell) + "\"";
    if ((!whole.empty() && !allDigits(whole)) || (!places.empty() && !allDigits(places)) ||
        (whole.empty() && places.empty())) {
      return shown + " no es un importe (sin separador de miles y con '" + std::string(1, decimal) +
             "' antes de los decimales)";
    }
    if (places.size() > 2) return shown + " tiene más de dos decimales";
    // digits() counts the two places, so a field of 9 digits takes 7 before the mark; leading
    // zeros are skipped before counting, so "0001234" fits.
    const std::size_t integerDigits = static_cast<std::size_t>(field.digits() - 2);
    std::size_t leading = 0;
    while (leading < whole.size() && whole[leading] == '0') ++leading;
    if (whole.size() - leading > integerDigits) {
      return shown + " no entra: el campo tiene " + std::to_string(integerDigits) + " dígitos antes de la coma";
    }
    // For "-1234,5": whole "1234" gives 1234, times 100 is 123400, the single place 5 counts as 50
    // hundredths for 123450, negated to -123450. "5," and ",5" are both accepted.
    for (std::size_t i = leading; i < whole.size(); ++i) cents = cents * 10 + (whole[i] - '0');
    cents *= 100;
    if (!places.empty()) cents += (places[0] - '0') * 10 + (places.size() > 1 ? places[1] - '0' : 0);
    if (negative) cents = -cents;
  }
  // The cents are written into the field's bytes of the record only after every check has passed.
  runtime::packCents(cents, std::span<char>(record.bytes().data() + field.offset, field.size));
  return {};
}

// D/M/AAAA, with one or two digits for the day and the month.
std::string readDate(std::string_view cell, std::int32_t& day) {
  const std::string_view text = trimmed(cell);
  day = runtime::kNoDate;
  if (text.empty()) return {};
  const std::string shown = "\"" + runtime::toUtf8(cell) + "\"";
  const std::size_t first = text.find('/');
  // Without two slashes the cell is refused; a third slash ends up in y and fails allDigits.
  const std::size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
  if (second == std::string_view::npos) return shown + " no es una fecha DD/MM/AAAA";
  const std::string_view d = text.substr(0, first);
  const std::string_view m = text.substr(first + 1, second - first - 1);
  const std::string_view y = text.substr(second + 1);
  if (!allDigits(d) || !allDigits(m) || !allDigits(y) || d.size() > 2 || m.size() > 2) {
    return shown + " no es una fecha DD/MM/AAAA";
  }
  if (y.size() != 4) return shown + ": el año va con cuatro cifras";
  // The results of from_chars are not checked since each part is already known to be one to four
  // digits.
  int dd = 0, mm = 0, yy = 0;
  std::from_chars(d.data(), d.data() + d.size(), dd);
  std::from_chars(m.data(), m.data() + m.size(), mm);
  std::from_chars(y.data(), y.data() + y.size(), yy);
  // Reading the day number back through civil refuses anything that does not come back as typed,
  // such as 31/2/2024, whether makeDate gives kNoDate for it or another day.
  const runtime::Date date = runtime::makeDate(dd, mm, yy);
  const runtime::CivilDate back = runtime::civil(date);
  if (date == runtime::kNoDate || back.day != dd || back.month != mm || back.year != yy) {
    return shown + " no es una fecha del calendario (de 1801 a 9999)";
  }
  day = date;
  return {};
}

// H:MM, H:MM:SS or H:MM:SS followed by the decimal mark and hundredths.
std::string readTime(std::string_view cell, char decimal, std::int32_t& time) {
  std::string_view text = trimmed(cell);
  time = 0;
  if (text.empty()) return {};
  const std::string bad = "\"" + runtime::toUtf8(cell) + "\" no es una hora HH:MM:SS";
  // parts holds hours, minutes, seconds and hundredths; separators[i] is what must follow part i,
  // so after the seconds only the decimal mark may come, and nothing after the hundredths.
  int parts[4] = {0, 0, 0, 0};
  const char separators[4] = {':', ':', decimal, '\0'};
  int count = 0;
  while (count < 4) {
    std::size_t end = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == 0 || end > 2) return bad;
    std::from_chars(text.data(), text.data() + end, parts[count]);
    // A single digit after the decimal mark is tenths: "8:05:03,5" gives 50 hundredths.
    if (count == 3 && end == 1) parts[count] *= 10;
    ++count;
    text.remove_prefix(end);
    if (text.empty()) break;
    if (count == 4 || text.front() != separators[count - 1]) return bad;
    text.remove_prefix(1);
  }
  // Hours and minutes are required, so "8:05" is 8:05:00 and "8" is refused; hundredths need no
  // range check since two digits are at most 99.
  if (count < 2 || !text.empty() || parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return bad;
  time = runtime::makeTime(parts[0], parts[1], parts[2], parts[3]);
  return {};
}

std::string tooLong(std::size_t length, std::size_t room) {
  return "tiene " + std::to_string(length) + " caracteres y entran " + std::to_string(room);
}

}  // namespace

// The memo column takes its name from table.memo. Without a ':' find gives npos and npos + 1 wraps
// to 0, so the whole name is used.
std::string_view Column::name(const runtime::TableDef& table) const {
  const std::string_view full = field ? field->name : table.memo;
  return full.substr(full.find(':') + 1);
}

std::vector<Column> columnsOf(const runtime::TableDef& table) {
  std::vector<Column> columns;
  // The columns point into table.fields, so they are valid only while the table is; the memo
  // column is the one with a null field.
  for (const runtime::FieldDef& field : table.fields) columns.push_back({&field, dictionary::fieldKind(field)});
  if (table.hasMemo()) columns.push_back({});
  return columns;
}

bool formatCell(const runtime::RecordBuffer& record, const Column& column, char decimal, std::string& out,
                std::string& why) {
  // The memo is appended as it is, with no trimming.
  if (!column.field) {
    out += record.memo();
    return true;
  }
  const runtime::FieldDef& field = *column.field;
  switch (field.type) {
    case FieldType::String: out += runtime::clip(record.getString(field)); return true;
    case FieldType::Byte: appendNumber(out, record.getByte(field)); return true;
    case FieldType::Long: {
      const std::int32_t value = record.getLong(field);
      if (column.kind == FieldKind::Date) return formatDate(value, out, why);
      if (column.kind == FieldKind::Time) return formatTime(value, decimal, out, why);
      appendNumber(out, value);
      return true;
    }
    case FieldType::Decimal: {
      runtime::Int128 cents = 0;
      try {
        // unitsAt throws ValueError for an amount it cannot give in hundredths; its text becomes
        // why.
        cents = record.getDecimal(field).unitsAt(2);
      } catch (const runtime::ValueError& e) {
        why = runtime::toUtf8(e.what());
        return false;
      }
      // The sign is written before the magnitude is split, so -5 cents is "-0,05" and -123405 is
      // "-1234,05".
      if (cents < 0) {
        out += '-';
        cents = -cents;
      }
      appendNumber(out, static_cast<std::int64_t>(cents / 100));
      out += decimal;
      appendTwoDigits(out, static_cast<int>(cents % 100));
      return true;
    }
  }
  return true;
}

std::string readCell(std::string_view cell, const Column& column, char decimal, runtime::RecordBuffer& record) {
  if (!column.field) {
    // Each length is checked before the buffer is touched, so a refused cell changes nothing.
    if (cell.size() > runtime::TableDef::kMemoSize) return tooLong(cell.size(), runtime::TableDef::kMemoSize);
    record.setMemo(cell);
    return {};
  }
  const runtime::FieldDef& field = *column.field;
  switch (field.type) {
    case FieldType::String:
      // Text is measured without its trailing blanks, so trailing padding in the cell does not
      // count against the field's size.
      if (runtime::clip(cell).size() > field.size) return tooLong(runtime::clip(cell).size(), field.size);
      record.setString(field, cell);
      return {};
    case FieldType::Byte: {
      std::int64_t value = 0;
      // A Byte cell goes through readWhole bounded by 0 and 255, so "-1" is refused as not fitting
      // while "-0" reads as 0.
      if (std::string why = readWhole(cell, 0, 255, value); !why.empty()) return why;
      record.setByte(field, static_cast<std::uint8_t>(value));
      return {};
    }
    case FieldType::Long: {
      std::int32_t value = 0;
      if (column.kind == FieldKind::Date) {
        if (std::string why = readDate(cell, value); !why.empty()) return why;
      } else if (column.kind == FieldKind::Time) {
        if (std::string why = readTime(cell, decimal, value); !why.empty()) return why;
      } else {
        std::int64_t whole = 0;
        // A plain Long cell is bounded by the int32 range, so the narrowing cast below keeps the
        // value.
        if (std::string why = readWhole(cell, std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max(), whole);
            !why.empty()) {
          return why;
        }
        value = static_cast<std::int32_t>(whole);
      }
      record.setLong(field, value);
      return {};
    }
    case FieldType::Decimal: return readAmount(cell, field, decimal, record);
  }
  return {};
}

}  // namespace data::csv
