/*
 * Checks the serial date and time values. A date is a day count in which the first of January 1801
 * is day 4, and kNoDate marks anything outside 1801 to 9999. Out-of-range days and months carry
 * into neighbouring months and years. Times count hundredths of a second from midnight plus one,
 * which leaves zero for an invalid time.
 */
#include "runtime/values/date.h"

#include <gtest/gtest.h>

#include <array>

using namespace runtime;

TEST(Date, DayFourIsTheFirstOfJanuary1801) {
  EXPECT_EQ(makeDate(1, 1, 1801), 4);
  EXPECT_EQ(makeDate(31, 12, 1800), kNoDate);  // before the calendar
  EXPECT_EQ(makeDate(31, 12, 9999), kLastDate);
  EXPECT_EQ(makeDate(1, 1, 10000), kNoDate);
  const CivilDate first = civil(4);
  EXPECT_EQ(first.day, 1);
  EXPECT_EQ(first.month, 1);
  EXPECT_EQ(first.year, 1801);
}

TEST(Date, RoundTripsAndKnownDays) {
  struct Case {
    int d, m, y, weekday;
  };
  // Weekdays: 0 Sunday .. 6 Saturday.
  for (const Case& c :
       std::array<Case, 5>{{{29, 2, 2000, 2}, {28, 2, 1900, 3}, {1, 3, 2024, 5}, {12, 12, 2026, 6}, {9, 7, 1816, 2}}}) {
    const Date date = makeDate(c.d, c.m, c.y);
    ASSERT_NE(date, kNoDate);
    EXPECT_EQ(dayOf(date), c.d);
    EXPECT_EQ(monthOf(date), c.m);
    EXPECT_EQ(yearOf(date), c.y);
    EXPECT_EQ(weekday(date), c.weekday) << c.d << "/" << c.m << "/" << c.y;
  }
  // Subtracting two dates gives days, which is how leap years are checked: 2024 has a 29th of
  // February, 1900 does not.
  EXPECT_EQ(makeDate(1, 3, 2024) - makeDate(28, 2, 2024), 2);  // leap year
  EXPECT_EQ(makeDate(1, 3, 1900) - makeDate(28, 2, 1900), 1);  // not a leap year
}

TEST(Date, OutOfRangeDaysAndMonthsRollOver) {
  EXPECT_EQ(makeDate(0, 3, 2024), makeDate(29, 2, 2024));
  EXPECT_EQ(makeDate(32, 1, 2025), makeDate(1, 2, 2025));
  EXPECT_EQ(makeDate(1, 13, 2025), makeDate(1, 1, 2026));
  EXPECT_EQ(makeDate(1, 0, 2025), makeDate(1, 12, 2024));
  // Month 0 is December of the year before, so month -11 steps back eleven more to January.
  EXPECT_EQ(makeDate(1, -11, 2025), makeDate(1, 1, 2024));
}

TEST(Date, NoDateHasNoParts) {
  EXPECT_EQ(dayOf(kNoDate), 0);
  EXPECT_EQ(monthOf(kNoDate), 0);
  EXPECT_EQ(yearOf(kNoDate), 0);
}

TEST(Date, TodayIsInTheCalendar) {
  const Date t = today();
  EXPECT_GE(yearOf(t), 2024);
}

TEST(Time, HundredthsFromMidnightPlusOne) {
  EXPECT_EQ(makeTime(0, 0, 0), 1);
  EXPECT_EQ(makeTime(1, 0, 0), 360001);
  // 23:59:59.99 is 8,639,999 hundredths after midnight; plus one, that gives the value the test
  // pins as kHundredthsPerDay.
  EXPECT_EQ(makeTime(23, 59, 59, 99), kHundredthsPerDay);
  EXPECT_EQ(makeTime(24, 0, 0), 0);
  EXPECT_EQ(makeTime(12, 60, 0), 0);
  const Time now = clockNow();
  EXPECT_GE(now, 1);
  EXPECT_LE(now, kHundredthsPerDay);
}
