#pragma once
// Brings the calling thread's dictionary up and down: DctInit creates every table's access object and relation
// manager, publishes them (Access::, Relate::) and initialises them (light: nothing is opened, no key
// registered and no relation added until a table's first use); DctKill kills and frees them. Tables come in
// the order of the two dictionary modules. DctInit on a thread whose dictionary is up does nothing.

namespace dictionary::access {

void DctInit();
void DctKill();

}  // namespace dictionary::access
