#include "procedures/procedure_window.h"

#include "app/globals.h"
#include "errors/global_errors.h"

namespace procedures {

Level ProcedureWindow::initAs(std::uint8_t request) {
  GlobalErrors.SetProcedureName(name_);
  Request = request;
  return WindowManager::Init();
}

void ProcedureWindow::attachToCaller(runtime::ControlId firstField) {
  FirstField = firstField;
  VCRRequest = &::VCRRequest;
  Errors = &GlobalErrors;
  AddItem(toolbar_);
  GlobalRequest = 0;
  GlobalResponse = 0;
}

Level ProcedureWindow::Kill() {
  const Level level = WindowManager::Kill();
  if (level != Level::Benign) return level;
  GlobalErrors.SetProcedureName();
  return Level::Benign;
}

}  // namespace procedures
