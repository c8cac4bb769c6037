#include "procedures/late_interest.h"

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "runtime/values/value_error.h"

namespace procedures {
namespace {

using runtime::Date;
using runtime::Decimal;
using runtime::Int128;
using runtime::operator""_cp;

// A monthly rate becomes a daily one over a commercial month of 30 days, whatever the calendar month's
// length: a day late at 3 % a month costs 0,1 % of the deposit. This is the one place that says so.
constexpr std::int64_t kDaysPerMonth = 30;

// n / d rounded half up (n and d positive).
Int128 halfUp(Int128 n, Int128 d) { return (2 * n + d) / (2 * d); }

}  // namespace

Date dueDate(std::int32_t month, std::int32_t year, std::int32_t dueDay) {
  const Date lastOfNextMonth = runtime::makeDate(0, month + 2, year);  // day 0: the last day of the month before
  const Date wanted = runtime::makeDate(dueDay, month + 1, year);
  return std::min(wanted, lastOfNextMonth);
}

std::int32_t lateDays(Date due, Date until) { return until > due ? until - due : 0; }

Decimal lateInterest(const Decimal& deposit, Date due, Date until, std::span<const MonthlyRate> rates) {
  const std::int32_t days = lateDays(due, until);
  if (days == 0 || deposit.isZero()) return Decimal::cents(0);
  std::vector<MonthlyRate> byDate(rates.begin(), rates.end());
  std::ranges::sort(byDate, {}, &MonthlyRate::from);
  const Date firstLate = due + 1;
  if (byDate.empty() || byDate.front().from > firstLate) {
    throw runtime::ValueError(std::string("No hay tasa de interés vigente el "_cp) +
                              runtime::formatDate(firstLate, "d6") +
                              std::string(": cárguela en Cobranzas, Parámetros."_cp));
  }
  // The sum over the late days of each day's monthly rate, in hundredths of a percent: each rate counts for the
  // late days from its own day (or the first late day) to the day before the next rate's (or `until`).
  Int128 percentDays = 0;
  for (std::size_t i = 0; i < byDate.size(); ++i) {
    const Date start = std::max(byDate[i].from, firstLate);
    const Date end = i + 1 < byDate.size() ? std::min<Date>(byDate[i + 1].from - 1, until) : until;
    if (end < start) continue;
    percentDays += byDate[i].percent.unitsAt(2) * (end - start + 1);
  }
  // deposit (cents) x percent-days (hundredths) / (100 x 100 x 30) -> cents, rounded once.
  const Int128 cents = deposit.unitsAt(2);
  const Int128 numerator = (cents < 0 ? -cents : cents) * percentDays;
  const Int128 rounded = halfUp(numerator, Int128{100} * 100 * kDaysPerMonth);
  return Decimal::fromUnits(cents < 0 ? -rounded : rounded, 2);
}

}  // namespace procedures
