#pragma once
// UpdateParamCobranza: the collection parameters every station shares ("&Cobranzas" > "Parámetros..."): the
// day of the month after a declaration's period on which its slip falls due, kept in the one row of
// PARAM_COBRANZA, and, through "&Tasas de interés...", the list of monthly interest rates (tasas_interes.h).
// It always edits that row; a store without it gets it when the form is saved. A due day outside 1 to 31 is
// refused (a shorter month falls due on its last day).

#include "runtime/window/window_def.h"

namespace procedures {

namespace ParamCobranzaCtl {
enum : runtime::ControlId { CurrentTab = 1, Tab1, PCO_DIAVENCIMIENTO, RATES, OK, CANCEL };
}  // namespace ParamCobranzaCtl

// Runs on a thread with its dictionary up; leaves its response in GlobalResponse.
void UpdateParamCobranza();

}  // namespace procedures
