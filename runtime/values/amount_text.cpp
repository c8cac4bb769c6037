/*
 * Reads an amount typed by a user, in either of two forms: points for thousands with a comma for
 * decimals, or a single point for decimals. The checks run in order: sign, characters, separators,
 * grouping, decimal places, then integer digits. Each rejection returns a text describing the
 * fault. Text that passes is rewritten as plain digits with an optional minus and point, then
 * parsed into a Decimal.
 */
#include "runtime/values/amount_text.h"

#include <algorithm>

#include "runtime/values/picture_value.h"
#include "runtime/values/text.h"

namespace runtime {
namespace {

using picture_text::concat;
using picture_text::quantity;

constexpr std::string_view kDigits = "0123456789";

// Only spaces and tabs are trimmed. A text that is all blanks gives an empty view, which is
// reported as empty.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The group before the first point of "1.234.567": one to three digits, not starting with 0 ("0.500" groups
// nothing).
bool leadingGroup(std::string_view group) { return !group.empty() && group.size() <= 3 && group.front() != '0'; }

// "1.234.567" -> "1234567"; nothing when a point does not stand before a group of three digits.
std::optional<std::string> ungrouped(std::string_view whole) {
  // For "1.234.567", the groups "1", "234" and "567" pass. For "12.34" the second group has two
  // digits, and for "1." it is empty, so both give nothing.
  std::string digits;
  std::size_t start = 0;
  for (bool first = true;; first = false) {
    const std::size_t end = std::min(whole.find('.', start), whole.size());
    const std::string_view group = whole.substr(start, end - start);
    if (first ? !leadingGroup(group) : group.size() != 3) return std::nullopt;
    digits.append(group);
    if (end == whole.size()) return digits;
    start = end + 1;
  }
}

std::string ambiguous(char mark) {
  return concat({mark == '.' ? "es ambiguo: ese punto puede separar miles o decimales"
                             : "es ambiguo: esa coma puede separar miles o decimales",
                 "; escriba los miles como 1.234,00 o 1234 y los decimales con dos cifras (1,23 o 1.23)."});
}

}  // namespace

AmountEntry readAmount(std::string_view text, const AmountRules& rules) {
  text = trimmed(text);
  if (text.empty()) return std::string("está vacío."_cp);
  // Only a single leading minus is a sign. "--5", "5-" and "+5" all fall into the misplaced-sign
  // check below.
  const bool negative = text.front() == '-';
  const std::string_view body = text.substr(negative ? 1 : 0);
  if (body.find_first_of("+-") != std::string_view::npos || text.front() == '+') {
    return std::string(rules.allowsNegative ? "lleva un signo fuera de lugar: sólo se admite un - adelante."_cp
                                            : "no admite signo."_cp);
  }
  // The body must hold nothing but digits, points and commas, with at least one digit, so ".," is
  // not a number.
  if (body.find_first_not_of("0123456789.,") != std::string_view::npos ||
      body.find_first_of(kDigits) == std::string_view::npos) {
    return std::string(
        "no es un número: se escribe con cifras, puntos de miles y coma decimal (1.234,56), o con punto decimal y sin "
        "separador de miles (1234.56)."_cp);
  }
  if (negative && !rules.allowsNegative) return std::string("no puede ser negativo.");

  const auto comma = body.find(',');
  const auto commas = std::count(body.begin(), body.end(), ',');
  const auto points = std::count(body.begin(), body.end(), '.');
  if (commas > 1) return std::string("tiene más de una coma: la coma separa los decimales y va una sola vez."_cp);
  // Points may stand only before the comma. "1,234.5" is rejected, while "1.234,5" passes.
  if (comma != std::string_view::npos && body.find('.', comma) != std::string_view::npos) {
    return std::string(
        "mezcla los separadores: escriba puntos de miles y coma decimal (1.234.567,89) o sólo un punto decimal "
        "(1234567.89)."_cp);
  }

  // Where the decimals start, when a mark separates them.
  std::size_t decimalMark = std::string_view::npos;
  // A comma is always the decimal mark. Without one, a single point is taken as decimal, while two
  // or more points ("1.234.567") are all thousands separators.
  if (comma != std::string_view::npos) {
    decimalMark = comma;
  } else if (points == 1) {
    decimalMark = body.find('.');
  }
  std::string_view whole = body.substr(0, decimalMark);
  const std::string_view fraction =
      decimalMark == std::string_view::npos ? std::string_view() : body.substr(decimalMark + 1);
  // "1.234" and "1,234" are rejected as ambiguous. "0,500" and "1234.567" are not, because their
  // whole part cannot be a leading group; they are read as decimals and may then exceed the
  // allowed places.
  if (decimalMark != std::string_view::npos) {
    const char mark = body[decimalMark];
    if (whole.empty() || fraction.empty()) {
      return concat({"le falta una cifra ", whole.empty() ? "antes" : "después"_cp, mark == ',' ? " de la coma." : " del punto."});
    }
    // "1.234" or "1,234": thousands, or three decimals?
    if (whole.find('.') == std::string_view::npos && fraction.size() == 3 && leadingGroup(whole)) {
      return ambiguous(mark);
    }
  }
  std::string digits(whole);
  if (whole.find('.') != std::string_view::npos) {
    const auto grouped = ungrouped(whole);
    if (!grouped) {
      return std::string("los puntos de miles están mal ubicados: van cada tres cifras (1.234.567,89)."_cp);
    }
    digits = *grouped;
  }
  if (static_cast<int>(fraction.size()) > rules.places) {
    if (rules.places == 0) return std::string("no admite decimales.");
    return concat({"admite como máximo "_cp, quantity(rules.places, "decimal", "decimales"), "."});
  }
  // Leading zeros do not count towards integer digits. "007,5" has one integer digit, and "0,50"
  // has none, so its canonical form starts with "0".
  const std::string_view significant =
      std::string_view(digits).substr(std::min(digits.find_first_not_of('0'), digits.size()));
  if (static_cast<int>(significant.size()) > rules.integerDigits) {
    return concat({"no entra en el campo: admite como máximo "_cp,
                   quantity(rules.integerDigits, "cifra entera", "cifras enteras"), "."});
  }
  // The canonical form uses a point for decimals. For example, "-1.234,5" becomes "-1234.5".
  std::string canonical = negative ? "-" : "";
  canonical.append(significant.empty() ? "0" : significant);
  if (!fraction.empty()) canonical.append(".").append(fraction);
  return Decimal::parse(canonical).value();  // digits only, as many as the field holds
}

}  // namespace runtime
