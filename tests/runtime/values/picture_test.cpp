/*
 * Tests Picture, which parses a field mask and then shows a value (int64, Decimal or text) in
 * exactly the mask's width with format, or turns a typed entry into a value or a refusal reason
 * with read. The helpers in the anonymous namespace wrap parse, format and read so that each test
 * is a table of cases compared as UTF-8 strings. readOutcome and value/refusal build the same
 * "value …" and "refused: …" shapes, so one comparison checks the outcome, the value's kind and
 * its scale. Round-trip tests check that whatever format shows, read accepts back as the same
 * value, and that whatever shows as hashes is refused when typed.
 */
#include "runtime/values/picture.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "runtime/values/text.h"
#include "runtime/values/value_error.h"

using namespace runtime;

namespace {

// Records a test failure when the text does not parse, then goes on with a default Decimal, so the
// rest of the table still runs.
Decimal dec(std::string_view s) {
  auto d = Decimal::parse(s);
  EXPECT_TRUE(d.has_value()) << s;
  return d.value_or(Decimal{});
}

// Same for a mask; value_or evaluates its argument eagerly, so "s1" is parsed on every call and a
// bad mask in a case shows up as a one-character text field instead of ending the test.
Picture picture(std::string_view text) {
  auto p = Picture::parse(text);
  EXPECT_TRUE(p.has_value()) << text;
  return p.value_or(*Picture::parse("s1"));
}

// Readable (UTF-8) description of a value, with its kind, for failure messages and comparisons.
std::string describe(const PictureValue& value) {
  // The indices follow PictureValue's order: 0 is int64, 1 is Decimal, and anything else is taken
  // as the string. Putting the scale in the description makes 1234.56 at scale 2 differ from the
  // same number at scale 3, so comparisons check places too.
  switch (value.index()) {
    case 0: return "int " + std::to_string(std::get<std::int64_t>(value));
    case 1: {
      const Decimal& d = std::get<Decimal>(value);
      return "decimal " + d.toString() + " scale " + std::to_string(d.scale());
    }
    // Stored text is single-byte (code page 1252, as the text tests show), so it is converted to
    // make messages and expected strings readable.
    default: return "text \"" + toUtf8(std::get<std::string>(value)) + "\"";
  }
}

// What reading an entry gives, in UTF-8: "value <describe>" or "refused: <reason>".
std::string readOutcome(std::string_view pictureText, std::string_view entry) {
  // The entry is converted from UTF-8 before reading. The result is a variant: alternative 0 holds
  // the value, alternative 1 the refusal reason in the same single-byte encoding.
  const auto result = picture(pictureText).read(fromUtf8(entry));
  if (result.index() == 0) return "value " + describe(std::get<0>(result));
  return "refused: " + toUtf8(std::get<1>(result));
}

// Converts the display to UTF-8 so that expected strings in the tables can be written with accents
// directly.
std::string shown(std::string_view pictureText, const PictureValue& value) {
  return toUtf8(picture(pictureText).format(value));
}

// A value too wide for its mask shows as one '#' per column, so n is the mask's width.
std::string hashes(std::size_t n) { return std::string(n, '#'); }

struct FormatCase {
  const char* picture;
  PictureValue value;
  std::string expected;  // UTF-8
};

// Checks every case, even after a failure; the message names the mask and the described value.
void expectFormats(const std::vector<FormatCase>& cases) {
  for (const FormatCase& c : cases) {
    EXPECT_EQ(shown(c.picture, c.value), c.expected) << c.picture << " " << describe(c.value);
  }
}

struct ReadCase {
  const char* picture;
  const char* entry;     // UTF-8
  std::string expected;  // readOutcome
};

// Same for entries; the message quotes the entry so that leading and trailing blanks are visible.
void expectReads(const std::vector<ReadCase>& cases) {
  for (const ReadCase& c : cases) {
    EXPECT_EQ(readOutcome(c.picture, c.entry), c.expected) << c.picture << " \"" << c.entry << "\"";
  }
}

// These build the expected strings in the same shape as readOutcome. refusal takes a reason that
// is already UTF-8 and does no conversion.
std::string value(const PictureValue& v) { return "value " + describe(v); }
std::string refusal(std::string_view reason) { return "refused: " + std::string(reason); }

}  // namespace

