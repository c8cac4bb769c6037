/*
 * Checks exact decimal arithmetic and its packed storage. Decimal parses and prints plain text
 * with a dot, keeps every digit through addition, subtraction and multiplication, and rounds half
 * away from zero. PackedDecimal stores a value rounded to two places in a fixed number of bytes,
 * one sign nibble then digits. Values that do not fit, including those pushed over by rounding,
 * throw ValueError and leave the field untouched. Error messages and shownNumber write amounts
 * with dot thousands and comma decimals.
 */
#include "runtime/values/decimal.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string_view>

#include "runtime/values/number_picture.h"
#include "runtime/values/text.h"
#include "runtime/window/control_value.h"

using namespace runtime;

namespace {
// A text the parser refuses records a test failure and yields a default Decimal, so the calling
// test goes on and reports further mismatches.
Decimal dec(std::string_view s) {
  auto d = Decimal::parse(s);
  EXPECT_TRUE(d.has_value()) << s;
  return d.value_or(Decimal{});
}
}  // namespace

TEST(Decimal, ParsesAndPrintsExactly) {
  EXPECT_EQ(dec("1234.56").toString(), "1234.56");
  EXPECT_EQ(dec("-0.05").toString(), "-0.05");
  EXPECT_EQ(dec("7").toString(2), "7.00");
  EXPECT_EQ(dec("+.5").toString(), "0.5");
  for (std::string_view bad : {"", "-", ".", "1.2.3", "1,5", "12a", " 1"}) {
    EXPECT_FALSE(Decimal::parse(bad).has_value()) << bad;
  }
}

TEST(Decimal, ArithmeticIsExactWhereBinaryFloatsAreNot) {
  EXPECT_EQ(dec("0.1") + dec("0.2"), dec("0.3"));
  EXPECT_EQ((dec("0.1") * 3).toString(), "0.3");
  // No digit is lost: the exact product keeps all four places, 246913578.0246.
  EXPECT_EQ(dec("12345678901.23") * dec("0.02"), dec("246913578.0246"));
  EXPECT_EQ(dec("10") - dec("0.01"), dec("9.99"));
  // Division yields more places than a cent, so the test rounds to two: 1/3 becomes 0.33, 2/3
  // rounds up to 0.67, and -2/3 becomes -0.67, away from zero.
  EXPECT_EQ((dec("1") / dec("3")).rounded(2), dec("0.33"));
  EXPECT_EQ((dec("2") / dec("3")).rounded(2), dec("0.67"));
  EXPECT_EQ((dec("-2") / dec("3")).rounded(2), dec("-0.67"));
  EXPECT_THROW(dec("1") / dec("0"), ValueError);
}

TEST(Decimal, RoundsHalfAwayFromZeroToTheCent) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case& c : std::array<Case, 7>{{{"2.345", "2.35"},
                                            {"2.344999", "2.34"},
                                            {"-2.345", "-2.35"},
                                            {"0.005", "0.01"},
                                            {"-0.005", "-0.01"},
                                            {"0.0049", "0.00"},
                                            {"99.995", "100.00"}}}) {
    EXPECT_EQ(dec(c.in).rounded(2).toString(2), c.out) << c.in;
  }
  // A deposit of 2 % is stored rounded: 1234.57 * 0.02 = 24.6914 -> 24.69; 1234.75 * 0.02 = 24.695 -> 24.70.
  EXPECT_EQ(PackedDecimal<7>(dec("1234.57") * dec("0.02")).value(), dec("24.69"));
  EXPECT_EQ(PackedDecimal<7>(dec("1234.75") * dec("0.02")).value(), dec("24.70"));
}

TEST(Decimal, ComparesAcrossScales) {
  EXPECT_EQ(dec("1.50"), dec("1.5"));
  EXPECT_LT(dec("-1.5"), dec("-1.49"));
  EXPECT_GT(dec("100"), dec("99.999"));
  EXPECT_EQ(dec("-3.99").truncated(), -3);
}

// An N-byte field holds 2N-1 digits, two of them decimals, so 7 bytes reach 99999999999.99, 6
// bytes reach 999999999.99 and 4 bytes reach 99999.99.
TEST(PackedDecimal, PacksAndUnpacksAtTheLimitsOfEachWidth) {
  struct Case {
    int bytes;
    const char* value;
  };
  const std::array<Case, 10> cases{{{7, "99999999999.99"},
                                    {7, "-99999999999.99"},
                                    {7, "0.01"},
                                    {7, "-0.01"},
                                    {7, "0"},
                                    {6, "999999999.99"},
                                    {6, "-999999999.99"},
                                    {4, "99999.99"},
                                    {4, "-99999.99"},
                                    {4, "12.3"}}};
  for (const Case& c : cases) {
    std::array<char, 8> bytes{};
    // The span takes only the first c.bytes of the 8-byte buffer, so each width is tested at its
    // exact size.
    const std::span<char> field(bytes.data(), static_cast<std::size_t>(c.bytes));
    packDecimal(dec(c.value), field);
    EXPECT_EQ(unpackDecimal(field), dec(c.value)) << c.bytes << " " << c.value;
  }
}

