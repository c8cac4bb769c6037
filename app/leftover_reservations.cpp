/*
 * Asks each table's relate manager, by table index from 0 up to kTableCount, to remove its
 * leftover reservations.
 */
#include "app/leftover_reservations.h"

#include "dictionary/tables.h"
#include "dictionary_access/relate.h"

namespace app {

void removeLeftoverReservations() {
  for (std::size_t i = 0; i < dictionary::kTableCount; ++i) {
    dictionary::access::relatePointer(static_cast<dictionary::Table>(i))->RemoveLeftovers();
  }
}

}  // namespace app
