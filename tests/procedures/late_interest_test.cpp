// The due date of a declaration's slip, worked out by hand.

#include "procedures/late_interest.h"

#include <gtest/gtest.h>

namespace {

using runtime::Date;
using runtime::makeDate;

TEST(DueDate, IsTheDueDayOfTheMonthAfterThePeriodOrThatMonthsLastDay) {
  struct Case {
    int month, year, dueDay;
    Date due;
  };
  const Case cases[] = {
      {3, 2012, 15, makeDate(15, 4, 2012)},
      {12, 2026, 15, makeDate(15, 1, 2027)},   // the year rolls over
      {12, 2026, 31, makeDate(31, 1, 2027)},
      {1, 2024, 31, makeDate(29, 2, 2024)},    // a leap February ends on the 29th
      {1, 2023, 30, makeDate(28, 2, 2023)},
      {3, 2025, 31, makeDate(30, 4, 2025)},
      {5, 2025, 1, makeDate(1, 6, 2025)},
      {11, 2026, 14, makeDate(14, 12, 2026)},  // a Monday; a weekend day would stay as it is
  };
  for (const Case& c : cases) {
    EXPECT_EQ(procedures::dueDate(c.month, c.year, c.dueDay), c.due) << c.month << "/" << c.year << " day " << c.dueDay;
  }
}

}  // namespace