// Each accepted mask reports its kind, its width and its exact text, with the '@' prefix and the
// letter case kept. Widths that are not written in the mask come from its display: d6, D6 and D17
// give 10 for dd/mm/aaaa, d14 gives 7 for mm/aaaa, and a pattern counts the characters between its
// P's, so "##-########-#" gives 13.
TEST(PictureParse, KnowsEveryPictureTheWindowsAndReportsUse) {
  struct Case {
    const char* text;
    Picture::Kind kind;
    int width;
  };
  for (const Case& c : std::vector<Case>{{"s50", Picture::Kind::Text, 50},
                                         {"@s255", Picture::Kind::Text, 255},
                                         {"@S20", Picture::Kind::Text, 20},
                                         {"n-14.2", Picture::Kind::Number, 14},
                                         {"@N-17.2", Picture::Kind::Number, 17},
                                         {"n12.2", Picture::Kind::Number, 12},
                                         {"n13.2B", Picture::Kind::Number, 13},
                                         {"n5B", Picture::Kind::Number, 5},
                                         {"@n4b", Picture::Kind::Number, 4},
                                         {"n-14", Picture::Kind::Number, 14},
                                         {"n2", Picture::Kind::Number, 2},
                                         {"d6", Picture::Kind::Calendar, 10},
                                         {"D6", Picture::Kind::Calendar, 10},
                                         {"@d14", Picture::Kind::Calendar, 7},
                                         {"D17", Picture::Kind::Calendar, 10},
                                         {"T8", Picture::Kind::Clock, 8},
                                         {"@t8", Picture::Kind::Clock, 8},
                                         {"P##-########-#P", Picture::Kind::Pattern, 13},
                                         {"P##-########-#PB", Picture::Kind::Pattern, 13},
                                         {"@p##-########-#pb", Picture::Kind::Pattern, 13}}) {
    // ASSERT ends the whole test, not just this iteration, because the lines after it would
    // dereference an empty optional.
    const auto p = Picture::parse(c.text);
    ASSERT_TRUE(p.has_value()) << c.text;
    EXPECT_EQ(p->kind(), c.kind) << c.text;
    EXPECT_EQ(p->width(), c.width) << c.text;
    EXPECT_EQ(p->text(), c.text);
  }
}

// Among the refused masks: an empty mask or one with only the prefix, a missing or zero width,
// trailing characters or a blank, a doubled B, places written as ".0" or left empty, widths above
// 18 or with a leading zero, widths too narrow for a digit plus the comma and places (n3.2), or
// also the sign (n-4.2, n-1), date sizes other than 6, 14 and 17, B on a date, T other than 8, and
// patterns that lack a closing P or any '#'.
TEST(PictureParse, RefusesPicturesItDoesNotKnow) {
  for (const char* text :
       {"",     "@",     "x5",   "s",   "s0",  "s5x",  "s-5",   "n",    "n-",     "nB",  "n5.",  "n5.0",
        "n3.2", "n-4.2", "n-1",  "n04", "n19", "n-19", "n22.2", "n5BB", "n5.2.1", "n5 ", "n-5-", "d",
        "d7",   "d6B",   "D17B", "t",   "T6",  "P##",  "PP",    "P--P", "PB",     "PPB", "##-#P"}) {
    EXPECT_FALSE(Picture::parse(text).has_value()) << "\"" << text << "\"";
  }
}

// A text mask cuts on the right or pads with blanks to its width. Numbers given to a text mask
// show in their plain form with '.', not with a number mask's marks.
TEST(TextPicture, ShowsTheTextCutAndPaddedToItsWidth) {
  expectFormats({{"s5", std::string("Hola mundo"), "Hola "},
                 {"s5", std::string("ab"), "ab   "},
                 {"s5", std::string(""), "     "},
                 // One byte per character: an accented name is cut by characters, not by UTF-8 bytes.
                 {"s4", std::string("Ñandú"_cp), "Ñand"},
                 {"s10", std::int64_t{1234}, "1234      "},
                 {"s10", dec("-12.50"), "-12.50    "}});
}

// Trailing blanks are dropped before the length check, but leading ones are kept and counted. So
// "ÑANDÚ     " (10 characters) is accepted as 5, while " abcde" is 6 and is refused. Length is
// counted in characters after conversion: "ÑANDÚ" is 7 UTF-8 bytes but 5 characters.
TEST(TextPicture, ReadsUpToItsWidthAndRefusesLongerEntry) {
  expectReads({{"s5", "abc", value(std::string("abc"))},
               {"s5", "  abc   ", value(std::string("  abc"))},
               {"s5", "ÑANDÚ", value(std::string("ÑANDÚ"_cp))},
               {"s5", "ÑANDÚ     ", value(std::string("ÑANDÚ"_cp))},
               {"s5", "", value(std::string())},
               // A text that reads like a reason is still a value: the two never mix.
               {"s50", "Cuit no Válido", value(std::string("Cuit no Válido"_cp))},
               {"s5", "abcdef", refusal("El texto tiene 6 caracteres y el campo admite como máximo 5.")},
               {"s5", " abcde", refusal("El texto tiene 6 caracteres y el campo admite como máximo 5.")}});
}

