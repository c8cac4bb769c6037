#pragma once
// What a new office needs in its data before the first business is entered: the slip counter and the slip's
// row of LISTADO, the collection parameters (the slips' due day), the provinces with their official (INDEC) codes and the usual VAT conditions. Texts are
// Windows-1252.

#include <cstdint>
#include <span>
#include <string_view>

#include "procedures/collection_parameters.h"

namespace app {

struct CodedName {
  std::int32_t id;
  std::string_view name;
};

// The counter the payment slips take their numbers from; the first slip gets kFirstSlipSeed + 1.
inline constexpr std::string_view kSlipCounter = "BOLETA";
inline constexpr std::int32_t kFirstSlipSeed = 1;
// The one row of LISTADO, the table whose rows the payment slip prints (one slip per row).
inline constexpr std::int32_t kSlipDriverCode = 1;
// The one row of PARAM_COBRANZA holds the day of the month after the period a slip falls due on
// (procedures::kDefaultDueDay until the office changes it).
using procedures::kCollectionParametersId;
using procedures::kDefaultDueDay;

std::span<const CodedName> provinces();
std::span<const CodedName> vatConditions();

}  // namespace app
