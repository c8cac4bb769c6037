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

Level ProcedureWindow::openPrimary(data::RelationManager& relation) {
  SetPrimary(relation);
  const Level level = relation.Open();
  opened_ = &relation;
  FilesOpened = true;
  return level;
}

std::string ProcedureWindow::requestCaption(std::uint8_t request) {
  switch (request) {
    case ViewRecord: return "Visualizando Registro";
    case InsertRecord: return "Insertando Registro";
    case ChangeRecord: return "Cambiando Registro";
    default: return {};
  }
}

Level ProcedureWindow::Kill() {
  const Level level = WindowManager::Kill();
  if (level != Level::Benign) return level;
  if (FilesOpened && opened_) opened_->Close();
  GlobalErrors.SetProcedureName();
  return Level::Benign;
}

}  // namespace procedures
