#pragma once
// SelectTipo_Contribuyente: the look-up list of tax conditions, by code (record order) or by description,
// where typing a letter steps to the conditions with that initial. The business form calls it.

#include "procedures/lookup_window.h"

namespace procedures {

// Runs on a thread with its dictionary up; the chosen condition is left in TIP's record buffer.
void SelectTipo_Contribuyente();

}  // namespace procedures
