#pragma once
// SelectProvincia: the look-up list of provinces, by code (record order; its search entry locates nothing) or
// by description (an incremental search). The business form calls it to pick the province.

#include "procedures/lookup_window.h"

namespace procedures {

// Runs on a thread with its dictionary up; the chosen province is left in PR1's record buffer.
void SelectProvincia();

}  // namespace procedures
