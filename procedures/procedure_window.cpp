/*
 * Carries a window procedure from its start to its end. initAs registers the name and sets the
 * request before the framework's Init. initFromCaller then attaches the caller's context.
 * openPrimary opens the form's table and remembers it, and Kill closes it and unregisters the
 * name. The form helpers formActions, runCalled, readOnlyWhenViewing and acceptForm branch on
 * whether the original request is ViewRecord.
 */
#include "procedures/procedure_window.h"

#include "app_state/globals.h"
#include "errors/global_errors.h"

namespace procedures {

Level ProcedureWindow::initAs(std::uint8_t request) {
  GlobalErrors.SetProcedureName(name_);
  Request = request;
  return WindowManager::Init();
}

Level ProcedureWindow::initFromCaller(runtime::ControlId firstField) {
  // GlobalRequest is read here, before attachToCaller resets it to 0.
  const Level level = initAs(GlobalRequest);
  if (level != Level::Benign) return level;
  attachToCaller(firstField);
  return Level::Benign;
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
  // This is recorded even when the open failed, so Kill still closes the relation.
  opened_ = &relation;
  FilesOpened = true;
  return level;
}

void ProcedureWindow::historyFields(runtime::RecordBuffer& record, runtime::RecordBuffer& history,
                                    std::initializer_list<std::pair<runtime::ControlId, int>> fields) {
  HistoryKey = runtime::Key::CtrlH;
  AddHistoryFile(record, history);
  for (const auto& [control, field] : fields) AddHistoryField(control, field);
}

Level ProcedureWindow::formActions(runtime::ControlId okControl) {
  // Viewing returns before PrimeUpdate, so beforeDelete is never asked and no record is primed.
  if (viewing()) {
    InsertAction = 1;
    ChangeAction = 1;
    DeleteAction = 1;
    CancelAction = 0;
    return Level::Benign;
  }
  ChangeAction = 2;
  CancelAction = 2;
  OKControl = okControl;
  // Any failed priming becomes Notify, including the Fatal of a refused delete.
  return PrimeUpdate() == Level::Benign ? Level::Benign : Level::Notify;
}

Level ProcedureWindow::PrimeUpdate() {
  // beforeDelete is consulted only for a delete whose DeleteAction is 2. Other requests go
  // straight to the framework's priming.
  if (Request == DeleteRecord && DeleteAction == 2) {
    switch (beforeDelete()) {
      case BeforeDelete::Refused:
        Response = RequestCancelled;
        return Level::Fatal;  // as a declined question: the form never opens
      case BeforeDelete::Confirmed:
        DeleteAction = 4;  // deleted without asking again
        break;
      case BeforeDelete::UsualQuestion: break;
    }
  }
  return WindowManager::PrimeUpdate();
}

std::uint8_t ProcedureWindow::runCalled(int number, std::uint8_t request,
                                        std::initializer_list<std::pair<int, void (*)()>> procedures) {
  WindowManager::Run(number, request);
  if (viewing()) return RequestCancelled;
  GlobalRequest = request;
  for (const auto& [called, procedure] : procedures) {
    // Every pair with that number runs, in the order given. A number with no pair leaves
    // GlobalResponse as it stands.
    if (called == number) procedure();
  }
  return GlobalResponse;
}

void ProcedureWindow::readOnlyWhenViewing(std::initializer_list<runtime::ControlId> entries) {
  if (!viewing()) return;
  for (const runtime::ControlId entry : entries) MyWindow->setReadOnly(entry, true);
}

Level ProcedureWindow::acceptForm(RefusedEntries& checks, const std::function<void()>& beforeSave) {
  if (viewing()) {
    MyWindow->post(runtime::Event::CloseWindow);
    return Level::Benign;
  }
  // The screen's values reach the record first, so recheck sees what was typed.
  MyWindow->update();
  Update();
  // A still-refused entry stops the save as Notify; beforeSave does not run then.
  if (checks.recheck() != Level::Benign) return Level::Notify;
  if (beforeSave) beforeSave();
  return WindowManager::TakeAccepted();
}

namespace {

std::string requestCaption(std::uint8_t request) {
  switch (request) {
    case ViewRecord: return "Visualizando Registro";
    case InsertRecord: return "Insertando Registro";
    case ChangeRecord: return "Cambiando Registro";
    default: return {};
  }
}

}  // namespace

void ProcedureWindow::Ask() {
  const std::string caption = requestCaption(OriginalRequest);
  // Only view, insert and change have a caption. A delete, or any other request, keeps the
  // window's own caption.
  if (captionByRequest_ && MyWindow && !caption.empty()) MyWindow->setCaption(caption);
  WindowManager::Ask();
}

Level ProcedureWindow::Kill() {
  const Level level = WindowManager::Kill();
  // When the framework's Kill does not end Benign, the table stays open and the name stays
  // registered.
  if (level != Level::Benign) return level;
  if (FilesOpened && opened_) opened_->Close();
  GlobalErrors.SetProcedureName();
  return Level::Benign;
}

}  // namespace procedures
