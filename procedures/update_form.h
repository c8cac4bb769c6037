#pragma once
// UpdateForm: what the forms that edit one record of a table share (the business, the affiliate, the town and
// the deposit account). A form runs under its caller's request with the history key on the fields it names;
// "&Aceptar" saves the record through acceptForm once the entries refused last time pass again, "&Cancelar"
// answers cancelled, and the form has its caption by request, a resizer and the toolbar of a form.

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "dictionary/tables.h"
#include "procedures/procedure_window.h"
#include "procedures/refused_entries.h"
#include "runtime/values/record_buffer.h"
#include "runtime/window/window_def.h"
#include "ui/toolbar_update_class.h"

namespace procedures {

class UpdateForm : public ProcedureWindow {
 public:
  Level TakeAccepted() override;

 protected:
  // The form's table and its "&Aceptar" and "&Cancelar" buttons.
  UpdateForm(std::string name, dictionary::Table table, runtime::ControlId okButton, runtime::ControlId cancelButton);

  // What a form opens with: its first field, the fields the history key restores (control, 1-based field
  // number) and the entries that only show the record under ViewRecord.
  struct Opening {
    runtime::ControlId firstField;
    std::initializer_list<std::pair<runtime::ControlId, int>> history;
    std::initializer_list<runtime::ControlId> readOnlyWhenViewing;
  };
  // The Init of a form: it starts from its caller with the history fields, "&Cancelar" and its table open as
  // the primary one, primes the record (primeRecord), opens the window definition makes and adds the resizer
  // and the toolbar. Not benign when the form is not to open.
  Level openForm(const Opening& opening, runtime::WindowDef (*definition)());

  // The record actions and the record primed for the request: formActions, unless the form has its own.
  virtual Level primeRecord() { return formActions(okButton_); }
  // The record actions of a form that always edits the one row its table keeps (the deposit account, the
  // collection parameters), whatever its caller asked: readRow reads it (or primes the first row of an empty
  // table) before the form takes its baseline, so that only the user's changes count as changes.
  Level primeOneRow(const std::function<Level()>& readRow);
  // "&Aceptar": acceptForm, unless the form completes or checks the record first.
  virtual Level save() { return acceptForm(checks_); }
  // Another control accepted, once the framework has taken it: its entry's check, unless it does more.
  virtual Level takeControl(runtime::ControlId control) { return checks_.check(control); }
  // The form's check of one entry (RefusedEntries::Check): benign when its value passes.
  virtual Level check(runtime::ControlId) { return Level::Benign; }

  RefusedEntries checks_;

 private:
  dictionary::Table table_;
  runtime::ControlId okButton_;
  runtime::ControlId cancelButton_;
  runtime::RecordBuffer history_;
  ui::ToolbarUpdateClass toolbarForm_;
};

}  // namespace procedures
