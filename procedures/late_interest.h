#pragma once
// When a declaration's slip falls due and the interest a late payment owes: simple interest, day by day, at the
// monthly rate in force on each day, on each deposit line, rounded half up to the cent per line. Pure
// arithmetic over dates and decimals: what the rates and the due day are comes from the store
// (collection_parameters.h).

#include <cstdint>
#include <span>

#include "runtime/values/date.h"
#include "runtime/values/decimal.h"

namespace procedures {

// A monthly interest rate in percent (3.50 is 3,50 % a month), in force from its day until the next rate's.
struct MonthlyRate {
  runtime::Date from = runtime::kNoDate;
  runtime::Decimal percent;
};

// The slip of the period month/year falls due on day dueDay of the following month; on that month's last day
// when the month is shorter (day 31 in April is 30 April). A due date on a weekend or holiday stays where it is.
runtime::Date dueDate(std::int32_t month, std::int32_t year, std::int32_t dueDay);

// The days late on `until` of a slip due on `due`: every day after the due date up to `until` included; 0 when
// `until` is not after it.
std::int32_t lateDays(runtime::Date due, runtime::Date until);

// The interest that deposit owes on `until` when it fell due on `due`: for each late day, the deposit times the
// daily rate of the monthly rate in force that day (the rate whose `from` is the latest not after the day),
// summed, then rounded half up to the cent once. rates may come in any order. A late day before every rate
// has no rate to charge: runtime::ValueError (Spanish) naming it, rather than charging it nothing.
runtime::Decimal lateInterest(const runtime::Decimal& deposit, runtime::Date due, runtime::Date until,
                              std::span<const MonthlyRate> rates);

}  // namespace procedures
