/*
 * Implements the value rules: truth, reading a number out of a text, writing a number as text, and
 * ordering values of either kind. Texts pass through clip before they are tested or read.
 * NumberText writes into its own array, so turning a number into text allocates nothing except
 * where textValue copies it into the caller's scratch.
 */
#include "runtime/expressions/expression_value.h"

#include "runtime/values/text.h"

namespace runtime {

bool isTrue(const ExpressionValue& value) {
  return value.isText() ? !clip(value.text()).empty() : !value.number().isZero();
}

// Leading spaces left after clip are skipped here, and an empty or all-blank text holds no number.
std::optional<Decimal> numberInText(std::string_view text) {
  text = clip(text);
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  return Decimal::parse(text.substr(first));
}

Decimal numericValue(const ExpressionValue& value) {
  if (!value.isText()) return value.number();
  return numberInText(value.text()).value_or(Decimal{});
}

// Trailing zero decimals are dropped first, then digits are written from the right into the end of
// chars_, with the dot put after `places` digits. Units 1250 at scale 3 become 125 with 2 places,
// giving 5, 2, '.', 1, which reads "1.25". Units 5 at scale 2 give 5, then 0 (the loop runs on
// while written < places), then '.', then the leading '0', which reads "0.05".
NumberText::NumberText(const Decimal& number) {
  Int128 units = number.units();
  int places = number.scale();
  for (; places > 0 && units % 10 == 0; --places) units /= 10;
  const bool negative = units < 0;
  // Digits from the last one backwards; the magnitude is taken digit by digit so that the most negative
  // value needs no negation.
  std::size_t end = chars_.size();
  auto put = [&](char c) { chars_[--end] = c; };
  int written = 0;
  do {
    // Division truncates toward zero, so a negative number's digits come out negative and are
    // turned positive here.
    const auto digit = static_cast<int>(units % 10);
    put(static_cast<char>('0' + (digit < 0 ? -digit : digit)));
    units /= 10;
    if (++written == places) put('.');
  } while (units != 0 || written < places);
  if (places > 0 && written == places) put('0');
  if (negative) put('-');
  start_ = end;
}

std::string_view textValue(const ExpressionValue& value, std::string& scratch) {
  if (value.isText()) return value.text();
  scratch.assign(NumberText(value.number()).view());
  return scratch;
}

// Same-kind values compare directly. A mixed pair is always worked out as text against number and
// then reversed with 0 <=> when the number came first: number 3 against text "12" gives 12 <=> 3,
// which is greater, reversed to less.
std::strong_ordering compareValues(const ExpressionValue& a, const ExpressionValue& b) {
  if (a.isText() == b.isText()) {
    return a.isText() ? compareText(a.text(), b.text()) : a.number() <=> b.number();
  }
  const ExpressionValue& text = a.isText() ? a : b;
  const ExpressionValue& number = a.isText() ? b : a;
  std::strong_ordering textFirst = std::strong_ordering::equal;
  if (const std::optional<Decimal> held = numberInText(text.text())) {
    textFirst = *held <=> number.number();
  } else {
    textFirst = compareText(text.text(), NumberText(number.number()).view());
  }
  return a.isText() ? textFirst : 0 <=> textFirst;
}

}  // namespace runtime
