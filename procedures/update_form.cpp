/*
 * Holds the shared steps of the one-record forms. openForm builds the window in a fixed order.
 * primeOneRow sets up the actions of a form that always edits one row. TakeAccepted sends
 * "&Aceptar" to save and every other control to the framework first and then to takeControl.
 */
#include "procedures/update_form.h"

#include "dictionary/records.h"
#include "dictionary_access/relate.h"

namespace procedures {

UpdateForm::UpdateForm(std::string name, dictionary::Table table, runtime::ControlId okButton,
                       runtime::ControlId cancelButton)
    : ProcedureWindow(std::move(name)),
      checks_([this](runtime::ControlId control) { return check(control); }),
      table_(table),
      okButton_(okButton),
      cancelButton_(cancelButton),
      history_(dictionary::tableDef(table)) {}

Level UpdateForm::openForm(const Opening& opening, runtime::WindowDef (*definition)()) {
  // A caller that leaves the form nothing to do stops it here, before any table is opened.
  if (const Level level = initFromCaller(opening.firstField); level != Level::Benign) return level;
  historyFields(dictionary::record(table_), history_, opening.history);
  AddItem(cancelButton_, RequestCancelled);
  openPrimary(*dictionary::access::relatePointer(table_));
  // The record is primed before the window opens, so a failed read keeps the window from appearing
  // at all.
  if (primeRecord() != Level::Benign) return Level::Notify;
  Open(definition());
  captionByRequest();
  readOnlyWhenViewing(opening.readOnlyWhenViewing);
  AddItem(resizer_);
  AddItem(toolbarForm_);
  SetAlerts();
  return Level::Benign;
}

Level UpdateForm::primeOneRow(const std::function<Level()>& readRow) {
  InsertAction = 1;
  DeleteAction = 1;
  ChangeAction = 2;
  CancelAction = 2;
  OKControl = okButton_;
  // The row is read before PrimeUpdate, so the form's baseline holds that row and only later edits
  // count as changes.
  if (readRow() != Level::Benign) return Level::Notify;
  return PrimeUpdate();
}

Level UpdateForm::TakeAccepted() {
  const runtime::ControlId control = accepted();
  // "&Aceptar" skips the framework's own handling of the control and goes straight to save.
  if (control == okButton_) return save();
  const Level level = WindowManager::TakeAccepted();
  if (level != Level::Benign) return level;
  // Only reached when the framework handled the control without trouble.
  return takeControl(control);
}

}  // namespace procedures
