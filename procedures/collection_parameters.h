#pragma once
// The collection parameters every station shares, read from the store: the day of the month after a period on
// which its slip falls due (PARAM_COBRANZA, one row) and the monthly interest rates with the day each applies
// from (TASA_INTERES). The calling thread's dictionary must be up; the tables are used as they are needed.

#include <cstdint>
#include <optional>
#include <vector>

#include "procedures/late_interest.h"

namespace procedures {

// The one row of PARAM_COBRANZA, and the due day a store without it (or with 0 in it) goes by.
inline constexpr std::int32_t kCollectionParametersId = 1;
inline constexpr std::int32_t kDefaultDueDay = 15;
// The due days the window accepts: any day of a month (a shorter month falls due on its last day).
inline constexpr std::int32_t kLastDueDay = 31;

// The due day; nullopt when PARAM_COBRANZA could not be read (the user was shown why).
std::optional<std::int32_t> storedDueDay();

// The due date of the slip of month/year under the stored due day; nullopt as storedDueDay.
std::optional<runtime::Date> storedDueDate(std::int32_t month, std::int32_t year);

// Every rate of TASA_INTERES in the order of their dates; nullopt when the table could not be read (the user
// was shown why).
std::optional<std::vector<MonthlyRate>> storedRates();

}  // namespace procedures
