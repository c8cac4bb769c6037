#pragma once
// Deleting a business deletes its sworn declarations and its affiliates with it (the relations cascade). When
// it has any, the question before the delete says how many of each go with it and suggests recording the
// business's date of leaving ("Fecha Baja") instead, which keeps them.

#include <string>

#include "procedures/procedure_window.h"

namespace procedures {

// The question for a business with these numbers of declarations and affiliates; empty when it has none
// (the usual question is asked then).
std::string businessDeleteQuestion(long declarations, long affiliates);

// Asks it for the business in COM1's buffer ("&SI|&No", "&No" the default): Confirmed or Refused, or
// UsualQuestion when nothing goes with the business.
ProcedureWindow::BeforeDelete askBusinessDelete();

}  // namespace procedures
