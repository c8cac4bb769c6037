#pragma once
// ProcedureWindow: what every window procedure of the program does as it starts and ends. Its name is
// registered with the error manager while it runs (messages name it), it runs under the request its caller
// left, and it attaches the navigation toolbar, the shared navigation request and the error manager. A form
// opens its primary table through it, and Kill closes the table again.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "data/relation_manager.h"
#include "procedures/refused_entries.h"
#include "runtime/values/record_buffer.h"
#include "ui/toolbar_class.h"
#include "ui/window_manager.h"
#include "ui/window_resizer.h"

namespace procedures {

class ProcedureWindow : public ui::WindowManager {
 public:
  // What a form says before its record is deleted.
  enum class BeforeDelete {
    UsualQuestion,  // nothing of its own: the framework's "¿ Está seguro...?" follows
    Confirmed,      // the user confirmed a question of the form's own: deleted without another one
    Refused,        // nothing is deleted (the user said no, or was told why not); the answer is cancelled
  };

  // Under captionByRequest, the caption becomes the one of the form's request; then the framework's Ask.
  void Ask() override;
  // The framework's Kill, then the primary table closed when this window opened it, then the name unregistered.
  Level Kill() override;
  // Under DeleteRecord (deleted after asking, the form unopened), beforeDelete speaks first; then the
  // framework's priming.
  Level PrimeUpdate() override;

 protected:
  explicit ProcedureWindow(std::string name) : name_(std::move(name)) {}

  // Asked by PrimeUpdate before a delete; a form whose delete reaches other records says so here.
  virtual BeforeDelete beforeDelete() { return BeforeDelete::UsualQuestion; }

  // Registers the name and runs the framework's initialisation under request.
  Level initAs(std::uint8_t request);
  // How a window its caller started opens: initAs the caller's request (GlobalRequest); then the first field,
  // the navigation request and the error manager, the toolbar, and GlobalRequest and GlobalResponse go back to
  // 0, so that the windows this one calls start from no request.
  Level initFromCaller(runtime::ControlId firstField);
  // Makes relation the form's primary table and opens it with its related tables.
  Level openPrimary(data::RelationManager& relation);
  // The history key (Ctrl+H) restores these fields of record (control, 1-based field number) from history, a
  // buffer of the same table that keeps the record as it was last saved.
  void historyFields(runtime::RecordBuffer& record, runtime::RecordBuffer& history,
                     std::initializer_list<std::pair<runtime::ControlId, int>> fields);
  // The form's caption says what it does with the record ("Insertando Registro"...) once it asks.
  void captionByRequest() { captionByRequest_ = true; }
  bool viewing() const { return OriginalRequest == ViewRecord; }
  // The record actions of an update form: under ViewRecord nothing is written and closing asks nothing;
  // otherwise changes are saved by okControl, closing asks about them, and the record is primed for the request.
  Level formActions(runtime::ControlId okControl);
  // How Run(number, request) runs a procedure this window calls: after the framework's Run, the procedure of
  // that number among those given runs under request and its answer is returned; a window that only views its
  // record calls none (the answer is cancelled).
  std::uint8_t runCalled(int number, std::uint8_t request,
                         std::initializer_list<std::pair<int, void (*)()>> procedures);
  // Under ViewRecord the entries show the record without taking input.
  void readOnlyWhenViewing(std::initializer_list<runtime::ControlId> entries);
  // "&Aceptar" of a form: under ViewRecord it only closes the form. Otherwise the screen goes to the record,
  // the entries refused last time are checked again, beforeSave completes the record and the framework saves.
  Level acceptForm(RefusedEntries& checks, const std::function<void()>& beforeSave = {});

  ui::ToolbarClass toolbar_;
  // Added after Open by the windows that keep their layout when the user resizes them.
  ui::WindowResizer resizer_;

 private:
  void attachToCaller(runtime::ControlId firstField);

  std::string name_;
  data::RelationManager* opened_ = nullptr;
  bool captionByRequest_ = false;
};

}  // namespace procedures