TEST(PackedDecimal, LayoutIsSignNibbleThenDigits) {
  std::array<char, 7> bytes{};
  packDecimal(dec("-1234.56"), bytes);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]) >> 4, 0xF);
  std::string nibbles;
  for (char b : bytes) {
    const auto u = static_cast<unsigned char>(b);
    nibbles += "0123456789ABCDEF"[u >> 4];
    nibbles += "0123456789ABCDEF"[u & 0xF];
  }
  // After the sign nibble come thirteen digit nibbles, 0000000123456, that is 1234.56 with two
  // implied decimals.
  EXPECT_EQ(nibbles, "F0000000123456");
}

TEST(PackedDecimal, RefusesValuesThatDoNotFitInsteadOfWrapping) {
  EXPECT_THROW(PackedDecimal<7>(dec("100000000000")), ValueError);
  EXPECT_THROW(PackedDecimal<6>(dec("-1000000000")), ValueError);
  EXPECT_THROW(PackedDecimal<4>(dec("100000")), ValueError);
  // Rounding can push a value over the limit: 99999.995 rounds to 100000.00.
  EXPECT_THROW(PackedDecimal<4>(dec("99999.995")), ValueError);
  EXPECT_NO_THROW(PackedDecimal<4>(dec("99999.994")));

  // A refused store leaves the field as it was.
  std::array<char, 4> field{};
  packDecimal(dec("12.34"), field);
  // 123456 needs eight digits with its two decimals, one more than four bytes hold, so the call
  // throws and the earlier 12.34 must survive.
  EXPECT_THROW(packDecimal(dec("123456"), field), ValueError);
  EXPECT_EQ(unpackDecimal(field), dec("12.34"));
  try {
    PackedDecimal<7> tooBig(dec("123456789012345"));
    FAIL();
  } catch (const ValueError& e) {
    // The bytes of what() are compared with the _cp literal; toUtf8 only renders the message when
    // the check fails.
    EXPECT_NE(std::string(e.what()).find("13 dígitos"_cp), std::string::npos) << toUtf8(e.what());
  }
}

// What the user reads names the amount as every screen writes it, not as "2000000000.00".
TEST(ValueMessages, NameTheAmountWithThousandsAndDecimalMarks) {
  const struct {
    const char* what;
    // std::function lets lambdas of different types share one array of cases.
    std::function<void()> fail;
    std::string_view text;
  } cases[] = {
      {"two thousand million in six bytes", [] { PackedDecimal<6>{dec("2000000000")}; },
       "El valor 2.000.000.000,00 no entra en un campo de 11 dígitos con 2 decimales."_cp},
      {"a negative amount rounded to the cent", [] { PackedDecimal<4>{dec("-1234567.891")}; },
       "El valor -1.234.567,89 no entra en un campo de 7 dígitos con 2 decimales."_cp},
      {"rounding up past the limit", [] { PackedDecimal<4>{dec("99999.995")}; },
       "El valor 100.000,00 no entra en un campo de 7 dígitos con 2 decimales."_cp},
      {"a fraction where a whole number goes", [] { toWhole(ControlValue(dec("1234.5"))); },
       "El valor 1.234,5 no es un número entero."_cp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.fail();
      // Reached only when the call did not throw.
      ADD_FAILURE() << "no error";
    } catch (const ValueError& e) {
      // The messages show the value as already rounded, -1234567.891 as -1.234.567,89, and give
      // the field size in digits with its two decimals.
      EXPECT_EQ(std::string_view(e.what()), c.text) << toUtf8(e.what());
    }
  }
}

TEST(ShownNumber, WritesTheScreensMarksWithoutPadding) {
  const struct {
    const char* value;
    int places;
    const char* shown;
  } cases[] = {
      {"2000000000", 2, "2.000.000.000,00"},
      {"-1234567.891", 2, "-1.234.567,89"},
      {"999.995", 2, "1.000,00"},
      {"0", 2, "0,00"},
      {"-12.5", 2, "-12,50"},
      {"1234", 0, "1.234"},
      {"123", 0, "123"},
      {"0.5", 1, "0,5"},
  };
  // Rounding happens before grouping, so 999.995 at two places becomes 1.000,00, and zero places
  // drops the comma altogether.
  for (const auto& c : cases) EXPECT_EQ(shownNumber(dec(c.value), c.places), c.shown) << c.value;
}

TEST(PackedDecimal, CorruptBytesAreReportedNotMisread) {
  std::array<char, 4> field{'\x0A', 0, 0, 0};  // a digit nibble of 0xA
  // Both fields are refused rather than read as some value, the one for a digit nibble that is no
  // decimal digit, the other for a sign nibble of 5.
  EXPECT_THROW(unpackDecimal(field), ValueError);
  std::array<char, 4> badSign{'\x50', 0, 0, 0};
  EXPECT_THROW(unpackDecimal(badSign), ValueError);
}