// '.' groups thousands and ',' marks decimals; the result is right-aligned and rounded to the
// mask's places. For example, n-14.2 of -1234567.89 gives "-1.234.567,89", which is 13 characters,
// padded with one blank to 14. n-14 of 2.5 rounds half away from zero to 3.
TEST(NumberPicture, ShowsArgentineMarksRightAlignedInTheWidth) {
  expectFormats({{"n-14.2", dec("-1234567.89"), " -1.234.567,89"},
                 {"n-14.2", dec("1234.5"), "      1.234,50"},
                 {"n-14.2", std::int64_t{0}, "          0,00"},
                 {"n-14.2", dec("0.5"), "          0,50"},
                 {"n-14.2", dec("-0.05"), "         -0,05"},
                 {"n-14.2", dec("1.005"), "          1,01"},  // half away from zero
                 {"n-14.2", dec("-1.005"), "         -1,01"},
                 {"n-14.2", dec("-0.004"), "          0,00"},  // no "-0,00"
                 {"n-14.2", dec("999999999.99"), "999.999.999,99"},
                 {"n-17.2", dec("12345678901.23"), "12.345.678.901,23"},
                 {"n12.2", dec("1234.5"), "    1.234,50"},
                 {"n12.2", std::int64_t{7}, "        7,00"},
                 {"n-14", std::int64_t{-1234567}, "    -1.234.567"},
                 {"n-14", dec("2.5"), "             3"},
                 {"n6", std::int64_t{999}, "   999"},
                 {"n6", std::int64_t{1000}, " 1.000"},
                 {"n2", std::int64_t{24}, "24"}});
}

// B blanks the field only when the value shows as zero after rounding: 0.004 at two places is 0,00
// and blanks, while 0.005 rounds to 0,01 and shows.
TEST(NumberPicture, BlanksZeroOnlyWithB) {
  expectFormats({{"n5B", std::int64_t{0}, "     "},
                 {"n5B", std::int64_t{7}, "    7"},
                 {"n5", std::int64_t{0}, "    0"},
                 {"n13.2B", dec("0.00"), "             "},
                 {"n13.2B", dec("0.004"), "             "},  // shows as zero, so blank
                 {"n13.2B", dec("0.005"), "         0,01"}});
}

// The grouped form is tried first and the plain form only when the grouped one is too wide. For
// example, n5 of 12345 groups to "12.345" (6 > 5) and so shows "12345", while 1234 groups to
// "1.234", which fits. In n-14.2, "-12.345.678,90" is exactly 14 and keeps its marks, but
// -123456789.01 groups to 15 characters and shows as "-123456789,01" (13) with one blank in front.
TEST(NumberPicture, DropsTheThousandsMarksOnlyWhenThatMakesTheNumberFit) {
  expectFormats({{"n4B", std::int64_t{2012}, "2012"},
                 {"n5", std::int64_t{12345}, "12345"},
                 {"n5", std::int64_t{1234}, "1.234"},
                 {"n-14.2", dec("1234567890.12"), " 1234567890,12"},
                 {"n-14.2", dec("-12345678.9"), "-12.345.678,90"},
                 {"n-14.2", dec("-123456789.01"), " -123456789,01"},
                 {"n-14.2", dec("99999999999"), "99999999999,00"}});
}

// Hashes fill the field when even the plain form is too wide. For example, 100000000000 at two
// places is "100000000000,00" (15 > 14), and the int64 minimum is 20 characters with its sign, too
// wide even for n-18, while -99999999999999999 is exactly 18.
TEST(NumberPicture, ShowsHashesInsteadOfCuttingDigits) {
  expectFormats({{"n4B", std::int64_t{12345}, hashes(4)},
                 {"n4", std::int64_t{-1234}, hashes(4)},
                 {"n-14.2", dec("100000000000"), hashes(14)},
                 {"n-14.2", dec("-10000000000"), hashes(14)},
                 {"n-14.2", dec("99999999999.995"), hashes(14)},  // rounding carries into a twelfth digit
                 {"n12.2", dec("1234567890.12"), hashes(12)},
                 {"n-17.2", dec("123456789012345.67"), hashes(17)},
                 {"n-14", std::int64_t{std::numeric_limits<std::int64_t>::min()}, hashes(14)},
                 {"n-18", std::int64_t{std::numeric_limits<std::int64_t>::min()}, hashes(18)},
                 {"n-18", std::int64_t{-99999999999999999}, "-99999999999999999"},
                 {"n-18", std::int64_t{999999999999999999}, "999999999999999999"}});
}

TEST(NumberPicture, ShowsANegativeValueWithItsSignEvenWithoutMinusInThePicture) {
  // The '-' of a picture only governs entry; a computed negative must never show as positive.
  expectFormats({{"n12.2", dec("-24.69"), "      -24,69"}, {"n5", std::int64_t{-3}, "   -3"}});
}

