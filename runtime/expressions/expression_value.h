#pragma once
// The value of an expression: an exact number or a Windows-1252 text, with the rules by which values
// compare, turn into one another and count as true.
//
// - Texts compare byte by byte without their trailing blanks.
// - Numbers (dates are day numbers) compare as numbers, exactly.
// - A text compared with a number compares as a number when the text holds one ("  12.50 "), otherwise as
//   text against the number written out ("12.5").
// - In arithmetic a text counts as the number it holds, and as 0 when it holds none (a blank field).
// - True is a non-zero number or a text that is not all blanks.

#include <array>
#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/decimal.h"

namespace runtime {

class ExpressionValue {
 public:
  ExpressionValue() = default;  // the number 0
  static ExpressionValue number(const Decimal& value) { return ExpressionValue(value); }
  // The text is not copied: it must outlive the value (a record buffer, a variable, a node's own storage).
  static ExpressionValue text(std::string_view value) { return ExpressionValue(value); }
  static ExpressionValue boolean(bool value) { return ExpressionValue(Decimal(value ? 1 : 0)); }

  bool isText() const { return isText_; }
  const Decimal& number() const { return number_; }  // 0 for a text
  std::string_view text() const { return text_; }    // empty for a number

 private:
  explicit ExpressionValue(const Decimal& value) : number_(value) {}
  explicit ExpressionValue(std::string_view value) : text_(value), isText_(true) {}

  Decimal number_;
  std::string_view text_;
  bool isText_ = false;
};

bool isTrue(const ExpressionValue& value);

// The number a text holds, blanks around it allowed ("  -12.5 "); nullopt when it holds none.
std::optional<Decimal> numberInText(std::string_view text);

// A number, or the number a text holds (0 when none).
Decimal numericValue(const ExpressionValue& value);

// A number written with a dot and no trailing zeros after it: "12.5", "-3", "0.25". Written into a buffer
// of its own, so that evaluating allocates nothing.
class NumberText {
 public:
  explicit NumberText(const Decimal& number);
  std::string_view view() const { return {chars_.data() + start_, chars_.size() - start_}; }

 private:
  std::array<char, 48> chars_{};  // sign, 38 digits, mark and a leading zero fit
  std::size_t start_ = 0;
};

inline std::string numberText(const Decimal& number) { return std::string(NumberText(number).view()); }

// A text, or a number written out into scratch; the result views one of the two.
std::string_view textValue(const ExpressionValue& value, std::string& scratch);

// Orders two values by the rules above. ValueError for numbers too far apart in size to compare exactly.
std::strong_ordering compareValues(const ExpressionValue& a, const ExpressionValue& b);

}  // namespace runtime
