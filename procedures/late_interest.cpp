#include "procedures/late_interest.h"

#include <algorithm>

namespace procedures {

using runtime::Date;

Date dueDate(std::int32_t month, std::int32_t year, std::int32_t dueDay) {
  const Date lastOfNextMonth = runtime::makeDate(0, month + 2, year);  // day 0: the last day of the month before
  const Date wanted = runtime::makeDate(dueDay, month + 1, year);
  return std::min(wanted, lastOfNextMonth);
}

std::int32_t lateDays(Date due, Date until) { return until > due ? until - due : 0; }

}  // namespace procedures