// In these cases either mark may be the decimal one: when both appear, the last is decimal; a mark
// that appears twice is grouping; and a single ',' is decimal. Blank or empty entry reads as zero,
// "-0" loses its sign, and the value takes the mask's places, so "12.5" gives 12.50 at scale 2.
TEST(NumberPicture, EntryTakesEitherMark) {
  expectReads({{"n-14.2", "1234,56", value(dec("1234.56"))},
               {"n-14.2", "1234.56", value(dec("1234.56"))},
               {"n-14.2", "1.234,56", value(dec("1234.56"))},
               {"n-14.2", "1,234.56", value(dec("1234.56"))},
               {"n-14.2", "1.234.567,89", value(dec("1234567.89"))},
               {"n-14.2", "1,234,567.89", value(dec("1234567.89"))},
               {"n-14.2", "1.234.567", value(dec("1234567.00"))},
               {"n-14.2", "1,234,567", value(dec("1234567.00"))},
               {"n-14.2", "1.234", value(dec("1234.00"))},  // a single '.' before exactly three digits groups
               {"n-14.2", "1.23", value(dec("1.23"))},
               {"n-14.2", "12.5", value(dec("12.50"))},
               {"n-14.2", "1,5", value(dec("1.50"))},
               {"n-14.2", ",5", value(dec("0.50"))},
               {"n-14.2", "5,", value(dec("5.00"))},
               {"n-14.2", "-1.234,5", value(dec("-1234.50"))},
               {"n-14.2", "  -42  ", value(dec("-42.00"))},
               {"n-14.2", "", value(dec("0.00"))},
               {"n-14.2", "   ", value(dec("0.00"))},
               {"n-14.2", "-0", value(dec("0.00"))},
               {"n-14.2", "0007", value(dec("7.00"))},
               {"n-14", "1.234", value(std::int64_t{1234})},
               {"n-14", "-1.234.567", value(std::int64_t{-1234567})},
               {"n-14", "", value(std::int64_t{0})},
               {"n5B", "12345", value(std::int64_t{12345})},
               {"n4B", "2012", value(std::int64_t{2012})},
               {"n12.2", "-0,00", value(dec("0.00"))}});
}

// Whether the mask has places decides the alternative: n5 gives int64, while n12.2 gives a Decimal
// at scale 2 even for an entry typed with no decimals.
TEST(NumberPicture, EntryGivesInt64ForIntegerPicturesAndDecimalAtThePicturesPlaces) {
  const auto whole = picture("n5").read("42");
  ASSERT_EQ(whole.index(), 0u);
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(std::get<0>(whole)));
  const auto money = picture("n12.2").read("42");
  ASSERT_EQ(money.index(), 0u);
  ASSERT_TRUE(std::holds_alternative<Decimal>(std::get<0>(money)));
  EXPECT_EQ(std::get<Decimal>(std::get<0>(money)).scale(), 2);
}

// The integer-digit limit is the width less the ",dd" part when there are places, and one less
// again for a negative entry. For example, n-14.2 takes 14-3 = 11 digits, or 10 with the sign;
// n-5.2 takes 2, or 1 with the sign, so "-1" fits and "-10" is refused. A 42-digit entry gets the
// same width reason, not an overflow.
TEST(NumberPicture, RefusesBadEntryWithTheReason) {
  // These reasons are shared by several rows: one for a second decimal mark, one for thousands
  // marks in the wrong place.
  const std::string twoMarks = refusal("El número tiene dos separadores decimales.");
  const std::string grouping = refusal("Los separadores de miles están mal ubicados.");
  expectReads(
      {{"n-14.2", "12a", refusal("\"12a\" no es un número.")},
       {"n-14.2", "abc", refusal("\"abc\" no es un número.")},
       {"n-14.2", "1 234", refusal("\"1 234\" no es un número.")},
       {"n-14.2", "$10", refusal("\"$10\" no es un número.")},
       {"n-14.2", "+5", refusal("\"+5\" no es un número.")},
       {"n-14.2", "5-", refusal("\"5-\" no es un número.")},
       {"n-14.2", "--5", refusal("\"--5\" no es un número.")},
       {"n-14.2", "-", refusal("\"-\" no es un número.")},
       {"n-14.2", ",", refusal("\",\" no es un número.")},
       {"n-14.2", "1e5", refusal("\"1e5\" no es un número.")},
       {"n-14.2", "1.234,5,6", twoMarks},
       {"n-14.2", "1,234.5.6", twoMarks},
       {"n-14.2", "1.23.4", grouping},
       {"n-14.2", "12,34.5", grouping},
       {"n-14.2", "1234.567,8", grouping},
       {"n-14.2", "0.500", grouping},  // a mistyped decimal, not five hundred
       {"n-14.2", ".500", grouping},
       {"n-14.2", "1,,5", grouping},
       {"n-14.2", "1,234", refusal("El número admite como máximo 2 decimales.")},
       {"n-14.2", "1.2345", refusal("El número admite como máximo 2 decimales.")},
       {"n-14.2", "0,001", refusal("El número admite como máximo 2 decimales.")},
       {"n-14", "1,5", refusal("El número no admite decimales.")},
       {"n5", "1.5", refusal("El número no admite decimales.")},
       {"n12.2", "-5", refusal("El número no puede ser negativo.")},
       {"n5B", "-1", refusal("El número no puede ser negativo.")},
       {"n-14.2", "123456789012", refusal("El número no entra en el campo: admite como máximo 11 cifras enteras.")},
       {"n-14.2", "-12345678901",
        refusal("El número no entra en el campo: admite como máximo 10 cifras enteras con el signo.")},
       {"n4B", "12345", refusal("El número no entra en el campo: admite como máximo 4 cifras enteras.")},
       {"n-14", "123456789012345678901234567890123456789012",
        refusal("El número no entra en el campo: admite como máximo 14 cifras enteras.")},
       {"n-18", "1234567890123456789",
        refusal("El número no entra en el campo: admite como máximo 18 cifras enteras.")},
       {"n-5.2", "-1", value(dec("-1.00"))},
       {"n-5.2", "-10", refusal("El número no entra en el campo: admite como máximo 1 cifra entera con el signo.")}});
}

