#pragma once
// Dates and times as the program stores them. A date is a day number: 0 means "no date" and day 4 is
// 1 January 1801 (so day 1 is 29 December 1800); the calendar is proleptic Gregorian up to 31 December 9999.
// A time is 1 + hundredths of a second since midnight: 1 is midnight, 0 means "no time".

#include <cstdint>

namespace runtime {

using Date = std::int32_t;
using Time = std::int32_t;

struct CivilDate {
  int day = 0;
  int month = 0;
  int year = 0;
};

constexpr Date kNoDate = 0;
constexpr Date kFirstDate = 4;       // 1 January 1801
constexpr Date kLastDate = 2994626;  // 31 December 9999

// The day number of day/month/year. Months outside 1..12 roll into neighbouring years and days outside
// the month roll into neighbouring months (makeDate(0, 3, 2024) is the last day of February 2024).
// A result outside 1801..9999 is kNoDate.
Date makeDate(int day, int month, int year);
// Day, month and year of a day number; {0,0,0} for kNoDate or a number outside the calendar.
CivilDate civil(Date date);
inline int dayOf(Date d) { return civil(d).day; }
inline int monthOf(Date d) { return civil(d).month; }
inline int yearOf(Date d) { return civil(d).year; }
// 0 = Sunday ... 6 = Saturday.
int weekday(Date date);

Date today();
Time clockNow();

constexpr Time kHundredthsPerDay = 24 * 60 * 60 * 100;
// hours 0..23, minutes, seconds, hundredths; kNoTime-style 0 when out of range.
Time makeTime(int hours, int minutes, int seconds, int hundredths = 0);

}  // namespace runtime
