// The text order of keys: Windows-1252 byte order of capitals, trailing blanks ignored.

#include <gtest/gtest.h>

#include <string>

#include "runtime/storage/sqlite/collation.h"
#include "runtime/values/text.h"

namespace {

using runtime::storage::sqlite::compareKeyText;

// Reduces a comparison result to -1, 0 or 1, so the cases check only which way compareKeyText
// orders two texts and not by how much.
int sign(int v) { return (v > 0) - (v < 0); }

// Each case is checked both ways without case, where swapping the texts must flip the sign: "ab"
// against "abc" gives -1, so "abc" against "ab" must give 1. The case-sensitive sign is checked in
// one direction only.
TEST(KeyCollation, ComparesStoredUtf8AsWindows1252TextWithoutCaseOrTrailingBlanks) {
  const struct {
    std::string a;
    std::string b;
    // The expected sign with case ignored (third argument true); withCase is the sign with it
    // false. For example, "abc" against "ABC" is 0 without case but 1 with it, since a small
    // letter sorts above its capital.
    int noCase;
    int withCase;
  } cases[] = {
      {"abc", "ABC", 0, 1},       {"abc  ", "ABC", 0, 1},   {"abc", "abc   ", 0, 0},  {"", "   ", 0, 0},
      {"ab", "abc", -1, -1},      {"ab c", "ab", 1, 1},     {" a", "a", -1, -1},  // leading blanks count
      {"álamo", "ÁLAMO", 0, 1},                                                   // accented letters have capitals too
      {"zorro", "álamo", -1, -1},                                                 // Á (C1) sorts after Z
      {"ñ", "Ñ", 0, 1},           {"Ñandú", "Nandu", 1, 1}, {"œuvre", "Œuvre", 0, 1}, {"ÿ", "Ÿ", 0, 1},
      {"€", "Z", 1, 1},      // € is 80 in Windows-1252
      {"a\x01", "a", 1, 1},  // only blanks are trailing blanks
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sign(compareKeyText(c.a, c.b, true)), c.noCase) << c.a << " / " << c.b;
    EXPECT_EQ(sign(compareKeyText(c.b, c.a, true)), -c.noCase) << c.b << " / " << c.a;
    EXPECT_EQ(sign(compareKeyText(c.a, c.b, false)), c.withCase) << c.a << " / " << c.b;
  }
}

// Every ordered pair of the ten words, each word with itself included, must order as the program's
// own comparison orders the two words after both are converted from UTF-8 and put in capitals.
TEST(KeyCollation, AgreesWithTheProgramsOwnTextComparisonOfCapitals) {
  const std::string words[] = {"Peña", "PEÑA", "pena", "Pérez", "perez", "Zapata", "ábaco", "Ábaco", "über", "Ü"};
  for (const auto& a : words) {
    for (const auto& b : words) {
      const auto expected =
          runtime::compareText(runtime::upper(runtime::fromUtf8(a)), runtime::upper(runtime::fromUtf8(b)));
      EXPECT_EQ(sign(compareKeyText(a, b, true)), expected < 0 ? -1 : (expected > 0 ? 1 : 0)) << a << " / " << b;
    }
  }
}

}  // namespace
