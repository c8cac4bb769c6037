#pragma once
// WindowManager: the life cycle every window procedure shares (the frame, browses, forms, dialogs, reports).
// A procedure derives ThisWindow from it, overrides Init, Kill, TakeAccepted... and leaves the rest here:
//
//   Run:  Init (take the request, open tables and the window, add components) -> Ask (the event loop, each
//         event through TakeEvent) -> Kill (release everything; the response stays in Response).
//
// The class dispatches every event to a virtual handler, keeps the components that see every event (browses,
// toolbar targets), the buttons that end the window with a response, the fields that the history key restores
// from the previous record, and, for update forms, the record work: priming, inserting, changing, deleting,
// saving without closing and the questions before changes are lost. That work goes through the primary table's
// managers (form_table.h).
//
// One instance per procedure call, used only on the thread that runs the procedure. Misuse (adding to lists
// that Init has not made, a form without a primary table) is a programming error of WINDOWMGR.
//
// A ValueError thrown while an event is handled (an amount too large for its field) is shown in a box ("Valor
// fuera de rango") and the event ends with Level::Notify: the window stays open with what the user typed. Run
// answers RequestCancelled when the procedure left no response. Where a form could mislead its caller, it does
// not: a delete the user declines answers cancelled, a save that fails leaves the form a change form (so
// closing it still asks about the changes), and an insert form whose Init fails gives back the number its
// caller reserved, so no blank record stays behind.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/process/level.h"
#include "runtime/values/record_buffer.h"
#include "runtime/window/window.h"
#include "ui/expression_scope.h"
#include "ui/form_table.h"
#include "ui/requests.h"
#include "ui/window_browse.h"
#include "ui/window_component.h"

namespace errors {
class ErrorClass;
}

namespace data {
class FileManager;
class RelationManager;
}  // namespace data

namespace ui {

class FileManagerTable;
class RelationManagerTable;
class ToolbarClass;
class ToolbarUpdateClass;
class WindowResizer;

class WindowManager {
 public:
  // A button that ends the window with a response (AddItem(control, response)).
  struct ButtonResponse {
    runtime::ControlId Control = 0;
    std::uint8_t Response = 0;
  };
  // A field the history key restores from the record as it was before (ditto).
  struct HistoryField {
    runtime::RecordBuffer* Record = nullptr;
    runtime::RecordBuffer* HistoryRecord = nullptr;
    int Field = 0;  // 1-based, in the table's field order
    runtime::ControlId Control = 0;
  };
  // A table whose record buffer is kept with the primary's (AddUpdateFile).
  struct UpdateFile {
    RecordSnapshots* File = nullptr;
    std::uint16_t Saved = 0;
  };

  WindowManager();
  virtual ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  virtual void Ask();
  virtual Level Init();
  virtual Level Kill();
  virtual void Open();
  // Opens the window (owned by owner, else by OwnerWindow when set) and remembers it.
  virtual void Open(runtime::WindowDef window, runtime::Window* owner = nullptr);
  virtual void PrimeFields() {}
  virtual Level PrimeUpdate();
  virtual void Reset(bool force = false);
  virtual void RestoreField(runtime::ControlId control);
  virtual std::uint8_t Run();
  // How a browse asks its window to run update procedure `number`; each procedure with browses overrides it.
  virtual std::uint8_t Run(int number, std::uint8_t request);
  virtual void SetAlerts();
  virtual void SetResponse(std::uint8_t response);
  virtual Level TakeAccepted();
  virtual Level TakeCompleted();
  virtual Level TakeCloseEvent();
  virtual Level TakeEvent();
  virtual Level TakeFieldEvent() { return Level::Benign; }
  virtual Level TakeNewSelection();
  virtual Level TakeNotify(int code, int thread, int parameter);
  virtual Level TakeRejected();
  virtual Level TakeSelected() { return Level::Benign; }
  virtual Level TakeWindowEvent();
  virtual void Update();
  virtual void TakeDisableButton(runtime::ControlId control, bool disable);
  // What a completed form does under each request. (The members InsertAction, ChangeAction and DeleteAction
  // hold the codes they follow.)
  virtual Level TakeInsertAction();
  virtual Level TakeChangeAction();
  virtual Level TakeDeleteAction();
  virtual Level SaveOnChangeAction();
  virtual Level SaveOnInsertAction();

