#pragma once
// UpdateLocalidad: the form of one town (LOCALIDAD), called by the list of towns or by the town look-up with
// a request in GlobalRequest (insert, change or delete; no list views a town) and the town in the thread's
// buffer. A town needs its description; its postal code is free. A town that businesses, branches or
// affiliates use is not deleted, and the user is told which and how many.

#include "runtime/window/window_def.h"

namespace procedures {

namespace LocalidadCtl {
enum : runtime::ControlId { CurrentTab = 1, Tab1, LOC_DESCRIPCION, LOC_CODPOSTAL, OK, CANCEL };
}  // namespace LocalidadCtl

// Runs on a thread with its dictionary up; leaves its response in GlobalResponse.
void UpdateLocalidad();

}  // namespace procedures
