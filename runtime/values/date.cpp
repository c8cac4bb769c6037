/*
 * Converts between the program's day numbers and calendar dates, and builds time values. makeDate
 * and civil both pass through a count of days since 1970-01-01 and shift it by kEpoch. The
 * static_asserts tie that shift to kFirstDate and kLastDate. today and clockNow read the local
 * clock and send its fields through makeDate and makeTime, so their results keep the same ranges.
 */
#include "runtime/values/date.h"

#include <chrono>
#include <ctime>

namespace runtime {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Counts years from March, so a leap day falls last in its year and January and February belong
  // to the year before.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

constexpr CivilDate civilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(d), static_cast<int>(m), static_cast<int>(y + (m <= 2))};
}

// Day 0 of the program's calendar is 28 December 1800.
constexpr std::int64_t kEpoch = daysFromCivil(1800, 12, 28);
static_assert(daysFromCivil(1801, 1, 1) - kEpoch == kFirstDate);
static_assert(daysFromCivil(9999, 12, 31) - kEpoch == kLastDate);

}  // namespace

Date makeDate(int day, int month, int year) {
  std::int64_t y = year;
  std::int64_t m = month - 1;
  // Moves whole years out of the month, rounding toward minus infinity, so m ends in 0..11. Month
  // 0 gives m = -1, one year less, then m = 11 (December). Month 14 gives one year more and m = 1
  // (February).
  y += m >= 0 ? m / 12 : -((11 - m) / 12);
  m -= (y - year) * 12;
  const std::int64_t serial = daysFromCivil(y, static_cast<unsigned>(m + 1), 1) - kEpoch + (day - 1);
  if (serial < kFirstDate || serial > kLastDate) return kNoDate;
  return static_cast<Date>(serial);
}

CivilDate civil(Date date) {
  if (date < kFirstDate || date > kLastDate) return {};
  return civilFromDays(date + kEpoch);
}

int weekday(Date date) {
  // 1970-01-01 was a Thursday (4).
  const std::int64_t days = date + kEpoch;
  // days is negative for every date before 1970, and C++'s % then gives -6..0. Adding 11
  // (Thursday's 4 plus 7) keeps the sum positive before the last % 7. Days 0 gives 4.
  return static_cast<int>(((days % 7) + 11) % 7);
}

Date today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return makeDate(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
}

Time clockNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // The hundredths come from the milliseconds of the same clock reading whose whole seconds went
  // through to_time_t.
  const auto hundredths = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 10);
  return makeTime(local.tm_hour, local.tm_min, local.tm_sec, hundredths);
}

Time makeTime(int hours, int minutes, int seconds, int hundredths) {
  if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59 || hundredths < 0 ||
      hundredths > 99) {
    return 0;
  }
  // Midnight is 1 and 23:59:59.99 is 8640000, equal to kHundredthsPerDay, the largest value
  // TimePicture::format shows.
  return 1 + ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths;
}

}  // namespace runtime
