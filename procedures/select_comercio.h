#pragma once
// SelectComercio: the look-up list of businesses (COMERCIO), by tax identifier or by name, each tab with its
// search entry. The sworn declaration calls it to pick the business; the hidden columns carry the business's
// last declared figures along with the row.

#include "procedures/lookup_window.h"

namespace procedures {

// Runs on a thread with its dictionary up; the request comes in GlobalRequest, the answer goes to
// GlobalResponse and the chosen business is in COM1's record buffer.
void SelectComercio();

}  // namespace procedures
