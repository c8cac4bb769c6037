/*
 * Tests the single-byte text helpers: clip and the comparisons treat trailing blanks as padding,
 * upper and lower change case inside code page 1252, and assignFixed and FixedString keep a fixed
 * width by padding or cutting. The _cp literal, toUtf8 and fromUtf8 convert between UTF-8 and code
 * page 1252.
 */
#include "runtime/values/text.h"

#include <gtest/gtest.h>

using namespace runtime;

TEST(Text, ClipRemovesOnlyTrailingBlanks) {
  EXPECT_EQ(clip("  ab  "), "  ab");
  EXPECT_EQ(clip("    "), "");
  EXPECT_EQ(clip("a\tb \t"), "a\tb \t");  // only blanks are padding
}

TEST(Text, ComparisonIgnoresTrailingBlanksButNotLeadingOnes) {
  EXPECT_TRUE(equalText("AB", "AB   "));
  EXPECT_FALSE(equalText(" AB", "AB"));
  EXPECT_EQ(compareText("AB", "AB  "), std::strong_ordering::equal);
  EXPECT_EQ(compareText("AB", "ABC"), std::strong_ordering::less);
  // Bytes compare unsigned: an accented letter (0xE1) sorts after 'z'.
  EXPECT_EQ(compareText("\xE1", "z"), std::strong_ordering::greater);
}

TEST(Text, UpperAndLowerCoverAccentsAndEnye) {
  EXPECT_EQ(upper("almac\xE9n pe\xF1"
                  "a \xFC\xFF\x9A"),
            "ALMAC\xC9N PE\xD1"
            "A \xDC\x9F\x8A");
  EXPECT_EQ(lower("ALMAC\xC9N PE\xD1"
                  "A"),
            "almac\xE9n pe\xF1"
            "a");
  // Signs that look like letters but have no case stay as they are.
  EXPECT_EQ(upper("\xF7\xDF\xAA\xBA"), "\xF7\xDF\xAA\xBA");
  EXPECT_EQ(lower("\xD7"), "\xD7");
}

// assignFixed takes the width from the array type, here 5, and writes every byte: it pads with
// blanks or cuts, and adds no terminator.
TEST(Text, AssignFixedPadsOrCutsToTheWidth) {
  char field[5];
  assignFixed(field, "ab");
  EXPECT_EQ(std::string_view(field, 5), "ab   ");
  assignFixed(field, "abcdefg");
  EXPECT_EQ(std::string_view(field, 5), "abcde");
  assignFixed(field, "");
  EXPECT_EQ(std::string_view(field, 5), "     ");
}

TEST(Text, LiteralsAreConvertedToWindows1252AtCompileTime) {
  constexpr std::string_view s = "Depósito ¡¡ Ñ €"_cp;
  EXPECT_EQ(s, "Dep\xF3sito \xA1\xA1 \xD1 \x80");
  EXPECT_EQ(""_cp, "");
}

TEST(Text, Utf8RoundTripsEveryWindows1252Character) {
  std::string all;
  // The loop starts at 1 so the string holds no NUL; every byte from 1 to 255 must survive the
  // trip both ways.
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  const std::string utf8 = toUtf8(all);
  EXPECT_EQ(fromUtf8(utf8), all);
  EXPECT_EQ(toUtf8("\x80"), "€");
  EXPECT_EQ(toUtf8("Cuil incorrecto \xA1\xA1"), "Cuil incorrecto ¡¡");
}

TEST(Text, UnrepresentableOrMalformedUtf8BecomesQuestionMark) {
  EXPECT_EQ(fromUtf8("a中b"), "a?b");
  EXPECT_EQ(fromUtf8("a\xC3"), "a?");     // cut sequence
  EXPECT_EQ(fromUtf8("\xC0\xAF"), "??");  // overlong form
  EXPECT_FALSE(representableInCp1252("中"));
  EXPECT_FALSE(representableInCp1252("\xC3"));
  EXPECT_TRUE(representableInCp1252("Ñandú ¿?"));
}

// A FixedString starts as blanks of its width, and assignment cuts to the width or pads. == and +
// work on the clipped text, so a 13-wide and a 40-wide field holding "12" compare equal, and
// concatenation adds no padding.
TEST(Text, FixedStringKeepsItsWidthAndComparesClipped) {
  FixedString<13> boleta;
  EXPECT_EQ(boleta.view(), std::string(13, ' '));
  boleta = "0000000123456789";
  EXPECT_EQ(boleta.view(), "0000000123456");
  boleta = "12";
  EXPECT_TRUE(boleta == "12");
  EXPECT_EQ(boleta + "/x", "12/x");
  FixedString<40> other("12");
  EXPECT_TRUE(boleta == other);
}