// Whatever a number picture shows reads back as the value shown, and whatever it cannot show (hashes) is
// refused when typed: entry and display never disagree about what fits.
TEST(NumberPicture, EntryAndDisplayAgreeOnEveryValue) {
  // places and allowsNegative must match the mask text, because they give the expected type of the
  // value read back and the sign rule.
  struct Case {
    const char* picture;
    int places;
    bool allowsNegative;
  };
  const std::vector<Case> pictures = {{"n-14.2", 2, true},  {"n-17.2", 2, true}, {"n12.2", 2, false},
                                      {"n13.2B", 2, false}, {"n-14", 0, true},   {"n5B", 0, false},
                                      {"n4B", 0, false},    {"n6", 0, false},    {"n2", 0, false}};
  // Each text is added with its negation. The values cover digit-count boundaries (9/10,
  // 99999/100000, 9999999999/12345678901) and rounding edges such as 999.995 and 0.004.
  std::vector<Decimal> values;
  for (const char* text :
       {"0",       "1",         "9",          "10",         "99",          "100",          "999",          "1000",
        "1234",    "9999",      "10000",      "12345",      "99999",       "100000",       "999999",       "1000000",
        "1234567", "999999999", "1000000000", "9999999999", "12345678901", "0.5",          "0.05",         "0.004",
        "1.5",     "999.99",    "999.995",    "1000.01",    "1234567.89",  "999999999.99", "9999999999.99"}) {
    values.push_back(dec(text));
    values.push_back(-dec(text));
  }
  for (const Case& c : pictures) {
    const Picture p = picture(c.picture);
    for (const Decimal& v : values) {
      // The display stands for the rounded value, so the value read back is compared with rounded,
      // not with v.
      const Decimal rounded = v.rounded(c.places);
      const std::string display = p.format(v);
      SCOPED_TRACE(std::string(c.picture) + " " + v.toString() + " shown \"" + display + "\"");
      // Every display, hashes included, is exactly the mask's width.
      ASSERT_EQ(static_cast<int>(display.size()), p.width());
      if (display == hashes(display.size())) {
        // A hashed display cannot be read back, so the rounded value is typed in its plain form
        // without marks instead, and must be refused.
        EXPECT_EQ(p.read(rounded.toString(c.places)).index(), 1u);
        continue;
      }
      const auto back = p.read(display);
      // A mask without '-' still shows a negative value with its sign, but refuses it on entry. A
      // value like -0.004 rounds to zero and is not negative here.
      if (rounded.isNegative() && !c.allowsNegative) {
        EXPECT_EQ(back.index(), 1u);
        continue;
      }
      ASSERT_EQ(back.index(), 0u) << toUtf8(std::get<1>(back));
      const PictureValue& got = std::get<0>(back);
      // Masks without places read as int64 (alternative 0) and masks with places read as Decimal
      // (alternative 1); the int64 is widened to a Decimal for the comparison.
      ASSERT_EQ(got.index(), c.places == 0 ? 0u : 1u);
      EXPECT_EQ(c.places == 0 ? Decimal(std::get<std::int64_t>(got)) : std::get<Decimal>(got), rounded);
    }
  }
}

// The limits from the refusal rules are checked here on the exact boundary: 11 integer digits for
// n-14.2 and 10 with the sign, 14 for n-14 and 13 with the sign.
TEST(NumberPicture, EntryIsAcceptedExactlyWhenItsValueShowsWithoutHashes) {
  // The widest values each picture takes, and one digit more, typed without marks.
  expectReads(
      {{"n-14.2", "99999999999,99", value(dec("99999999999.99"))},
       {"n-14.2", "-9999999999,99", value(dec("-9999999999.99"))},
       {"n-14.2", "100.000.000.000", refusal("El número no entra en el campo: admite como máximo 11 cifras enteras.")},
       {"n-14", "99999999999999", value(std::int64_t{99999999999999})},
       {"n-14", "-9999999999999", value(std::int64_t{-9999999999999})},
       {"n-14", "-99999999999999",
        refusal("El número no entra en el campo: admite como máximo 13 cifras enteras con el signo.")}});
  // At the limit the plain form fills the width exactly: "99999999999,99" is 14 characters, so the
  // marks are dropped and nothing is cut.
  EXPECT_EQ(shown("n-14.2", dec("99999999999.99")), "99999999999,99");
  EXPECT_EQ(shown("n-14.2", dec("-9999999999.99")), "-9999999999,99");
}

