#include "ui/toolbar_update_class.h"

#include "runtime/window/window.h"
#include "ui/requests.h"
#include "ui/toolbar_buttons.h"
#include "ui/toolbar_tips.h"
#include "ui/window_manager.h"

namespace ui {

// Request and History were copied from the window manager when the target was added, so changing
// the form's Request later does not change these buttons.
void ToolbarUpdateClass::DisplayButtons() {
  runtime::Window* w = window();
  if (!w) return;
  // Under an insert, Change to PageUp (3002 to 3008) and Up to Locate (3010 to 3011) are disabled.
  // That leaves only Down (3009) and Insert (3001) of the moves on.
  if (Request == InsertRecord) {
    w->enable(ToolbarButton::Down);
    w->enable(ToolbarButton::Insert);
    w->disable(ToolbarButton::Change, ToolbarButton::PageUp);
    w->disable(ToolbarButton::Up, ToolbarButton::Locate);
  } else if (Request == ChangeRecord) {
    // Under a change, Bottom to Up (3005 to 3010) and Insert are enabled, and Change to Select
    // (3002 to 3004) are disabled.
    w->enable(ToolbarButton::Bottom, ToolbarButton::Up);
    w->enable(ToolbarButton::Insert);
    w->disable(ToolbarButton::Change, ToolbarButton::Select);
  } else {
    // Under any other request every button from First to History is disabled, and the return skips
    // the Help and History settings below, so they stay off too.
    w->disable(ToolbarButton::First, ToolbarButton::History);
    return;
  }
  enableIf(ToolbarButton::Help, usable(HelpButton));
  enableIf(ToolbarButton::History, History);
}

void ToolbarUpdateClass::TakeToolbar() {
  runtime::Window* w = window();
  // No tips are set for requests other than insert and change.
  if (w && Request == InsertRecord) SetTips(*w, UpdateInsertTips);
  if (w && Request == ChangeRecord) SetTips(*w, UpdateChangeTips);
  DisplayButtons();
}

// Always takes the toolbar, so with SetTarget(0) an update target takes it whenever it is offered.
bool ToolbarUpdateClass::TryTakeToolbar() {
  TakeToolbar();
  return true;
}

void ToolbarUpdateClass::TakeEvent(std::int32_t* vcrRequest, WindowManager& manager) {
  const runtime::ControlId control = manager.accepted();
  // The moves are Insert and Bottom to Up (3005 to 3010). Any other button goes to the base class,
  // which presses the form's own buttons or help.
  const bool move =
      control == ToolbarButton::Insert || (control >= ToolbarButton::Bottom && control <= ToolbarButton::Up);
  if (!move) {
    ToolbarTarget::TakeEvent(vcrRequest, manager);
    return;
  }
  // The move's button number is left in the shared navigation request. For example, Down leaves
  // 3009. PostCompleted then saves the record before the window ends.
  if (vcrRequest) *vcrRequest = control;
  manager.PostCompleted();
}

}  // namespace ui
