#pragma once
// Decimal: exact fixed-point arithmetic for money and rates. A value is an integer count of units of
// 10^-scale; sums and products are exact, quotients carry kDivisionScale places rounded half away from
// zero. Binary floating point is never involved.
//
// PackedDecimal<Bytes>: a DECIMAL variable or field of 7, 6 or 4 bytes with 2 places (13, 11 or 7 digits).
// Storing into it rounds half up (away from zero) to the cent and refuses, with a ValueError, a value
// with more integer digits than the field holds.
//
// Packed layout (as in record buffers), most significant first:
//   byte 0, high nibble   sign: 0x0 zero or positive, 0xF negative
//   then 2*Bytes-1 nibbles  decimal digits 0-9, the last two of them the cents
// e.g. 7 bytes, -1234.56 -> F0 00 00 00 01 23 45 6 (nibbles: F 0000000123456)

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/values/value_error.h"

namespace runtime {

// 128-bit integer of GCC, the working width of Decimal (38 digits).
__extension__ typedef __int128 Int128;

class Decimal {
 public:
  static constexpr int kMaxScale = 18;
  static constexpr int kDivisionScale = 12;

  constexpr Decimal() = default;
  constexpr Decimal(std::int64_t whole) : units_(whole) {}  // NOLINT: integers are decimals
  static Decimal fromUnits(Int128 units, int scale);
  static Decimal cents(std::int64_t cents) { return fromUnits(cents, 2); }
  // Strict parse of "-1234.56" / "1234" (dot as decimal mark, no grouping); nullopt when malformed.
  static std::optional<Decimal> parse(std::string_view text);

  Int128 units() const { return units_; }
  int scale() const { return scale_; }

  Decimal operator-() const { return fromUnits(-units_, scale_); }
  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  friend Decimal operator/(const Decimal& a, const Decimal& b);  // ValueError on division by zero
  Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
  Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
  Decimal& operator*=(const Decimal& o) { return *this = *this * o; }

  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
  friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

  // Rounded half away from zero to the given places (0..kMaxScale).
  Decimal rounded(int places) const;
  // The integer part, truncated toward zero.
  std::int64_t truncated() const;
  // Units at exactly the given places, rounded half away from zero (cents for places = 2).
  Int128 unitsAt(int places) const;
  // Number of digits before the decimal mark (0 for |x| < 1).
  int integerDigits() const;
  bool isZero() const { return units_ == 0; }
  bool isNegative() const { return units_ < 0; }
  double toDouble() const;
  // Plain text with a dot as decimal mark and at least minPlaces places: "-1234.50".
  std::string toString(int minPlaces = 0) const;

 private:
  constexpr Decimal(Int128 units, int scale) : units_(units), scale_(scale) {}
  Int128 units_ = 0;
  int scale_ = 0;
};

// Packs value (which must already fit: see PackedDecimal) into bytes.size() bytes with 2 places.
void packDecimal(const Decimal& value, std::span<char> bytes);
// The same for a whole number of cents that fits the field (|cents| < 10^digits): what a stored value is.
void packCents(std::int64_t cents, std::span<char> bytes);
// Reads a packed field; a nibble that is not a digit raises ValueError (the field is corrupt).
Decimal unpackDecimal(std::span<const char> bytes);
// The cents value rounded to 2 places, or ValueError when it needs more than digits integer+fraction digits.
Decimal fitDecimal(const Decimal& value, int digits, int places = 2);

template <int Bytes>
class PackedDecimal {
  static_assert(Bytes >= 2 && Bytes <= 8);

 public:
  static constexpr int kDigits = 2 * Bytes - 1;
  static constexpr int kPlaces = 2;

  PackedDecimal() = default;
  PackedDecimal(const Decimal& value) : value_(fitDecimal(value, kDigits, kPlaces)) {}  // NOLINT
  PackedDecimal& operator=(const Decimal& value) {
    value_ = fitDecimal(value, kDigits, kPlaces);
    return *this;
  }
  operator Decimal() const { return value_; }  // NOLINT: reads as its value
  const Decimal& value() const { return value_; }

 private:
  Decimal value_ = Decimal::cents(0);
};

}  // namespace runtime
