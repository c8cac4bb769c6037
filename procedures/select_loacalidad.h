#pragma once
// SelectLoacalidad: the look-up list of towns in record order; its search entry locates nothing. The business
// form calls it to pick the town; a town that is missing is added there (UpdateLocalidad), and towns are
// changed and deleted there too.

#include "procedures/lookup_window.h"

namespace procedures {

// Runs on a thread with its dictionary up; the chosen town is left in LOC's record buffer.
void SelectLoacalidad();

}  // namespace procedures
