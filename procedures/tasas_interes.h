#pragma once
// TasasInteres: the list of the monthly interest rates for late payment, each with the day from which it applies
// (TASA_INTERES, in the order of those days); "&Agregar", "&Cambiar" and "&Borrar" run UpdateTasaInteres. It is
// reached from the collection parameters (update_param_cobranza.h).
//
// UpdateTasaInteres: the form of one rate. A rate needs its day (two rates never share one: the store refuses
// the second) and a monthly percentage from 0 to 100.

#include "procedures/lookup_window.h"

namespace procedures {

namespace TasaCtl {
enum : runtime::ControlId { CurrentTab = 1, Tab1, TAS_DESDE, TAS_TASAMENSUAL, OK, CANCEL };
}  // namespace TasaCtl

// Run on a thread with its dictionary up; each leaves its response in GlobalResponse.
void TasasInteres();
void UpdateTasaInteres();

}  // namespace procedures
