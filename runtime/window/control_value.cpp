/*
 * Converts a control's value into the plain text, whole number or Decimal that a binding's
 * variable needs, and raises ValueError with a Spanish message when it does not fit. Each function
 * checks the whole-number and Decimal alternatives first and then falls back to the string
 * alternative. Blank text counts as zero in each of them.
 */
#include "runtime/window/control_value.h"

#include <charconv>

#include "runtime/values/number_picture.h"

namespace runtime {

std::string plainText(const ControlValue& value) {
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
  if (const auto* decimal = std::get_if<Decimal>(&value)) return decimal->toString();
  return std::get<std::string>(value);
}

std::int64_t toWhole(const ControlValue& value) {
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return *whole;
  if (const auto* decimal = std::get_if<Decimal>(&value)) {
    // A fraction is refused, not cut: 12.50 differs from its rounding to 0 places and raises,
    // while 12.00 equals it and truncates to 12.
    if (decimal->rounded(0) != *decimal) {
      throw ValueError("El valor " + shownNumber(*decimal, decimal->scale()) +
                       std::string(" no es un número entero."_cp));
    }
    return decimal->truncated();
  }
  // Blank or empty text reads as 0. Leading blanks are skipped because from_chars rejects them.
  const std::string_view text = clip(std::get<std::string>(value));
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  std::int64_t result = 0;
  // Text with anything after the digits ("12a") leaves end short of the text's end and is refused.
  // So is a number beyond the int64 range, which from_chars reports as an error.
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), result);
  if (error != std::errc() || end != text.data() + text.size()) {
    throw ValueError("\"" + std::string(text) + std::string("\" no es un número entero."_cp));
  }
  return result;
}

Decimal toDecimal(const ControlValue& value) {
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return Decimal(*whole);
  if (const auto* decimal = std::get_if<Decimal>(&value)) return *decimal;
  const std::string_view text = clip(std::get<std::string>(value));
  // Blank text gives a default-constructed Decimal, not a parse failure.
  if (text.find_first_not_of(' ') == std::string_view::npos) return Decimal();
  const auto parsed = Decimal::parse(text.substr(text.find_first_not_of(' ')));
  if (!parsed) throw ValueError("\"" + std::string(text) + std::string("\" no es un número."_cp));
  return *parsed;
}

// Only blanks count as empty: a blank or empty text gives true, while the text "0" gives false.
bool isZeroOrBlank(const ControlValue& value) {
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return *whole == 0;
  if (const auto* decimal = std::get_if<Decimal>(&value)) return decimal->isZero();
  return clip(std::get<std::string>(value)).find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace runtime
