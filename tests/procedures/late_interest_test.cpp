// The due date of a declaration's slip and the late interest it owes, worked out by hand: simple interest, a
// monthly rate spread over a commercial month of 30 days, day by day at the rate in force that day, rounded half
// up to the cent once per line.

#include "procedures/late_interest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/values/text.h"
#include "runtime/values/value_error.h"

namespace {

using procedures::MonthlyRate;
using runtime::Date;
using runtime::Decimal;
using runtime::makeDate;

Decimal money(const char* text) { return *Decimal::parse(text); }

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

TEST(LateInterest, WorkedExamples) {
  const std::vector<MonthlyRate> threePercent{{makeDate(1, 1, 2012), money("3.00")}};
  // 3 % a month until 20 April 2012, 4,50 % from 21 April.
  const std::vector<MonthlyRate> changing{{makeDate(1, 1, 2012), money("3.00")},
                                          {makeDate(21, 4, 2012), money("4.50")}};
  const std::vector<MonthlyRate> changingUnsorted{changing[1], changing[0]};
  const std::vector<MonthlyRate> twoPercent{{makeDate(1, 1, 2020), money("2.00")}};
  struct Case {
    const char* what;
    const char* deposit;
    Date due, until;
    std::vector<MonthlyRate> rates;
    std::int32_t days;
    const char* interest;
  };
  const Case cases[] = {
      // 1 000 x 3 % x 30/30.
      {"a month late at one rate", "1000.00", makeDate(15, 4, 2012), makeDate(15, 5, 2012), threePercent, 30,
       "30.00"},
      // 5 days (16 to 20 April) at 3 % and 5 days (21 to 25 April) at 4,50 %: 37,5 percent-days;
      // 24,69 x 37,5 / 3 000 = 0,308625.
      {"the rate changes inside the late days", "24.69", makeDate(15, 4, 2012), makeDate(25, 4, 2012), changing, 10,
       "0.31"},
      {"the rates in any order", "24.69", makeDate(15, 4, 2012), makeDate(25, 4, 2012), changingUnsorted, 10,
       "0.31"},
      // The new rate from the first late day on: 10 days at 4,50 %: 10 x 45 / 3 000 = 0,15.
      {"a rate that starts on the first late day", "10.00", makeDate(20, 4, 2012), makeDate(30, 4, 2012), changing,
       10, "0.15"},
      // 10 x 37,5 / 3 000 = 0,125: the half cent goes up.
      {"half a cent goes up", "10.00", makeDate(15, 4, 2012), makeDate(25, 4, 2012), changing, 10, "0.13"},
      // 9,98 x 1,50 / 3 000 = 0,00499.
      {"under half a cent goes", "9.98", makeDate(15, 4, 2012), makeDate(16, 4, 2012),
       {{makeDate(1, 1, 2012), money("1.50")}}, 1, "0.00"},
      // Due 15 February 2028: 16 to 29 February (14 days) and 1 to 15 March (15 days); 1 500 x 2 % x 29/30.
      {"a leap February counts its 29th", "1500.00", makeDate(15, 2, 2028), makeDate(15, 3, 2028), twoPercent, 29,
       "29.00"},
      {"a February of 28 days", "1500.00", makeDate(15, 2, 2027), makeDate(15, 3, 2027), twoPercent, 28, "28.00"},
      // A year late across a leap day at 2 %: 366 days; 1 500 x 2 % x 366/30 = 366.
      {"a year across a leap day", "1500.00", makeDate(15, 1, 2028), makeDate(15, 1, 2029), twoPercent, 366,
       "366.00"},
      {"paid on the due date", "1000.00", makeDate(15, 4, 2012), makeDate(15, 4, 2012), threePercent, 0, "0.00"},
      {"before the due date, even without rates", "1000.00", makeDate(15, 4, 2012), makeDate(1, 4, 2012), {}, 0,
       "0.00"},
      {"nothing deposited owes nothing", "0.00", makeDate(15, 4, 2012), makeDate(15, 5, 2012), {}, 30, "0.00"},
      {"a rate of zero", "1000.00", makeDate(15, 4, 2012), makeDate(15, 5, 2012),
       {{makeDate(1, 1, 2012), money("0.00")}}, 30, "0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(procedures::lateDays(c.due, c.until), c.days);
    EXPECT_EQ(procedures::lateInterest(money(c.deposit), c.due, c.until, c.rates), money(c.interest));
  }
}

TEST(LateInterest, ALateDayBeforeEveryRateIsRefusedNamingTheDayNotChargedNothing) {
  const Date due = makeDate(15, 4, 2012);
  const std::vector<std::vector<MonthlyRate>> rateSets{
      {},
      {{makeDate(17, 4, 2012), Decimal(3)}},  // in force only from the second late day
  };
  for (const auto& rates : rateSets) {
    try {
      procedures::lateInterest(money("100.00"), due, makeDate(30, 4, 2012), rates);
      ADD_FAILURE() << "charged with " << rates.size() << " rates";
    } catch (const runtime::ValueError& e) {
      EXPECT_THAT(runtime::toUtf8(e.what()), ::testing::HasSubstr("No hay tasa de interés vigente el 16/04/2012"));
    }
  }
}

}  // namespace
