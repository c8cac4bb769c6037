#pragma once
// A town that businesses, branches or affiliates still use cannot be deleted (the relations restrict it):
// the refusal says which records use it and how many, before anything is asked.

#include <string>

#include "procedures/procedure_window.h"

namespace procedures {

// Why a town used by these numbers of businesses, branches and affiliates cannot be deleted; empty when
// nothing uses it.
std::string localityInUseReason(long businesses, long branches, long affiliates);

// For the town in LOC's buffer: Refused, with the reason shown, when a record that a restricting relation
// finds uses it; otherwise UsualQuestion.
ProcedureWindow::BeforeDelete refuseLocalityInUse();

}  // namespace procedures
