#include "runtime/values/number_picture.h"

#include <algorithm>
#include <variant>

#include "runtime/values/text.h"

namespace runtime {
namespace {

using picture_text::concat;
using picture_text::quantity;

constexpr char kGroupMark = '.';
constexpr char kDecimalMark = ',';

// The digits of an entry without its marks: whole "1234" and fraction "5" for "1.234,5".
struct EnteredDigits {
  std::string whole;
  std::string fraction;
};

// "1.234.567" -> "1234567" when every mark stands before a group of three digits and the first group is a
// real one (1 to 3 digits, not starting with 0: "0.500" is a mistyped decimal, not five hundred).
std::optional<std::string> ungroup(std::string_view whole, char mark) {
  if (whole.find(mark) == std::string_view::npos) return std::string(whole);
  std::string digits;
  std::size_t start = 0;
  for (bool first = true;; first = false) {
    const std::size_t end = std::min(whole.find(mark, start), whole.size());
    const std::string_view group = whole.substr(start, end - start);
    const bool valid = first ? !group.empty() && group.size() <= 3 && group.front() != '0' : group.size() == 3;
    if (!valid) return std::nullopt;
    digits.append(group);
    if (end == whole.size()) return digits;
    start = end + 1;
  }
}

// Tells the thousands mark from the decimal mark. When both appear, the last one is the decimal mark; a mark
// that appears more than once groups; a single '.' followed by exactly three digits groups ("1.234"); any
// other single mark is the decimal mark. body holds only digits and marks.
std::variant<EnteredDigits, std::string> splitMarks(std::string_view body) {
  const auto last = body.find_last_of(".,");
  if (last == std::string_view::npos) return EnteredDigits{std::string(body), {}};
  const char lastMark = body[last];
  const char otherMark = lastMark == '.' ? ',' : '.';
  const auto lastCount = std::count(body.begin(), body.end(), lastMark);
  const bool bothMarks = body.find(otherMark) != std::string_view::npos;
  if (bothMarks && lastCount > 1) return std::string("El número tiene dos separadores decimales."_cp);
  const bool groupingDot = lastMark == '.' && lastCount == 1 && body.size() - last - 1 == 3;
  const bool hasDecimals = bothMarks || (lastCount == 1 && !groupingDot);
  const std::string_view whole = hasDecimals ? body.substr(0, last) : body;
  auto digits = ungroup(whole, hasDecimals ? otherMark : lastMark);
  if (!digits) return std::string("Los separadores de miles están mal ubicados."_cp);
  return EnteredDigits{std::move(*digits), hasDecimals ? std::string(body.substr(last + 1)) : std::string()};
}

// A number already rounded to its places, as the screens split it: "-1234.50" is "-", "1234" and ",50".
struct ShownParts {
  bool negative = false;
  std::string whole;
  std::string decimals;  // the decimal mark and the decimals, empty without places
};

ShownParts partsOf(const Decimal& shown, int places) {
  const std::string plain = shown.toString(places);
  ShownParts parts;
  parts.negative = plain.front() == '-';
  const std::string_view unsignedText = std::string_view(plain).substr(parts.negative ? 1 : 0);
  const auto point = unsignedText.find('.');
  parts.whole = std::string(unsignedText.substr(0, point));
  if (point != std::string_view::npos) parts.decimals.append(1, kDecimalMark).append(unsignedText.substr(point + 1));
  return parts;
}

// "-1.234,50": the whole digits in groups of three.
std::string groupedText(const ShownParts& parts) {
  std::string grouped = parts.negative ? "-" : "";
  for (std::size_t i = 0; i < parts.whole.size(); ++i) {
    if (i > 0 && (parts.whole.size() - i) % 3 == 0) grouped += kGroupMark;
    grouped += parts.whole[i];
  }
  return grouped + parts.decimals;
}

bool allZeros(std::string_view digits) { return digits.find_first_not_of('0') == std::string_view::npos; }

}  // namespace

std::optional<NumberPicture> NumberPicture::parse(std::string_view rest) {
  NumberPicture picture;
  if (!rest.empty() && rest.front() == '-') {
    picture.allowsNegative = true;
    rest.remove_prefix(1);
  }
  const auto width = picture_text::takeCount(rest);
  if (!width) return std::nullopt;
  picture.width = *width;
  if (!rest.empty() && rest.front() == '.') {
    rest.remove_prefix(1);
    const auto places = picture_text::takeCount(rest);
    if (!places) return std::nullopt;
    picture.places = *places;
  }
  // A picture that cannot show a single digit (of a negative number, when it takes them) is a typing error.
  if (picture.maxIntegerDigits(picture.allowsNegative) < 1) return std::nullopt;
  if (picture.maxIntegerDigits(false) > kMaxIntegerDigits) return std::nullopt;
  if (rest == "b") {
    picture.blankWhenZero = true;
    rest = {};
  }
  if (!rest.empty()) return std::nullopt;
  return picture;
}

std::string NumberPicture::format(const Decimal& value) const {
  const Decimal shown = value.rounded(places);
  if (shown.isZero() && blankWhenZero) return picture_text::blanks(width);
  const ShownParts parts = partsOf(shown, places);
  const std::string grouped = groupedText(parts);
  if (static_cast<int>(grouped.size()) <= width) return picture_text::alignRight(grouped, width);
  const std::string ungrouped = picture_text::concat({parts.negative ? "-" : "", parts.whole, parts.decimals});
  if (static_cast<int>(ungrouped.size()) <= width) return picture_text::alignRight(ungrouped, width);
  return picture_text::overflowMark(width);
}

std::string shownNumber(const Decimal& value, int places) {
  return groupedText(partsOf(value.rounded(places), places));
}

int NumberPicture::maxIntegerDigits(bool negative) const {
  return std::max(0, width - (negative ? 1 : 0) - (places > 0 ? places + 1 : 0));
}

PictureEntry NumberPicture::read(std::string_view text) const {
  text = picture_text::trimBlanks(text);
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view body = text.substr(negative ? 1 : 0);
  if (!text.empty() && (body.find_first_not_of("0123456789.,") != std::string_view::npos ||
                        body.find_first_of("0123456789") == std::string_view::npos)) {
    return refused(concat({"\"", text, "\" no es un número."_cp}));
  }
  auto split = splitMarks(body);
  if (auto* reason = std::get_if<std::string>(&split)) return refused(std::move(*reason));
  const auto& [whole, fraction] = std::get<EnteredDigits>(split);

  if (static_cast<int>(fraction.size()) > places) {
    if (places == 0) return refused(std::string("El número no admite decimales."_cp));
    return refused(concat({"El número admite como máximo "_cp, quantity(places, "decimal", "decimales"), "."}));
  }
  const bool isZero = allZeros(whole) && allZeros(fraction);
  if (negative && !isZero && !allowsNegative) return refused(std::string("El número no puede ser negativo."_cp));
  const std::string_view significant =
      std::string_view(whole).substr(std::min(whole.find_first_not_of('0'), whole.size()));
  const bool shownNegative = negative && !isZero;
  const int maxDigits = maxIntegerDigits(shownNegative);
  if (std::max<int>(1, static_cast<int>(significant.size())) > maxDigits) {
    return refused(
        concat({"El número no entra en el campo: admite como máximo "_cp,
                quantity(maxDigits, "cifra entera", "cifras enteras"), shownNegative ? " con el signo." : "."}));
  }

  std::string canonical = shownNegative ? "-" : "";
  canonical.append(significant.empty() ? "0" : significant);
  if (!fraction.empty()) canonical.append(".").append(fraction);
  const Decimal value = *Decimal::parse(canonical);  // digits only, at most 18 of them before the point
  if (places == 0) return accepted(value.truncated());
  return accepted(Decimal::fromUnits(value.unitsAt(places), places));
}

}  // namespace runtime
