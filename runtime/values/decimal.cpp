/*
 * Carries out Decimal's arithmetic on 128-bit unit counts, and handles the packed two-place fields
 * built on it. Operations bring operands to a common scale with scaleUp, whose overflow check
 * raises a ValueError. They lower scales with scaleDown, which rounds half away from zero.
 * fromUnits rounds anything longer than kMaxScale places down to it. Packing uses fitDecimal when
 * rounding or a size check is needed and ends in packCents, which writes the sign and digit
 * nibbles. unpackDecimal reads them back at scale 2.
 */
#include "runtime/values/decimal.h"

#include <algorithm>
#include <cmath>

#include "runtime/values/number_picture.h"
#include "runtime/values/text.h"

namespace runtime {
namespace {

constexpr Int128 pow10(int n) {
  Int128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

[[noreturn]] void overflow() { throw ValueError("El resultado es demasiado grande para calcularlo con exactitud."); }

Int128 scaleUp(Int128 units, int by) {
  Int128 out = 0;
  if (__builtin_mul_overflow(units, pow10(by), &out)) overflow();
  return out;
}

// units / 10^by rounded half away from zero.
Int128 scaleDown(Int128 units, int by) {
  if (by == 0) return units;
  const Int128 p = pow10(by);
  // Division truncates toward zero, so r has the sign of units and rounding happens on that side.
  // For example, -125 at by = 1 gives q = -12 and r = -5; r*2 <= -10 then moves q to -13.
  Int128 q = units / p;
  const Int128 r = units % p;
  if (r * 2 >= p)
    ++q;
  else if (r * 2 <= -p)
    --q;
  return q;
}

std::string digitsOf(Int128 magnitude) {
  if (magnitude == 0) return "0";
  std::string s;
  while (magnitude > 0) {
    s += static_cast<char>('0' + static_cast<int>(magnitude % 10));
    magnitude /= 10;
  }
  std::reverse(s.begin(), s.end());
  return s;
}

}  // namespace

Decimal Decimal::fromUnits(Int128 units, int scale) {
  // Negative scales are multiplied out and long ones rounded, so the result's scale lies in
  // 0..kMaxScale.
  if (scale < 0) return Decimal(scaleUp(units, -scale), 0);
  if (scale > kMaxScale) return Decimal(scaleDown(units, scale - kMaxScale), kMaxScale);
  return Decimal(units, scale);
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  Int128 units = 0;
  int scale = 0;
  bool sawPoint = false;
  bool sawDigit = false;
  for (char c : text) {
    if (c == '.' && !sawPoint) {
      sawPoint = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    sawDigit = true;
    if (sawPoint) {
      if (scale == kMaxScale) return std::nullopt;
      ++scale;
    }
    // Checked before the multiply: units of at most 10^36 keep units * 10 + 9 well inside Int128.
    if (units > pow10(36)) return std::nullopt;
    units = units * 10 + (c - '0');
  }
  if (!sawDigit) return std::nullopt;
  return Decimal(negative ? -units : units, scale);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
  const int s = std::max(a.scale_, b.scale_);
  Int128 out = 0;
  // Aligning to the larger scale is exact: 1.5 + 0.25 becomes 150 + 25 at scale 2.
  if (__builtin_add_overflow(scaleUp(a.units_, s - a.scale_), scaleUp(b.units_, s - b.scale_), &out)) overflow();
  return Decimal(out, s);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

Decimal operator*(const Decimal& a, const Decimal& b) {
  Int128 out = 0;
  if (__builtin_mul_overflow(a.units_, b.units_, &out)) overflow();
  // Scales add: 1.5 * 0.25 is 15 * 25 = 375 at scale 3 (0.375). fromUnits rounds a sum of scales
  // above kMaxScale.
  return Decimal::fromUnits(out, a.scale_ + b.scale_);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
  if (b.units_ == 0) throw ValueError(std::string("División por cero."_cp));
  // a/b = (a.u * 10^k / b.u) * 10^-(a.s - b.s + k); pick k so the result carries kDivisionScale places
  // plus one guard digit for rounding.
  const int target = Decimal::kDivisionScale;
  // Example, 2 / 3: k = 13, the numerator is 2*10^13, q = 6666666666666, the guard is 6, and the
  // result is 666666666667 at scale 12.
  int k = target + 1 - a.scale_ + b.scale_;
  Int128 numerator = a.units_;
  Int128 denominator = b.units_;
  if (k >= 0)
    numerator = scaleUp(numerator, k);
  else
    denominator = scaleUp(denominator, -k);
  const Int128 q = numerator / denominator;  // target + 1 places, truncated
  // Round half away from zero on the guard digit.
  Int128 rounded = q / 10;
  const Int128 guard = q % 10;
  if (guard >= 5)
    ++rounded;
  else if (guard <= -5)
    --rounded;
  return Decimal(rounded, target);
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
  const int s = std::max(a.scale_, b.scale_);
  // Aligns like operator+, so comparing two values whose alignment overflows raises ValueError
  // instead of answering.
  const Int128 x = scaleUp(a.units_, s - a.scale_);
  const Int128 y = scaleUp(b.units_, s - b.scale_);
  return x < y ? std::strong_ordering::less : x > y ? std::strong_ordering::greater : std::strong_ordering::equal;
}

Decimal Decimal::rounded(int places) const {
  places = std::clamp(places, 0, kMaxScale);
  // A value with fewer places than asked is returned as it is, not padded. fitDecimal pads through
  // unitsAt.
  if (places >= scale_) return *this;
  return Decimal(scaleDown(units_, scale_ - places), places);
}

Int128 Decimal::unitsAt(int places) const {
  if (places >= scale_) return scaleUp(units_, places - scale_);
  return scaleDown(units_, scale_ - places);
}

std::int64_t Decimal::truncated() const { return static_cast<std::int64_t>(units_ / pow10(scale_)); }

int Decimal::integerDigits() const {
  Int128 whole = units_ / pow10(scale_);
  if (whole < 0) whole = -whole;
  int n = 0;
  while (whole > 0) {
    ++n;
    whole /= 10;
  }
  return n;
}

double Decimal::toDouble() const { return static_cast<double>(units_) / std::pow(10.0, scale_); }

std::string Decimal::toString(int minPlaces) const {
  const int places = std::max(scale_, minPlaces);
  const Int128 u = scaleUp(units_, places - scale_);
  std::string digits = digitsOf(u < 0 ? -u : u);
  if (places > 0) {
    if (static_cast<int>(digits.size()) <= places)
      digits.insert(0, static_cast<std::size_t>(places + 1) - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(places), 1, '.');
  }
  return (u < 0 ? "-" : "") + digits;
}

Decimal fitDecimal(const Decimal& value, int digits, int places) {
  const Decimal r = value.rounded(places);
  if (r.integerDigits() > digits - places) {
    throw ValueError("El valor " + shownNumber(r, places) + " no entra en un campo de " + std::to_string(digits) +
                     std::string(" dígitos con "_cp) + std::to_string(places) + " decimales.");
  }
  // Rebuilding from unitsAt gives exactly places decimals, since rounded leaves shorter values
  // alone: 12.5 becomes 1250 units, 12.50.
  return Decimal::fromUnits(r.unitsAt(places), places);
}

void packDecimal(const Decimal& value, std::span<char> bytes) {
  const int digits = static_cast<int>(bytes.size()) * 2 - 1;
  // A value of at most two places (every value read from a field) needs no rounding, only the size check;
  // fitDecimal rounds the others and refuses what does not fit.
  Int128 u = value.scale() <= 2 ? value.unitsAt(2) : fitDecimal(value, digits).unitsAt(2);
  const bool negative = u < 0;
  if (negative) u = -u;
  // Only values too large reach this. u >= 10^digits means at least digits - 1 integer digits, so
  // fitDecimal raises its ValueError naming the field size.
  if (u >= pow10(digits)) u = fitDecimal(value, digits).unitsAt(2);
  packCents(static_cast<std::int64_t>(negative ? -u : u), bytes);
}

void packCents(std::int64_t cents, std::span<char> bytes) {
  const int digits = static_cast<int>(bytes.size()) * 2 - 1;
  const bool negative = cents < 0;
  // At most 15 digits: they come out of a 64-bit number, far cheaper to divide than a 128-bit one.
  auto rest = negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  // Fill nibbles from the last one backwards; nibble 0 is the sign.
  for (int nibble = digits; nibble >= 1; --nibble) {
    const auto d = static_cast<unsigned>(rest % 10);
    rest /= 10;
    // Nibble n lives in byte n / 2, in the high half when n is even. Each write keeps the byte's
    // other half, so the odd nibble written first survives the even nibble written next.
    auto& byte = reinterpret_cast<unsigned char&>(bytes[static_cast<std::size_t>(nibble / 2)]);
    if (nibble % 2 == 0)
      byte = static_cast<unsigned char>((byte & 0x0F) | (d << 4));
    else
      byte = static_cast<unsigned char>((byte & 0xF0) | d);
  }
  auto& first = reinterpret_cast<unsigned char&>(bytes[0]);
  // Written after the digits, keeping the low half, which holds digit nibble 1.
  first = static_cast<unsigned char>((first & 0x0F) | (negative ? 0xF0 : 0x00));
}

Decimal unpackDecimal(std::span<const char> bytes) {
  const int digits = static_cast<int>(bytes.size()) * 2 - 1;
  const auto first = static_cast<unsigned char>(bytes[0]);
  const unsigned sign = first >> 4;
  // Accepts only the two sign nibbles that packCents writes.
  if (sign != 0x0 && sign != 0xF) throw ValueError(std::string("Campo decimal dañado: signo inválido."_cp));
  Int128 u = 0;
  for (int nibble = 1; nibble <= digits; ++nibble) {
    const auto byte = static_cast<unsigned char>(bytes[static_cast<std::size_t>(nibble / 2)]);
    const unsigned d = nibble % 2 == 0 ? byte >> 4 : byte & 0x0F;
    if (d > 9) throw ValueError(std::string("Campo decimal dañado: dígito inválido."_cp));
    u = u * 10 + d;
  }
  // A field of zeros with sign 0xF reads as plain zero, since negating 0 units gives 0.
  return Decimal::fromUnits(sign == 0xF ? -u : u, 2);
}

}  // namespace runtime
