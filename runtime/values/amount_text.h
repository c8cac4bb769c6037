#pragma once
// Amounts and counts typed where no picture guides the typing (the command line): accepted as the screens
// show them ("1.234.567,89": points between thousands, a comma before the decimals) or plain ("1234567.89",
// "1234567,89", "1234567"), and refused with the reason whenever the marks could be read two ways. The screens'
// own entries (number_picture.h) guess instead, since the user sees what they made of the text at once; here
// nobody does, so a guess could store a thousand times the amount meant.
//
// Refused: "1.234" and "1,234" (one mark before exactly three digits: thousands or decimals?), a comma before
// a point ("1,234.50"), a comma more than once, points that do not stand every three digits, a mark without a
// digit on either side, more decimals than the amount takes, a sign anywhere but in front or where negatives
// are not allowed, more integer digits than the field holds. Blanks around the text are ignored.

#include <string>
#include <string_view>
#include <variant>

#include "runtime/values/decimal.h"

namespace runtime {

struct AmountRules {
  int places = 2;            // decimals the amount may carry (0: a count)
  int integerDigits = 11;    // digits the field holds before the decimal mark
  bool allowsNegative = false;
};

// The value, or why the text is refused (Spanish, Windows-1252, to follow the text that was refused).
using AmountEntry = std::variant<Decimal, std::string>;

AmountEntry readAmount(std::string_view text, const AmountRules& rules);

}  // namespace runtime
