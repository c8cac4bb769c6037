// What the browse does with its window's events: keys and locators, buttons and the update procedure, the
// popup menu, the choice of a pick list, and the state of its buttons.

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/values/text.h"
#include "runtime/window/window.h"
#include "ui/browse_class.h"
#include "ui/toolbar_buttons.h"
#include "ui/toolbar_class.h"
#include "ui/window_manager.h"

namespace ui {

using runtime::ControlId;
using runtime::operator""_cp;
namespace Event = runtime::Event;
namespace Key = runtime::Key;

// The window's reset goes through ResetSort on the current order, so a changed visible row count,
// range or reset field reloads the page; with nothing changed SetSort only writes the current row
// back into the buffer.
void BrowseClass::Reset(bool force) { ResetSort(force); }

// Only a loaded browse asks for a reset; ApplyRange also sets LoadPending when it reports a
// change, so the next SetSort loads even if nothing else differs.
bool BrowseClass::ResetRequired() { return Loaded && ApplyRange(); }

void BrowseClass::SetAlerts() {
  runtime::Window* w = window();
  if (!w) return;
  // These keys come back as AlertKey events, which TakeEvent routes to TakeKey; the button keys
  // below are alerted only when that button is configured (non-zero).
  for (const int key : {Key::MouseLeft2, Key::MouseRight, Key::Apps}) w->alert(ListControl, key);
  if (InsertControl != 0) w->alert(ListControl, Key::Insert);
  if (DeleteControl != 0) w->alert(ListControl, Key::Delete);
  if (ChangeControl != 0) w->alert(ListControl, Key::CtrlEnter);
  if (ViewControl != 0) w->alert(ListControl, Key::ShiftEnter);
  // Every order's locator registers its keys, not just the current one, so changing the sort order
  // needs no new alerts.
  for (const OrderParts& parts : parts_) {
    if (parts.locator) parts.locator->SetAlerts(*w);
  }
}

void BrowseClass::UpdateWindow() {
  runtime::Window* w = window();
  if (!w) return;
  if (LocatorClass* found = locator()) found->UpdateWindow(*w);
  // Records() also sets CurrentChoice to 0 on an empty page, so the setChoice at the end leaves
  // the list with no selection.
  const bool rows = Records() > 0;
  for (const ControlId button : {ChangeControl, DeleteControl, ViewControl}) {
    if (button == 0) continue;
    if (rows)
      w->enable(button);
    else
      w->disable(button);
  }
  // The select button is shown, enabled and made default only for a pick list with rows; it is
  // hidden only when HideSelect is set and the browse is not selecting.
  if (SelectControl != 0) {
    if (Selecting && rows) {
      w->show(SelectControl);
      w->enable(SelectControl);
      w->setDefault(SelectControl, true);
    } else {
      w->disable(SelectControl);
      if (HideSelect && !Selecting) w->hide(SelectControl);
    }
  }
  UpdateThumb();
  // The toolbar's buttons are redrawn only while this browse is the toolbar's current target.
  if (Window && Window->Toolbar && Window->Toolbar->current() == &ToolbarItem) ToolbarItem.DisplayButtons();
  w->setChoice(ListControl, CurrentChoice);
}

void BrowseClass::UpdateBuffer() {
  const BrowseRow* row = Records() > 0 ? currentRow() : nullptr;
  // Fields and row->values share their index, because SetQueueRecord pushes one value per field in
  // the same order; an empty page clears every field.
  for (std::size_t i = 0; i < Fields.size(); ++i) {
    if (row)
      Fields[i].set(row->values[i]);
    else
      Fields[i].clear();
  }
}

bool BrowseClass::UpdateViewRecord() {
  const BrowseRow* row = currentRow();
  if (!row) return false;
  const runtime::storage::Position position = row->position;
  ViewManager::ResetAt(position);
  // A different position after Next means the stored row is gone or no longer in the range.
  if (ViewManager::Next() != Level::Benign || GetPosition() != position) {
    // Another station deleted the record (or moved it out of this list) since the page was read.
    runtime::message(
        "El registro ya no está en la lista: otra estación lo borró o lo cambió.|La lista se "
        "actualiza ahora."_cp,
        "Registro no disponible", Icon::Exclamation);
    // NeedRefresh makes TakeEvent reload the page at the end of the event; Ask clears it and
    // reloads at once instead.
    NeedRefresh = true;
    return false;
  }
  // The table's own access reads it too, so that a save finds out whether someone changed it meanwhile.
  return fetchPrimary();
}

bool BrowseClass::fetchPrimary() {
  // Only the first primary key is used; a table with no primary key counts as read (true).
  for (const runtime::KeyDef& key : PrimaryFile().GetTableDef().keys) {
    if (key.primary) return PrimaryFile().TryFetch(key) == Level::Benign;
  }
  return true;
}

std::uint8_t BrowseClass::Ask(std::uint8_t request) {
  std::uint8_t response = RequestCancelled;
  // The window's VCRRequest is where the update procedure leaves a toolbar navigation code; it is
  // zeroed before each run so only a code set during that run is seen.
  std::int32_t* navigation = Window ? Window->VCRRequest : nullptr;
  for (;;) {
    if (navigation) *navigation = 0;
    if (AskProcedure == 0 || !Window) return RequestCancelled;
    if (request == InsertRecord) {
      if (PrimeRecord() != Level::Benign) return RequestCancelled;
    } else if (!UpdateViewRecord()) {
      NeedRefresh = false;
      ResetQueue(1);
      UpdateWindow();
      return RequestCancelled;
    }
    response = Window->Run(AskProcedure, request);
    ResetFromAsk(request, response);
    const std::int32_t pending = navigation ? *navigation : 0;
    // Insert, or Down while inserting, runs another insert; any other code scrolls the list and
    // runs the procedure again on the new current row, and the last run's response is returned.
    if (pending == 0) break;
    if (pending == ToolbarButton::Insert || (pending == ToolbarButton::Down && request == InsertRecord)) {
      request = InsertRecord;
    } else {
      TakeVCRScroll(pending);
    }
  }
  return response;
}

void BrowseClass::ResetFromAsk(std::uint8_t request, std::uint8_t response) {
  if (response == RequestCompleted) {
    if (request == DeleteRecord) {
      ListQueue.remove(static_cast<std::size_t>(CurrentChoice));
      ResetQueue(1);
    } else if (fetchPrimary()) {
      // The form gives its caller's buffer back as it was: the record is read as it was saved.
      ResetFromFile();
    } else {
      ResetQueue(1);
    }
    // A record added, changed or deleted may have moved the range's first or last value.
    setThumbLimits();
  } else {
    ResetQueue(1);
  }
  // While a navigation request is pending Ask loops again, so the window is updated and the list
  // selected only after the last run.
  if (Window && Window->VCRRequest && *Window->VCRRequest != 0) return;
  UpdateWindow();
  if (runtime::Window* w = window()) {
    w->post(Event::NewSelection, ListControl);
    w->select(ListControl);
  }
}

void BrowseClass::pressButton(ControlId button) {
  runtime::Window* w = window();
  // Only an existing, enabled button is pressed, so a key or popup entry for a disabled button
  // does nothing.
  if (w && button != 0 && w->exists(button) && w->enabled(button)) w->post(Event::Accepted, button);
}

void BrowseClass::askPopup() {
  runtime::Window* w = window();
  if (!w || !UsePopup) return;
  using Entry = std::pair<std::string, ControlId>;
  // The update entries, then the choice of a pick list, a line between the groups that have entries.
  std::vector<std::vector<Entry>> groups(2);
  if (EditViaPopup) {
    groups[0] = {
        {"&Agregar", InsertControl}, {"&Cambiar", ChangeControl}, {"&Borrar", DeleteControl}, {"&Ver", ViewControl}};
  }
  if (Selecting) groups[1] = {{"&Elegir", SelectControl}};
  std::vector<runtime::PopupItem> items;
  std::vector<ControlId> buttons;  // per item, 0 for a line
  for (std::vector<Entry>& group : groups) {
    // Entries with no control or a control missing from the window are dropped; a line is added
    // only between two groups that both kept entries.
    std::erase_if(group, [&](const Entry& entry) { return entry.second == 0 || !w->exists(entry.second); });
    if (group.empty()) continue;
    if (!items.empty()) {
      items.push_back(runtime::PopupItem::line());
      buttons.push_back(0);
    }
    for (const auto& [text, button] : group) {
      items.push_back({text, false, w->enabled(button)});
      buttons.push_back(button);
    }
  }
  if (items.empty()) return;
  const int chosen = runtime::popupMenu(items);
  // The popup's choice is 1-based and indexes buttons, which holds 0 for a line, and pressButton
  // ignores 0.
  if (chosen > 0 && static_cast<std::size_t>(chosen) <= buttons.size()) pressButton(buttons[chosen - 1]);
}

Level BrowseClass::TakeKey() {
  const runtime::WindowEvent& e = Window->event();
  switch (e.keyCode) {
    case Key::MouseLeft2:
    case Key::MouseLeft2Alt:
      // The clicked row becomes current before the button is pressed, so the button acts on it.
      TakeNewSelection();
      pressButton(Selecting ? SelectControl : ChangeControl);
      return Level::Benign;
    case Key::Insert: pressButton(InsertControl); return Level::Benign;
    case Key::Delete: pressButton(DeleteControl); return Level::Benign;
    case Key::ShiftEnter: pressButton(ViewControl); return Level::Benign;
    case Key::CtrlEnter: pressButton(ChangeControl); return Level::Benign;
    case Key::MouseRight:
    case Key::Apps:
      TakeNewSelection();
      askPopup();
      return Level::Benign;
    default: break;
  }
  LocatorClass* found = locator();
  // A key is offered to the locator only when the page has rows; when the locator takes it, the
  // page is loaded at the buffer's values, otherwise only the locator's display is refreshed.
  if (found && Records() > 0 && found->TakeKey(e.keyCode, e.keyChar)) {
    ResetFromBuffer();
    UpdateWindow();
    if (runtime::Window* w = window()) w->post(Event::NewSelection, ListControl);
  } else if (found) {
    UpdateWindow();
  }
  return Level::Benign;
}

void BrowseClass::TakeNewSelection() {
  if (runtime::Window* w = window()) {
    const int choice = w->choice(ListControl);
    // A choice outside the page's rows leaves CurrentChoice as it was.
    if (choice > 0 && choice <= static_cast<int>(ListQueue.count())) CurrentChoice = choice;
  }
  UpdateBuffer();
}

Level BrowseClass::TakeEvent() {
  if (!Window || !window()) return Level::Benign;
  runtime::Window& w = *window();
  const runtime::WindowEvent& e = Window->event();
  if (e.control == ListControl) {
    switch (e.code) {
      case Event::NewSelection:
        // A key that does not move the list comes as a new selection with its code: the locator's.
        if (e.keyCode != 0 && e.keyCode != Key::Up && e.keyCode != Key::Down) return TakeKey();
        TakeNewSelection();
        // The window is reset with the new current row's values already in the buffer.
        Window->Reset(false);
        break;
      case Event::AlertKey: return TakeKey();
      case Event::ScrollUp:
      case Event::ScrollDown:
      case Event::PageUp:
      case Event::PageDown:
      case Event::ScrollTop:
      case Event::ScrollBottom:
        TakeScroll(e.code);
        UpdateWindow();
        // A loaded list's selection was moved here; the list must not scroll itself on top of it.
        if (FileLoaded) w.skipDefault();
        break;
      case Event::ScrollDrag:
        TakeThumb(e.thumb);
        if (FileLoaded) w.skipDefault();
        break;
      default: break;
    }
  }
  if (e.code == Event::Accepted && e.accepted != 0) {
    const ControlId control = e.accepted;
    if (control == DeleteControl) {
      Window->Update();
      Ask(DeleteRecord);
    } else if (control == ChangeControl) {
      Window->Update();
      Ask(ChangeRecord);
    } else if (control == InsertControl) {
      Window->Update();
      Ask(InsertRecord);
    } else if (control == ViewControl) {
      Window->Update();
      Ask(ViewRecord);
    } else if (control == SelectControl && Selecting && Records() > 0) {
      // The completed response is what Kill checks to keep the chosen record rather than restore
      // the caller's.
      Window->SetResponse(RequestCompleted);
    } else if (LocatorClass* found = locator(); found && found->TakeAccepted(control)) {
      ResetFromBuffer();
      UpdateWindow();
      w.post(Event::NewSelection, ListControl);
    }
  }
  if ((e.code == Event::CloseWindow || e.code == Event::CloseDown) && Selecting &&
      Window->Response == RequestCompleted) {
    // The chosen row goes back to the caller in the record buffer.
    UpdateBuffer();
    // When the record is gone, UpdateViewRecord sets NeedRefresh, which the block below acts on in
    // this same event.
    if (SelectWholeRecord) UpdateViewRecord();
  }
  if (NeedRefresh) {
    NeedRefresh = false;
    ResetQueue(1);
    UpdateWindow();
  }
  return Level::Benign;
}

}  // namespace ui
