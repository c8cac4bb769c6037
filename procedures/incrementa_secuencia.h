#pragma once
// Slip numbers: the next number of a named counter of SECUENCIA ("BOLETA"), issued to one station only.

#include <cstdint>
#include <string_view>

namespace procedures {

// Issues the next number of the counter named P_ENTRADA (matched on its first 10 characters) and stores it
// as the counter's new value. 0 when no number could be issued: no such counter, a counter that is 0 or
// negative (it was never seeded; nothing is created or written), or a failure of the store, which is shown to
// the user. The read and the write of the counter run in one transaction of the thread's store, so two
// stations never receive the same number. SECUENCIA must be open on the calling thread (Access::SECUENCIA).
std::int32_t Incrementa_Secuencia(std::string_view P_ENTRADA);

}  // namespace procedures
