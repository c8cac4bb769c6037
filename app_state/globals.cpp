/*
 * Puts the process-wide business variables back to zero, blank text and no date, and starts
 * procedure threads with the fixed stack request; the thread_local request variables begin at 0 on
 * each thread started this way.
 */
#include "app_state/globals.h"

#include "runtime/process/threads.h"

namespace app {

void resetBusinessVariables() {
  const runtime::Decimal zero;
  G_EMPRESA = 0;
  G_MES = 0;
  G_ANO = 0;
  G_REMUNART100 = Money(zero);
  G_PERART100 = 0;
  G_DEPOSART100 = Money(zero);
  G_REMUNCS = Money(zero);
  G_PERCS = 0;
  G_DEPOSCS = Money(zero);
  G_IMPACTA = Money(zero);
  G_TOTAL = Money(zero);
  G_ACTAS = runtime::FixedString<40>();
  G_BOLETA = runtime::FixedString<13>();
  GLO_FECINI = runtime::kNoDate;
  GLO_FECFIN = runtime::kNoDate;
  lCurrentFDSetting = 0;
  lAdjFDSetting = 0;
}

void startProcedure(std::function<void()> procedure) {
  runtime::startThread(std::move(procedure), kProcedureStackBytes);
}

}  // namespace app