// Dates are int64 day numbers from makeDate. d14 shows only mm/aaaa in 7 columns. kNoDate shows as
// blanks of the mask's width, and day numbers outside the calendar (here -5, 2 and one past
// kLastDate) show as hashes.
TEST(DatePicture, ShowsDayMonthYearOrMonthYear) {
  const std::int64_t march5 = makeDate(5, 3, 2012);
  expectFormats({{"d6", march5, "05/03/2012"},
                 {"D6", march5, "05/03/2012"},
                 {"D17", march5, "05/03/2012"},
                 {"d14", march5, "03/2012"},
                 {"d6", std::int64_t{kFirstDate}, "01/01/1801"},
                 {"d6", std::int64_t{kLastDate}, "31/12/9999"},
                 {"d6", std::int64_t{kNoDate}, "          "},
                 {"d14", std::int64_t{kNoDate}, "       "},
                 {"d6", std::int64_t{-5}, hashes(10)},
                 {"d6", std::int64_t{2}, hashes(10)},
                 {"d14", std::int64_t{kLastDate} + 1, hashes(7)}});
}

// Day, month and year may be separated by '/', '-' or '.', and surrounding blanks are ignored. A
// two-digit year 00–49 reads as 20xx and 50–99 as 19xx. d14 reads month and year and gives the
// first of that month; empty entry gives kNoDate.
TEST(DatePicture, ReadsDayMonthYearWithAnySeparator) {
  expectReads({{"d6", "5/3/2012", value(std::int64_t{makeDate(5, 3, 2012)})},
               {"d6", "05-03-2012", value(std::int64_t{makeDate(5, 3, 2012)})},
               {"D6", "5.3.2012", value(std::int64_t{makeDate(5, 3, 2012)})},
               {"D17", "  05/03/12  ", value(std::int64_t{makeDate(5, 3, 2012)})},
               {"d6", "1/1/49", value(std::int64_t{makeDate(1, 1, 2049)})},
               {"d6", "1/1/50", value(std::int64_t{makeDate(1, 1, 1950)})},
               {"d6", "31/12/99", value(std::int64_t{makeDate(31, 12, 1999)})},
               {"d6", "1/1/00", value(std::int64_t{makeDate(1, 1, 2000)})},
               {"d6", "29/02/2024", value(std::int64_t{makeDate(29, 2, 2024)})},
               {"d6", "01/01/1801", value(std::int64_t{kFirstDate})},
               {"d6", "31/12/9999", value(std::int64_t{kLastDate})},
               {"d6", "", value(std::int64_t{kNoDate})},
               {"d14", "3/2012", value(std::int64_t{makeDate(1, 3, 2012)})},
               {"d14", "12-99", value(std::int64_t{makeDate(1, 12, 1999)})},
               {"d14", "", value(std::int64_t{kNoDate})}});
}

// A well-shaped day that the month or year lacks gives "no existe"; a month outside 1–12 and a
// year before 1801 get their own reasons. A shape error quotes the entry: letters, a 3- or 5-digit
// year, a missing or extra part, no separator, a sign, a 3-digit day, or a blank as separator. d14
// refuses a full date with the mm/aaaa shape in its reason.
TEST(DatePicture, RefusesBadDatesWithTheReason) {
  const auto malformed = [](const char* entry) {
    return refusal("La fecha \"" + std::string(entry) + "\" no es válida: escríbala como dd/mm/aaaa.");
  };
  const auto noSuchDate = [](const char* entry) {
    return refusal("La fecha \"" + std::string(entry) + "\" no existe.");
  };
  expectReads({{"d6", "31/02/2012", noSuchDate("31/02/2012")},
               {"d6", "29/02/2023", noSuchDate("29/02/2023")},
               {"d6", "31/04/2012", noSuchDate("31/04/2012")},
               {"d6", "0/3/2012", noSuchDate("0/3/2012")},
               {"d6", "32/1/2012", noSuchDate("32/1/2012")},
               {"d6", "1/13/2012", refusal("El mes 13 no existe.")},
               {"d6", "1/0/2012", refusal("El mes 0 no existe.")},
               {"d6", "31/12/1800", refusal("El año 1800 es anterior a 1801, el primero del calendario.")},
               {"d6", "1/1/0001", refusal("El año 1 es anterior a 1801, el primero del calendario.")},
               {"d6", "1/ene/2012", malformed("1/ene/2012")},
               {"d6", "5/3/212", malformed("5/3/212")},
               {"d6", "5/3/20120", malformed("5/3/20120")},
               {"d6", "5//2012", malformed("5//2012")},
               {"d6", "5/3", malformed("5/3")},
               {"d6", "5/3/2012/1", malformed("5/3/2012/1")},
               {"d6", "05032012", malformed("05032012")},
               {"d6", "-5/3/2012", malformed("-5/3/2012")},
               {"d6", "005/3/2012", malformed("005/3/2012")},
               {"d6", "5 3 2012", malformed("5 3 2012")},
               {"d14", "5/3/2012", refusal("La fecha \"5/3/2012\" no es válida: escríbala como mm/aaaa.")},
               {"d14", "13/2012", refusal("El mes 13 no existe.")},
               {"d14", "12/1800", refusal("El año 1800 es anterior a 1801, el primero del calendario.")}});
}

