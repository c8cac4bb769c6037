#pragma once
// A declaration's slip reprinted after its due date with the late interest up to a chosen day. It is a slip of
// its own: it takes the next slip number (a number names one printed amount) and is kept in BOLETA_INTERES
// (the declaration, its number, the days late, each line's deposit and interest); the declaration is never
// altered. Asked again for the same declaration and day, with the declaration's deposits as they were, the
// slip already kept is printed again under its own number instead of taking another.

#include <optional>
#include <string>

#include "procedures/slip_layout.h"
#include "runtime/values/date.h"

namespace procedures {

struct InterestSlip {
  std::string number;  // the slip's own number ("43")
  runtime::Date due = runtime::kNoDate;
  SlipInterest interest;
};

// The due date of the declaration in CTA2's buffer and whether, on day `until`, it is late and unpaid: the
// question a reprint asks before offering interest. nullopt when the parameters could not be read (the user
// was shown why).
struct Lateness {
  runtime::Date due = runtime::kNoDate;
  bool late = false;  // after the due date and not paid
};
std::optional<Lateness> latenessOfStoredDeclaration(runtime::Date until);

// The interest slip of the declaration in CTA2's buffer with interest up to `until`, kept (or found kept) in
// BOLETA_INTERES. nullopt, with the user told why, when the declaration is paid, not late on that day, has no
// rate for a late day, or the store could not give a number or keep the slip (nothing is kept then and the
// number is not spent). CTA_COMERCIO, SECUENCIA and BOLETA_INTERES are used on the calling thread.
std::optional<InterestSlip> issueInterestSlip(runtime::Date until);

}  // namespace procedures
