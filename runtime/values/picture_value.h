#pragma once
// The values that display pictures show and read, and the small text pieces every kind of picture shares.
// Reading an entry yields a PictureEntry: the value (index 0) or the Spanish reason it is refused (index 1).

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "runtime/values/decimal.h"

namespace runtime {

// Numbers, dates (day numbers) and times are int64; decimal numbers are Decimal; text is Windows-1252.
using PictureValue = std::variant<std::int64_t, Decimal, std::string>;
using PictureEntry = std::variant<PictureValue, std::string>;

// Built by index: a text value and a reason are both strings, and must never be taken for one another.
inline PictureEntry accepted(PictureValue value) { return PictureEntry(std::in_place_index<0>, std::move(value)); }
inline PictureEntry refused(std::string reason) { return PictureEntry(std::in_place_index<1>, std::move(reason)); }

namespace picture_text {

inline std::string_view trimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

inline std::string blanks(int width) { return std::string(static_cast<std::size_t>(width), ' '); }

// What a value that does not fit shows instead of a cut, misleading text.
inline std::string overflowMark(int width) { return std::string(static_cast<std::size_t>(width), '#'); }

// Right-aligns text in width characters (text no longer than width).
inline std::string alignRight(std::string_view text, int width) {
  return blanks(width - static_cast<int>(text.size())).append(text);
}

// A count written in a picture ("14" of "n-14.2"): 1 to 5 digits without a leading zero, taken off the front
// of rest. A leading zero is refused because it would suggest zero padding, which no picture here does.
inline std::optional<int> takeCount(std::string_view& rest) {
  std::size_t n = 0;
  while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9') ++n;
  if (n == 0 || n > 5 || rest[0] == '0') return std::nullopt;
  int count = 0;
  for (std::size_t i = 0; i < n; ++i) count = count * 10 + (rest[i] - '0');
  rest.remove_prefix(n);
  return count;
}

// Builds a message from pieces (Windows-1252 literals written with _cp and the user's own text).
inline std::string concat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out.append(part);
  return out;
}

// "1 decimal", "2 decimales".
inline std::string quantity(int n, std::string_view one, std::string_view many) {
  return std::to_string(n).append(" ").append(n == 1 ? one : many);
}

}  // namespace picture_text
}  // namespace runtime