// The days chosen include the calendar bounds, 28 Feb and 1 Mar 1900, 29 Feb 2000, and the two
// sides of the two-digit year split; the display has four-digit years, so they must read back
// unchanged. d14 loses the day, so it expects the first of the month.
TEST(DatePicture, EveryShownDateReadsBackAsTheSameDay) {
  for (const char* text : {"d6", "D17", "d14"}) {
    const Picture p = picture(text);
    for (Date day : {kFirstDate, makeDate(28, 2, 1900), makeDate(1, 3, 1900), makeDate(29, 2, 2000),
                     makeDate(31, 12, 2049), makeDate(1, 1, 2050), makeDate(5, 3, 2012), kLastDate}) {
      // Width 7 identifies the mm/aaaa mask among the three.
      const Date expected = p.width() == 7 ? makeDate(1, monthOf(day), yearOf(day)) : day;
      const auto back = p.read(p.format(std::int64_t{day}));
      ASSERT_EQ(back.index(), 0u) << text << " " << p.format(std::int64_t{day});
      EXPECT_EQ(std::get<0>(back), PictureValue(std::int64_t{expected})) << text << " " << p.format(std::int64_t{day});
    }
  }
}

// Times are int64 values from makeTime; hundredths are dropped, not rounded, so 23:59:59.99 shows
// 23:59:59. The value 0 means no time and shows blanks, and values below 0 or above a day's
// hundredths show hashes.
TEST(TimePicture, ShowsHoursMinutesSeconds) {
  expectFormats({{"T8", std::int64_t{makeTime(9, 5, 7)}, "09:05:07"},
                 {"T8", std::int64_t{makeTime(13, 4, 5, 99)}, "13:04:05"},
                 {"T8", std::int64_t{makeTime(0, 0, 0)}, "00:00:00"},  // midnight is a time, not "no time"
                 {"T8", std::int64_t{makeTime(23, 59, 59, 99)}, "23:59:59"},
                 {"T8", std::int64_t{0}, "        "},
                 {"T8", std::int64_t{-1}, hashes(8)},
                 {"T8", std::int64_t{kHundredthsPerDay} + 1, hashes(8)}});
}

// The entry is hh:mm or hh:mm:ss, with a one- or two-digit hour and two-digit minutes and seconds.
// An hour of 24 or a minute or second of 60 gives "no existe"; any other shape gives the quoted
// shape reason. Empty entry gives 0 (no time), while "0:00" gives makeTime(0, 0, 0), so midnight
// and no time stay apart.
TEST(TimePicture, ReadsHoursAndMinutesAndRefusesTimesThatDoNotExist) {
  const auto malformed = [](const char* entry) {
    return refusal("La hora \"" + std::string(entry) + "\" no es válida: escríbala como hh:mm o hh:mm:ss.");
  };
  const auto noSuchTime = [](const char* entry) {
    return refusal("La hora \"" + std::string(entry) + "\" no existe.");
  };
  expectReads({{"T8", "9:05", value(std::int64_t{makeTime(9, 5, 0)})},
               {"T8", "09:05:07", value(std::int64_t{makeTime(9, 5, 7)})},
               {"T8", " 23:59:59 ", value(std::int64_t{makeTime(23, 59, 59)})},
               {"T8", "0:00", value(std::int64_t{makeTime(0, 0, 0)})},
               {"T8", "", value(std::int64_t{0})},
               {"T8", "24:00", noSuchTime("24:00")},
               {"T8", "9:60", noSuchTime("9:60")},
               {"T8", "9:05:60", noSuchTime("9:05:60")},
               {"T8", "9:5", malformed("9:5")},
               {"T8", "9", malformed("9")},
               {"T8", "9:05:07:00", malformed("9:05:07:00")},
               {"T8", "123:00", malformed("123:00")},
               {"T8", "9.05", malformed("9.05")},
               {"T8", "-1:00", malformed("-1:00")},
               {"T8", "ab:cd", malformed("ab:cd")}});
}

