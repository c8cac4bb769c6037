#pragma once
// Win_Fecha: the dialog that asks for the date range of the slips to list. Either button leaves the dates on
// screen in GLO_FECINI and GLO_FECFIN; "&OK" answers completed and "&Cancelar" cancelled, so that the caller
// can tell the two apart.

#include "runtime/window/window_def.h"

namespace procedures {

namespace FechaCtl {
enum : runtime::ControlId { GLO_FECINI = 1, GLO_FECFIN, OKBUTTON, CANCELBUTTON };
}  // namespace FechaCtl

// Takes its request from GlobalRequest and leaves its response in GlobalResponse.
void Win_Fecha();

}  // namespace procedures