  void AddItem(WindowComponent& component);
  // A browse sees every event as a component; under SelectRecord it is told to offer its rows for picking.
  void AddItem(WindowBrowse& browse);
  // The resizer takes the open window's design, sees its events and is killed with the window.
  void AddItem(WindowResizer& resizer);
  void AddItem(ToolbarClass& toolbar);
  void AddItem(ToolbarUpdateClass& target);
  void AddItem(runtime::ControlId control, std::uint8_t response);
  void RemoveItem(WindowComponent& component);
  void AddUpdateFile(RecordSnapshots& file);
  // A table's access object as an update file (Access::X); the window keeps the wrapper for its whole life.
  void AddUpdateFile(data::FileManager& file);
  // The form's primary table, given by its relation manager (Relate::X): the record work of the form goes
  // through it and through its access object. The procedure still opens and closes the table itself.
  void SetPrimary(data::RelationManager& relation);
  // The next AddHistoryField restores from history the fields of record.
  void AddHistoryFile(runtime::RecordBuffer& record, runtime::RecordBuffer& history);
  void AddHistoryField(runtime::ControlId control, int fieldNumber);
  void SaveHistory();
  void ResetBuffers(bool force);
  // Starts saving the form: the accept-all pass validates the entries, then Completed comes.
  void PostCompleted();
  void DisableCancelControls();
  void EnableCancelControls();

  // The window, once Open has opened it.
  runtime::Window* window() const { return MyWindow.get(); }
  // The event being handled.
  const runtime::WindowEvent& event() const { return event_; }
  // The control an Accepted event is for.
  runtime::ControlId accepted() const;

  bool AutoRefresh = true;
  bool AutoToolbar = true;
  std::optional<std::vector<ButtonResponse>> Buttons;
  std::optional<std::vector<WindowComponent*>> CL;
  // Bit 1: save unsaved changes on close; bit 2: ask first (errors::msg::SaveChanges); 0: ask whether to cancel
  // (errors::msg::CancelChanges).
  std::uint8_t CancelAction = 3;
  std::uint8_t ChangeAction = 2;  // 2: close after a successful change
  bool Dead = false;
  std::uint8_t DeleteAction = 2;  // 2: delete after asking, 4: without asking, both without the form
  errors::ErrorClass* Errors;     // the program's error manager unless a procedure sets another
  std::vector<UpdateFile> Files;
  bool FilesOpened = false;
  runtime::ControlId FirstField = 0;
  bool ForcedReset = false;
  std::optional<std::vector<HistoryField>> History;
  int HistoryKey = 0;                // the key that restores the focused field from history; 0 for none
  std::uint8_t Inited = 0;           // bit 1: Open has run; bit 2: the first Sized event has come
  std::uint8_t InsertAction = 2;     // 2: close after insert; 3: prime the next record; 4: ask (msg::AddAnother)
  std::string LastInsertedPosition;  // of the last record inserted while the form stayed open
  runtime::ControlId OKControl = 0;
  runtime::ControlId SaveControl = 0;
  bool DisableCancelButton = false;
  bool Opened = false;
  std::uint8_t OriginalRequest = 0;
  std::uint8_t BeforeSaveRequest = 0;
  FormRelation* Primary = nullptr;
  std::uint8_t Request = 0;
  bool ResetOnGainFocus = false;
  WindowResizer* Resize = nullptr;
  std::uint8_t Response = 0;
  std::uint16_t Saved = 0;
  ToolbarClass* Toolbar = nullptr;
  std::int32_t* VCRRequest = nullptr;
  std::unique_ptr<runtime::Window> MyWindow;
  runtime::Window* OwnerWindow = nullptr;

 private:
  FormRelation& primary() const;
  void select(runtime::ControlId control);
  void redisplay();
  void setCancelControlsDisabled(bool disable);
  // Takes a fresh snapshot of the primary record as the baseline for detecting changes.
  void takeSaved();
  // After an insert, when the form stays open: the next record, primed with its own number.
  Level primeNextRecord();
  enum class Written { Failed, Nothing, Record };
  // Writes the record when it differs from Saved; while the write fails, errors::msg::UpdateFailedRetry asks
  // whether to retry.
  // "No" closes the window when closeOnNo is set.
  Written writeChanges(bool closeOnNo);
  void busy(bool on);

  runtime::WindowEvent event_;
  bool initialised_ = false;
  // The wrappers of SetPrimary and AddUpdateFile(FileManager&); they outlive Kill, which gives their snapshots
  // back.
  std::unique_ptr<RelationManagerTable> primaryTable_;
  std::vector<std::unique_ptr<FileManagerTable>> updateFiles_;
  // A procedure that ends without Kill (an exception through it) still gives its scope back.
  std::optional<ExpressionScope> expressions_;
  std::optional<HistoryField> pendingHistory_;
};

}  // namespace ui
