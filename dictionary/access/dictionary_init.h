#pragma once
// Brings the calling thread's dictionary up and down: DctInit creates every table's access object and
// initialises it (light: nothing is opened and no key registered until the table's first use); DctKill kills
// and frees them. Tables come in the order of the two dictionary modules.
// The relation managers will join here, each initialising its table's access object.

namespace dictionary::access {

void DctInit();
void DctKill();

}  // namespace dictionary::access
