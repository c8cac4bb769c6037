// The window manager's life cycle, its lists and the dispatch of events to the handlers.

#include "ui/window_manager.h"

#include <algorithm>

#include "errors/global_errors.h"
#include "runtime/process/assertion.h"
#include "runtime/values/value_error.h"
#include "runtime/window/window_runtime.h"
#include "ui/form_table_managers.h"
#include "ui/toolbar_buttons.h"
#include "ui/toolbar_class.h"
#include "ui/toolbar_update_class.h"
#include "ui/window_resizer.h"

namespace ui {

using runtime::ControlId;
using runtime::Module;
namespace Event = runtime::Event;

// Errors starts out pointing at the shared global error manager.
WindowManager::WindowManager() : Errors(&GlobalErrors) {}

WindowManager::~WindowManager() = default;

// Kill runs even when Init fails, so lists and buffers are released either way. A Response still 0
// at the end counts as a cancel.
std::uint8_t WindowManager::Run() {
  if (Init() == Level::Benign) {
    Ask();
  } else if (OriginalRequest == InsertRecord && Primary) {
    // The caller reserved a number for the new record; a form that never opened must not leave that blank
    // record behind in the table.
    Primary->CancelAutoInc();
  }
  Kill();
  return Response != 0 ? Response : RequestCancelled;
}

// This overload ignores its arguments and returns cancelled without opening anything.
std::uint8_t WindowManager::Run(int, std::uint8_t) { return RequestCancelled; }

Level WindowManager::Init() {
  // The request is kept as it was on entry, because a save later switches Request to SaveRecord
  // and TakeCompleted and PostCompleted still need the first one.
  OriginalRequest = Request;
  // The component and button lists exist only from here on; the AddItem overloads assert on them.
  CL.emplace();
  Buttons.emplace();
  expressions_.emplace();
  InsertAction = 2;
  ChangeAction = 2;
  DeleteAction = 2;
  CancelAction = 3;
  AutoToolbar = true;
  AutoRefresh = true;
  OwnerWindow = nullptr;
  Dead = false;
  // This flag lets Kill tell a manager that was never initialised from one that was.
  initialised_ = true;
  return Level::Benign;
}

void WindowManager::Ask() {
  // A dead window, or one never opened, asks nothing.
  if (Dead || !MyWindow) return;
  LastInsertedPosition.clear();
  while (MyWindow->accept(event_)) {
    Level level = Level::Benign;
    try {
      level = TakeEvent();
    } catch (const runtime::ValueError& failure) {
      // A value the program cannot hold (an amount too large for its field): the user is told and the window
      // stays open with what was typed, instead of the procedure ending and taking the entries with it.
      runtime::message(failure.what(), std::string("Valor fuera de rango"), Icon::Exclamation);
      level = Level::Notify;
    }
    // Fatal ends the loop. Notify tells the window to skip its default handling of this event.
    if (level == Level::Fatal) break;
    if (level == Level::Notify) MyWindow->skipDefault();
  }
}

Level WindowManager::Kill() {
  // A second Kill, or a Kill before Init, does nothing and returns Notify.
  if (Dead || !initialised_) return Level::Notify;
  if (CL) {
    while (!CL->empty()) {
      // Each component leaves the list before its Kill is called, so a Kill that calls RemoveItem
      // does not find itself still in the list.
      WindowComponent* component = CL->front();
      CL->erase(CL->begin());
      component->Kill();
    }
  }
  CL.reset();
  Buttons.reset();
  History.reset();
  pendingHistory_.reset();
  // The record buffers are put back from the snapshots taken for the update files and for the
  // primary file.
  for (UpdateFile& file : Files) file.File->RestoreBuffer(file.Saved, false);
  if (Primary) Primary->Me().RestoreBuffer(Saved, false);
  if (Toolbar) Toolbar->Kill();
  if (Resize) Resize->Kill();
  Resize = nullptr;
  Dead = true;
  expressions_.reset();
  MyWindow.reset();
  return Level::Benign;
}

void WindowManager::Open() {
  // Bit 1 of Inited marks the window as opened, so OpenWindow and GainFocus call this only once.
  Reset(false);
  Inited |= 1;
}

void WindowManager::Open(runtime::WindowDef window, runtime::Window* owner) {
  // A null owner keeps the previous OwnerWindow, which Init sets to nullptr.
  if (owner) OwnerWindow = owner;
  MyWindow = std::make_unique<runtime::Window>(std::move(window), OwnerWindow);
  Opened = true;
}

void WindowManager::Reset(bool force) {
  // No reset while the window is in its accept-all pass, so values already typed are not
  // overwritten before they are completed.
  if (!MyWindow || MyWindow->acceptAll()) return;
  // ForcedReset is used once: a LoseFocus with ResetOnGainFocus set makes the next reset a forced
  // one.
  force = force || ForcedReset;
  ForcedReset = false;
  // Buffers are reset first, then each component redraws, and only then the window is displayed.
  ResetBuffers(force);
  if (CL) {
    for (std::size_t i = 0; i < CL->size(); ++i) (*CL)[i]->UpdateWindow();
  }
  MyWindow->display();
}

void WindowManager::ResetBuffers(bool force) {
  if (!CL) return;
  for (std::size_t i = 0; i < CL->size(); ++i) (*CL)[i]->Reset(force);
}

void WindowManager::Update() {
  if (!CL) return;
  for (std::size_t i = 0; i < CL->size(); ++i) (*CL)[i]->Update();
}

void WindowManager::SetAlerts() {
  if (CL) {
    for (std::size_t i = 0; i < CL->size(); ++i) (*CL)[i]->SetAlerts();
  }
  if (!History || HistoryKey == 0 || !MyWindow) return;
  // The history key is set as an alert key on each history field, so TakeEvent receives it as
  // AlertKey.
  for (const HistoryField& field : *History) MyWindow->alert(field.Control, HistoryKey);
}

void WindowManager::SetResponse(std::uint8_t response) {
  Response = response;
  // Posting CloseWindow ends Ask through the close event instead of right away.
  if (MyWindow) MyWindow->post(Event::CloseWindow);
  // A cancel clears the shared navigation request so the calling browse does not carry out a
  // pending move.
  if (response == RequestCancelled && Toolbar && VCRRequest) *VCRRequest = 0;
}

void WindowManager::AddItem(WindowComponent& component) {
  runtime::frameworkAssert(CL.has_value(), Module::WINDOWMGR,
                           "AddItem: la lista de componentes no existe (falta Init).");
  CL->push_back(&component);
}

void WindowManager::AddItem(WindowBrowse& browse) {
  AddItem(static_cast<WindowComponent&>(browse));
  // Request must already be set when the browse is added, or it will not start selecting.
  if (Request == SelectRecord) browse.SetSelecting();
}

void WindowManager::AddItem(WindowResizer& resizer) {
  Resize = &resizer;
  // The resizer is initialised before it joins the component list.
  resizer.Init(*this);
  AddItem(static_cast<WindowComponent&>(resizer));
}

void WindowManager::AddItem(ToolbarClass& toolbar) {
  // The toolbar's Init creates its target list. AddItem(ToolbarUpdateClass&) asserts that a
  // toolbar exists, so this must come first.
  Toolbar = &toolbar;
  toolbar.Init(*this);
}

void WindowManager::AddItem(ToolbarUpdateClass& target) {
  runtime::frameworkAssert(Toolbar != nullptr, Module::WINDOWMGR,
                           "AddItem: la ventana no tiene barra de herramientas.");
  // HistoryKey and OriginalRequest are copied here, so both must be set before the target is
  // added.
  target.History = HistoryKey != 0;
  target.Request = OriginalRequest;
  Toolbar->AddTarget(target, ToolbarUpdateClass::kTargetControl);
  Toolbar->SetTarget(ToolbarUpdateClass::kTargetControl);
}

void WindowManager::AddItem(ControlId control, std::uint8_t response) {
  runtime::frameworkAssert(Buttons.has_value(), Module::WINDOWMGR,
                           "AddItem: la lista de botones no existe (falta Init).");
  Buttons->push_back({control, response});
}

void WindowManager::RemoveItem(WindowComponent& component) {
  if (CL) CL->erase(std::remove(CL->begin(), CL->end(), &component), CL->end());
}

void WindowManager::AddUpdateFile(RecordSnapshots& file) { Files.push_back({&file, 0}); }

void WindowManager::AddUpdateFile(data::FileManager& file) {
  // Each wrapper lives in its own heap object owned by updateFiles_, so the pointer stored in
  // Files stays valid when the vector grows.
  updateFiles_.push_back(std::make_unique<FileManagerTable>(file));
  AddUpdateFile(*updateFiles_.back());
}

void WindowManager::SetPrimary(data::RelationManager& relation) {
  primaryTable_ = std::make_unique<RelationManagerTable>(relation);
  // Setting a new primary destroys the previous wrapper, so Primary must not be held elsewhere.
  Primary = primaryTable_.get();
}

// Any event other than Accepted gives 0, which matches no button.
runtime::ControlId WindowManager::accepted() const { return event_.code == Event::Accepted ? event_.accepted : 0; }

void WindowManager::select(ControlId control) {
  if (MyWindow && control != 0) MyWindow->select(control);
}

void WindowManager::redisplay() {
  if (MyWindow) MyWindow->display();
}

// ---- events

Level WindowManager::TakeEvent() {
  // Window-level events (control 0) are handled first, and anything but Benign stops the handling
  // there.
  if (event_.control == 0) {
    if (const Level level = TakeWindowEvent(); level != Level::Benign) return level;
  }
  Level level = Level::Benign;
  switch (event_.code) {
    case Event::Accepted: level = TakeAccepted(); break;
    case Event::NewSelection: level = TakeNewSelection(); break;
    case Event::AlertKey:
      // The history key copies the previous record's value into the focused field.
      if (HistoryKey != 0 && event_.keyCode == HistoryKey && MyWindow) RestoreField(MyWindow->focus());
      break;
    case Event::Rejected: level = TakeRejected(); break;
    case Event::Selected: level = TakeSelected(); break;
    case Event::Sized:
      // Sized is answered by posting Resized, which the resizer can serve as a later event.
      if (MyWindow) MyWindow->post(Event::Resized);
      break;
    default: break;
  }
  if (level != Level::Benign) return level;
  // The field handler runs only for events on a control, and before the components see the event.
  if (event_.control != 0) {
    level = TakeFieldEvent();
    if (level != Level::Benign) return level;
  }
  // Index by index: a component may remove itself or others while it handles the event.
  for (std::size_t i = 0; CL && i < CL->size(); ++i) {
    level = (*CL)[i]->TakeEvent();
    if (level != Level::Benign) return level;
  }
  // At most one reset per event, however many components ask for it.
  if (AutoRefresh) {
    for (std::size_t i = 0; CL && i < CL->size(); ++i) {
      if ((*CL)[i]->ResetRequired()) {
        Reset(false);
        break;
      }
    }
  }
  return Level::Benign;
}

Level WindowManager::TakeWindowEvent() {
  switch (event_.code) {
    case Event::CloseWindow:
    case Event::CloseDown: return TakeCloseEvent();
    case Event::OpenWindow:
      // The first OpenWindow opens the manager and then focuses FirstField. Select ignores a
      // FirstField of 0.
      if (!(Inited & 1)) Open();
      select(FirstField);
      break;
    case Event::LoseFocus:
      if (ResetOnGainFocus) ForcedReset = true;
      break;
    case Event::GainFocus:
      // The first gain of focus opens the manager; each later one only resets.
      if (!(Inited & 1))
        Open();
      else
        Reset(false);
      break;
    case Event::Notify: {
      runtime::Notification note;
      // When no notification is waiting, the Notify event is ignored.
      if (runtime::takeNotification(note)) return TakeNotify(note.code, note.thread, note.parameter);
      break;
    }
    case Event::Completed: return TakeCompleted();
    case Event::Sized:
      // The first Sized only sets bit 2 of Inited; each later one resets the window.
      if (!(Inited & 2))
        Inited |= 2;
      else
        Reset(false);
      break;
    // Any other window event redraws the window through a reset.
    default: Reset(false); break;
  }
  return Level::Benign;
}

Level WindowManager::TakeAccepted() {
  const ControlId control = accepted();
  if (Toolbar) {
    // The toolbar sees every accepted control first, even one that also matches a button below.
    Toolbar->TakeEvent(VCRRequest, *this);
    if (control == ToolbarButton::History && MyWindow) RestoreField(MyWindow->focus());
  }
  if (Buttons) {
    // The first button registered with this control wins. Its response closes the window, and
    // Notify skips the default handling.
    for (const ButtonResponse& button : *Buttons) {
      if (button.Control == control) {
        SetResponse(button.Response);
        return Level::Notify;
      }
    }
  }
  if (OKControl != 0 && control == OKControl) PostCompleted();
  if (SaveControl != 0 && control == SaveControl) {
    // A view cannot save, so the save button's press is dropped.
    if (Request == ViewRecord) return Level::Notify;
    BeforeSaveRequest = Request;
    // Request becomes SaveRecord while the earlier one is kept, so TakeCompleted routes the save
    // by OriginalRequest.
    Request = SaveRecord;
    PostCompleted();
  }
  // This runs for every accepted control that does not end in a button response or a dropped view
  // save.
  EnableCancelControls();
  return Level::Benign;
}

void WindowManager::PostCompleted() {
  if (!MyWindow) return;
  // Forms that take a record (change, insert, view) start the window's accept-all pass. Only a
  // view posts Completed here as well; every other request posts Completed directly.
  if (OriginalRequest == ChangeRecord || OriginalRequest == InsertRecord || OriginalRequest == ViewRecord) {
    MyWindow->startAcceptAll();
    if (OriginalRequest == ViewRecord) MyWindow->post(Event::Completed);
  } else {
    MyWindow->post(Event::Completed);
  }
}

Level WindowManager::TakeCompleted() {
  // The history values are saved before any action, whatever the request.
  SaveHistory();
  switch (Request) {
    case InsertRecord: return TakeInsertAction();
    case ChangeRecord: return TakeChangeAction();
    case DeleteRecord: return TakeDeleteAction();
    case SaveRecord:
      if (OriginalRequest == InsertRecord) return SaveOnInsertAction();
      if (OriginalRequest == ChangeRecord) return SaveOnChangeAction();
      return Level::Benign;
    default: return Level::Benign;
  }
}

Level WindowManager::TakeNewSelection() {
  // A sheet changing tab shows other controls, so the window is reset and, with AutoToolbar, the
  // toolbar is offered again so a target on the shown tab can take it.
  if (MyWindow && MyWindow->type(event_.control) == runtime::ControlType::Sheet) {
    Reset(false);
    if (AutoToolbar && Toolbar) Toolbar->SetTarget(0);
  }
  return Level::Benign;
}

Level WindowManager::TakeNotify(int, int, int) { return Level::Benign; }

// A value the entry's picture refuses: the user reads why, and stays on the entry with what was typed (the
// front end selects it, so typing replaces it).
Level WindowManager::TakeRejected() {
  if (MyWindow) {
    const std::string reason = MyWindow->rejection(event_.control);
    // An empty reason shows no message, but the entry is still selected.
    if (!reason.empty()) runtime::message(reason, {}, Icon::Exclamation);
  }
  select(event_.control);
  return Level::Benign;
}

void WindowManager::TakeDisableButton(ControlId control, bool disable) {
  // Control 0, or a window not yet open, is ignored.
  if (control == 0 || !MyWindow) return;
  if (disable)
    MyWindow->disable(control);
  else
    MyWindow->enable(control);
}

void WindowManager::DisableCancelControls() { setCancelControlsDisabled(true); }

void WindowManager::EnableCancelControls() { setCancelControlsDisabled(false); }

void WindowManager::setCancelControlsDisabled(bool disable) {
  // Only buttons registered with the cancelled response are affected, and only when
  // DisableCancelButton is set.
  if (!DisableCancelButton || !Buttons) return;
  for (const ButtonResponse& button : *Buttons) {
    if (button.Response == RequestCancelled) TakeDisableButton(button.Control, disable);
  }
}

}  // namespace ui