// Each '#' takes the next digit and every other character is copied as written. Dashes and blanks
// in the stored text are skipped. When there are fewer digits than '#', the remaining '#'
// positions show blanks, and B blanks the whole field when there are no digits. An int64 value is
// laid out by its decimal digits.
TEST(PatternPicture, LaysTheDigitsIntoThePattern) {
  expectFormats({{"P##-########-#P", std::string("20123456786"), "20-12345678-6"},
                 {"@p##-########-#pb", std::string("20123456786"), "20-12345678-6"},
                 {"P##-########-#P", std::int64_t{20123456786}, "20-12345678-6"},
                 {"P##-########-#P", std::string(""), "  -        - "},
                 {"P##-########-#PB", std::string(""), "             "},
                 {"P##-########-#PB", std::string("   "), "             "},
                 {"P##-########-#P", std::string("2012"), "20-12      - "},
                 // Stored by hand or by another program with its dashes or blanks: the same digits.
                 {"P##-########-#P", std::string("20-12345678-6"), "20-12345678-6"},
                 {"P##-########-#P", std::string("20 12345678 6"), "20-12345678-6"},
                 // What the pattern cannot show whole never shows cut or altered.
                 {"P##-########-#P", std::string("201234567861"), hashes(13)},
                 {"P##-########-#PB", std::string("20A23456786"), hashes(13)},
                 // Literal characters keep the case they were written in.
                 {"P#a#P", std::string("12"), "1a2"}});
}

// Entry must have exactly as many digits as the pattern has '#', either alone or in the pattern's
// exact shape; surrounding blanks are ignored. Entry made only of literals and blanks reads as the
// empty string, so a blank display reads back. Blanks where dashes belong are refused on entry,
// although format accepts them in a stored value.
TEST(PatternPicture, ReadsTheDigitsWithOrWithoutTheLiteralCharacters) {
  const std::string reason = refusal("Se esperan 11 dígitos, solos o con la forma ##-########-#.");
  expectReads({{"P##-########-#P", "20123456786", value(std::string("20123456786"))},
               {"P##-########-#P", "20-12345678-6", value(std::string("20123456786"))},
               {"P##-########-#PB", "  20-12345678-6 ", value(std::string("20123456786"))},
               {"P##-########-#PB", "", value(std::string())},
               {"P##-########-#P", "   ", value(std::string())},
               {"P##-########-#P", "2012345678", reason},
               {"P##-########-#P", "201234567861", reason},
               {"P##-########-#P", "20-1234567-86", reason},
               {"P##-########-#P", "20-12345678-", reason},
               {"P##-########-#P", "20 12345678 6", reason},
               {"P##-########-#P", "20.12345678.6", reason},
               {"P##-########-#P", "20-12345678-X", reason},
               {"P##-########-#P", "  -        - ", value(std::string())},
               {"P##-########-#P", "--", value(std::string())},
               {"P##-########-#P", "20-12      - ", reason},
               {"P#P", "12", refusal("Se esperan 1 dígito, solos o con la forma #.")}});
}

// Both the empty value and all zeros must come back unchanged; eleven zeros must not read as
// empty.
TEST(PatternPicture, EveryShownValueReadsBackAsTheSameDigits) {
  for (const char* text : {"P##-########-#P", "P##-########-#PB"}) {
    const Picture p = picture(text);
    for (const char* digits : {"", "20123456786", "00000000000"}) {
      const auto back = p.read(p.format(std::string(digits)));
      ASSERT_EQ(back.index(), 0u) << text << " \"" << p.format(std::string(digits)) << "\"";
      EXPECT_EQ(std::get<0>(back), PictureValue(std::string(digits))) << text;
    }
  }
}

// format throws ValueError when the value's kind does not suit the mask, and the message names the
// mask. A Decimal is refused by a date mask even though an int64 day number would be shown.
TEST(Picture, FormatRefusesValuesThePictureCannotShow) {
  EXPECT_THROW(picture("n-14.2").format(std::string("12")), ValueError);
  EXPECT_THROW(picture("d6").format(dec("40000")), ValueError);
  EXPECT_THROW(picture("T8").format(std::string("09:00")), ValueError);
  try {
    picture("n5").format(std::string("x"));
    ADD_FAILURE() << "no ValueError";
  } catch (const ValueError& e) {
    EXPECT_EQ(toUtf8(e.what()), "La máscara n5 no puede mostrar un texto.");
  }
}

// formatDate and formatTime take the mask as text and throw ValueError when it does not parse
// ("D18") or is not of their kind; the message quotes the mask.
TEST(FormatDateAndTime, UseTheDateAndTimePicturesOfTheErrorLog) {
  EXPECT_EQ(formatDate(makeDate(5, 3, 2012), "D17"), "05/03/2012");
  EXPECT_EQ(formatDate(makeDate(5, 3, 2012), "@d14"), "03/2012");
  EXPECT_EQ(formatDate(kNoDate, "d6"), "          ");
  EXPECT_EQ(formatTime(makeTime(13, 4, 5), "T8"), "13:04:05");
  try {
    formatDate(makeDate(5, 3, 2012), "T8");
    ADD_FAILURE() << "no ValueError";
  } catch (const ValueError& e) {
    EXPECT_EQ(toUtf8(e.what()), "\"T8\" no es una máscara de fecha.");
  }
  EXPECT_THROW(formatDate(makeDate(5, 3, 2012), "n-14"), ValueError);
  EXPECT_THROW(formatDate(makeDate(5, 3, 2012), "D18"), ValueError);
  EXPECT_THROW(formatTime(makeTime(13, 4, 5), "d6"), ValueError);
}
