#pragma once
// Number pictures "n[-]w[.d][B]": right-aligned in w characters with the Argentine marks ("-1.234.567,89");
// entry takes either mark and refuses, with the reason, anything that would not show back as typed.
// The thousands marks are left out when only that makes a number fit, so a year 2012 fits "n4" and a
// five-digit code fits "n5"; a number that does not fit even then shows as w '#'.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/picture_value.h"

namespace runtime {

struct NumberPicture {
  // Room for at most this many integer digits, so that every integer picture's values fit int64.
  static constexpr int kMaxIntegerDigits = 18;

  int width = 0;                // counts the sign, the thousands marks, the decimal mark and the decimals
  int places = 0;               // 0: an integer picture, whose entries are int64; otherwise entries are Decimal
  bool allowsNegative = false;  // '-': negative entries are accepted
  bool blankWhenZero = false;   // trailing 'B'

  // rest: the lower-case picture after its 'n'.
  static std::optional<NumberPicture> parse(std::string_view rest);
  std::string format(const Decimal& value) const;
  PictureEntry read(std::string_view text) const;

 private:
  int maxIntegerDigits(bool negative) const;
};

// A number as the screens write it, without padding: "-2.000.000.000,00", rounded (half away from zero) to
// the places given. Messages that name an amount write it so, never as "-2000000000.00".
std::string shownNumber(const Decimal& value, int places);

}  // namespace runtime
