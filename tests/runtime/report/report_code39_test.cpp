/*
 * Checks the Code 39 tables and encoder. patternOf gives the nine narrow or wide elements of one
 * character. encode joins the patterns of a text framed by '*', with a narrow gap after each
 * character but the last. symbolModules, modulesWithQuietZones and checkPrintable turn that into
 * the width and height a place on the page needs. Bad texts and places that are too small are
 * refused with ReportError messages that name the cause.
 */
#include "runtime/report/code39.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>

#include "runtime/report/report_error.h"
#include "runtime/values/text.h"

namespace runtime::report::code39 {
namespace {

using ::testing::HasSubstr;

// The 43 data characters; with the start and stop character '*' they make the 44 patterns checked
// below.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// Counts the wide elements at first, first+2 and so on. Starting from 0 these are the bars, and
// from 1 the spaces.
int wideCount(const Pattern& pattern, std::size_t first) {
  int count = 0;
  for (std::size_t i = first; i < pattern.size(); i += 2) count += pattern[i] ? 1 : 0;
  return count;
}

// Spells a pattern as 'n' and 'w' so that patterns can be kept and compared in a set.
std::string patternText(const Pattern& pattern) {
  std::string text;
  for (bool wide : pattern) text += wide ? 'w' : 'n';
  return text;
}

TEST(Code39Table, EveryCharacterHasThreeWideElementsAndADistinctPattern) {
  std::set<std::string> seen;
  for (char c : std::string(kAlphabet) + "*") {
    SCOPED_TRACE(std::string("character ") + c);
    const std::optional<Pattern> pattern = patternOf(c);
    ASSERT_TRUE(pattern.has_value());
    EXPECT_EQ(wideCount(*pattern, 0) + wideCount(*pattern, 1), 3);
    // The four characters $ / + % are the ones with three wide spaces and only narrow bars; every other
    // character has two wide bars and one wide space. A reader tells the two families apart by this.
    const bool spaceFamily = std::string_view("$/+%").find(c) != std::string_view::npos;
    EXPECT_EQ(wideCount(*pattern, 1), spaceFamily ? 3 : 1);
    EXPECT_TRUE(seen.insert(patternText(*pattern)).second) << "pattern used twice";
  }
  EXPECT_EQ(seen.size(), 44u);
}

TEST(Code39Table, HasNoLowerCaseAccentsOrOtherSigns) {
  // The explicit length 9 keeps the NUL byte in the string; ñ and Ñ are appended through a _cp
  // literal.
  const std::string outside = std::string("az@#_,;\t\0", 9).append("ñÑ"_cp);
  for (char c : outside) EXPECT_FALSE(patternOf(c).has_value()) << int(c);
}

TEST(Code39Encode, FramesTheDataWithStartAndStopAndNarrowGaps) {
  // Four characters of nine elements each, plus three narrow gaps between them: 4 * 10 - 1 = 39.
  const std::vector<bool> elements = encode("*12*");
  ASSERT_EQ(elements.size(), 4u * 10 - 1);
  // encode adds the framing stars when the text lacks them, so "12" and "*12*" give the same
  // elements.
  EXPECT_EQ(elements, encode("12"));
  const Pattern star = *patternOf('*');
  const Pattern one = *patternOf('1');
  EXPECT_TRUE(std::equal(star.begin(), star.end(), elements.begin()));
  EXPECT_TRUE(std::equal(one.begin(), one.end(), elements.begin() + 10));
  EXPECT_TRUE(std::equal(star.begin(), star.end(), elements.end() - 9));
  // The gaps sit at 9, 19 and 29, one after each character but the last.
  for (std::size_t gap = 9; gap < elements.size(); gap += 10) EXPECT_FALSE(elements[gap]) << gap;
}

TEST(Code39Encode, TakesTheSlipCodesWhoseShortBankCodeLeavesBlanks) {
  // Space is in the alphabet, so blanks inside the code are data and are not refused.
  EXPECT_NO_THROW(encode("*001  12012345678603127*"));
}

TEST(Code39Encode, SymbolWidthAgreesWithTheModuleCount) {
  for (std::string_view text : {"", "7", "0012312012345678603127", "0012320007000012345000000024697"}) {
    const std::vector<bool> elements = encode(text);
    // Narrow elements count one module and wide ones kWideToNarrow. The total must match
    // symbolModules, and the quiet zones add kQuietZoneModules on each side.
    const int modules = std::accumulate(elements.begin(), elements.end(), 0,
                                        [](int sum, bool wide) { return sum + (wide ? kWideToNarrow : 1); });
    EXPECT_EQ(modules, symbolModules(text.size())) << text;
    EXPECT_EQ(modulesWithQuietZones(text.size()), modules + 2 * kQuietZoneModules);
  }
}

TEST(Code39Encode, RefusesWhatTheSymbologyCannotCarryNamingTheCharacter) {
  // A '*' is refused inside the data, when it has no partner and when it stands alone; a comma and
  // letters outside the table are refused too.
  const std::pair<std::string, std::string> cases[] = {
      {"12a4", "'a'"},   {std::string("*0012-ñ*"_cp), std::string("'ñ'"_cp)},
      {"1*2", "'*'"},    {"*12*3*", "'*'"},
      {"*", "'*'"},      {"*12", "'*'"},
      {"12.5,0", "','"},
  };
  for (const auto& [text, named] : cases) {
    try {
      encode(text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const ReportError& error) {
      EXPECT_THAT(error.what(), HasSubstr(std::string("El código de barras \""_cp).append(text).append("\""))) << text;
      EXPECT_THAT(error.what(), HasSubstr(named)) << text;
    }
  }
}

TEST(Code39Fit, NeedsNarrowBarsOfSevenAndAHalfThousandthsOfAnInch) {
  const std::size_t length = 31;  // a 33-character slip code without its '*'
  const int modules = modulesWithQuietZones(length);
  // With narrow bars of 7.5 units the width must be 7.5 * modules. (15 * modules + 1) / 2 rounds
  // an odd half up. One unit less is refused, with a message that names this width.
  const Units fits = (15 * modules + 1) / 2;
  const std::string text(length, '5');
  EXPECT_NO_THROW(checkPrintable(text, {0, 0, fits, 2000}));
  try {
    checkPrintable(text, {0, 0, fits - 1, 2000});
    ADD_FAILURE() << "a too narrow place was accepted";
  } catch (const ReportError& error) {
    EXPECT_THAT(error.what(), HasSubstr("no cabe"));
    EXPECT_THAT(error.what(), HasSubstr(std::to_string(fits)));
  }
}

TEST(Code39Fit, NeedsAQuarterInchAndFifteenPercentOfTheBarsLength) {
  struct Case {
    std::string text;
    Units width;
    Units height;
    bool accepted;
  };
  // 31 characters in 6000 units: the bars fill 6000 * 527 / 547 = 5780 of them, so 15 % is 867.
  // 2 characters in 1000 units: the bars fill 759, whose 15 % is less than the quarter inch.
  const Case cases[] = {{std::string(31, '0'), 6000, 867, true},
                        {std::string(31, '0'), 6000, 866, false},
                        {"42", 1000, 250, true},
                        {"42", 1000, 249, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.width) + " x " + std::to_string(c.height));
    if (c.accepted) {
      EXPECT_NO_THROW(checkPrintable(c.text, {0, 0, c.width, c.height}));
    } else {
      try {
        checkPrintable(c.text, {0, 0, c.width, c.height});
        ADD_FAILURE() << "a too low place was accepted";
      } catch (const ReportError& error) {
        EXPECT_THAT(error.what(), HasSubstr("demasiado bajo"));
      }
    }
  }
}

}  // namespace
}  // namespace runtime::report::code39
