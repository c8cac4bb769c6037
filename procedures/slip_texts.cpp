/*
 * Builds the texts the slip prints beside its figures. slipNumber gives the slip number that both
 * slipNumberCaption and slipTitle show, trimmed strips the number and the business name, and
 * slipWordLines breaks the total in words into lines.
 */
#include "procedures/slip_texts.h"

#include <algorithm>
#include <array>
#include <string>

#include "runtime/values/text.h"

namespace procedures {

std::string slipMonthName(std::int32_t month) {
  static const std::array<const char*, 12> kMonths = {"Enero",      "Febrero", "Marzo",     "Abril",
                                                      "Mayo",       "Junio",   "Julio",     "Agosto",
                                                      "Septiembre", "Octubre", "Noviembre", "Diciembre"};
  // Any month outside 1-12, 0 included, gives a blank name instead of an index outside the table.
  return month >= 1 && month <= 12 ? kMonths[static_cast<std::size_t>(month - 1)] : "";
}

namespace {

// The text without its blanks at either end.
std::string_view trimmed(std::string_view text) {
  text = runtime::clip(text);
  // For text that is all blanks, find_first_not_of gives npos, which min caps at the size, so the
  // view empties.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  return text;
}

// "00000042" for "42": the slip number as the slip shows it.
std::string slipNumber(std::string_view boleta) {
  std::string_view number = trimmed(boleta);
  // A blank or non-numeric number comes back as typed, only trimmed.
  if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return std::string(number);
  // Leading zeros go but one digit stays: "000" keeps "0" and shows as "00000000", and "0042"
  // becomes "42", padded to "00000042"; nine digits or more get no padding.
  number.remove_prefix(std::min(number.find_first_not_of('0'), number.size() - 1));
  return std::string(number.size() < 8 ? 8 - number.size() : 0, '0').append(number);
}

std::string twoDigits(std::int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::string slipNumberCaption(std::string_view boleta) {
  const std::string number = slipNumber(boleta);
  return number.empty() ? std::string() : "Boleta Nro: " + number;
}

std::string slipTitle(std::string_view boleta, std::string_view business, std::int32_t month, std::int32_t year) {
  const std::string number = slipNumber(boleta);
  std::string title = number.empty() ? std::string("Boleta") : "Boleta " + number;
  if (const std::string_view name = trimmed(business); !name.empty()) title.append(" - ").append(name);
  if (month >= 1 && month <= 12 && year > 0) title += " - " + twoDigits(month) + "-" + std::to_string(year);
  return title;
}

std::vector<std::string> slipWordLines(std::string_view words, std::size_t width) {
  std::vector<std::string> lines;
  std::string_view rest = runtime::clip(words);
  while (!rest.empty()) {
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    if (rest.size() <= width) {
      lines.emplace_back(rest);
      break;
    }
    // The last blank that leaves at most width characters before it; none: the word is cut.
    std::size_t cut = rest.rfind(' ', width);
    // A cut at 0 would give an empty line and never move on.
    if (cut == std::string_view::npos || cut == 0) cut = width;
    lines.emplace_back(runtime::clip(rest.substr(0, cut)));
    // For "uno dos tres cuatro" at width 10, the cut falls at the blank at 7, then at the blank at
    // 4 of "tres cuatro", giving "uno dos", "tres" and "cuatro"; the blank left at the front goes
    // at the loop's start.
    rest.remove_prefix(cut);
  }
  return lines;
}

}  // namespace procedures
