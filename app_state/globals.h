#pragma once
// Process and thread state of the program.
//
// Business variables: shared by all threads, they carry one sworn declaration from the window that
// enters or reprints it to the payment slip, and the date range of the issued-slips list. They keep their
// values from one procedure and one thread to the next; start-up sets them to zero and blanks.
//
// Per-thread variables: each thread starts with its own GlobalRequest, GlobalResponse and VCRRequest at 0
// (and its own record buffers, dictionary/records.h); a caller leaves a request in GlobalRequest, the
// called procedure answers in GlobalResponse.

#include <cstdint>
#include <functional>

#include "app_state/shared_value.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"
#include "runtime/values/text.h"

using Money = runtime::PackedDecimal<7>;  // decimal of 7 bytes, 2 places

inline app::SharedValue<std::int32_t> G_EMPRESA;
inline app::SharedValue<std::int32_t> G_MES;
inline app::SharedValue<std::int32_t> G_ANO;
inline app::SharedValue<Money> G_REMUNART100;
inline app::SharedValue<std::int32_t> G_PERART100;
inline app::SharedValue<Money> G_DEPOSART100;
inline app::SharedValue<Money> G_REMUNCS;
inline app::SharedValue<std::int32_t> G_PERCS;
inline app::SharedValue<Money> G_DEPOSCS;
inline app::SharedValue<Money> G_IMPACTA;
inline app::SharedValue<Money> G_TOTAL;
inline app::SharedValue<runtime::FixedString<40>> G_ACTAS;
inline app::SharedValue<runtime::FixedString<13>> G_BOLETA;
inline app::SharedValue<runtime::Date> GLO_FECINI;
inline app::SharedValue<runtime::Date> GLO_FECFIN;
inline app::SharedValue<std::int32_t> lCurrentFDSetting;
inline app::SharedValue<std::int32_t> lAdjFDSetting;

inline thread_local std::uint8_t GlobalRequest = 0;
inline thread_local std::uint8_t GlobalResponse = 0;
inline thread_local std::int32_t VCRRequest = 0;

namespace app {

// Stack a procedure thread asks for; the platform raises it to its own minimum.
constexpr std::size_t kProcedureStackBytes = 25000;

// Process start: sets the business variables to zero and blanks.
void resetBusinessVariables();
// Starts a procedure on a new thread with its own per-thread state; returns at once.
void startProcedure(std::function<void()> procedure);

}  // namespace app
