#include "ui/toolbar_target.h"

#include "runtime/window/window.h"
#include "ui/toolbar_buttons.h"
#include "ui/window_manager.h"

namespace ui {

// Owner is set only when a toolbar adds the target, so before that, or before the window opens,
// this is nullptr.
runtime::Window* ToolbarTarget::window() const { return Owner ? Owner->window() : nullptr; }

// Without a window this does nothing.
void ToolbarTarget::enableIf(runtime::ControlId control, bool on) const {
  runtime::Window* w = window();
  if (!w) return;
  if (on)
    w->enable(control);
  else
    w->disable(control);
}

bool ToolbarTarget::usable(runtime::ControlId button) const {
  const runtime::Window* w = window();
  // A button number of 0 means the window has no such button, so it is never usable, even if the
  // window happened to have a control 0.
  return w && button != 0 && w->exists(button) && w->enabled(button);
}

void ToolbarTarget::DisplayButtons() {
  // Each toolbar button mirrors the window's own button. For example, a window whose delete button
  // is disabled gets a disabled toolbar delete.
  enableIf(ToolbarButton::Select, usable(SelectButton));
  enableIf(ToolbarButton::Delete, usable(DeleteButton));
  enableIf(ToolbarButton::Change, usable(ChangeButton));
  enableIf(ToolbarButton::Insert, usable(InsertButton));
  enableIf(ToolbarButton::Help, usable(HelpButton));
  enableIf(ToolbarButton::Locate, usable(LocateButton));
}

void ToolbarTarget::TakeEvent(std::int32_t*, WindowManager& manager) {
  runtime::Window* w = manager.window();
  if (!w) return;
  // The press is posted as an Accepted event on the window's own button, so the window handles it
  // later exactly like a click. A button of 0 is skipped.
  const auto press = [w](runtime::ControlId button) {
    if (button != 0) w->post(runtime::Event::Accepted, button);
  };
  switch (manager.accepted()) {
    case ToolbarButton::Insert: press(InsertButton); break;
    case ToolbarButton::Change: press(ChangeButton); break;
    case ToolbarButton::Delete: press(DeleteButton); break;
    // Help is a key press rather than a posted button, so the window's F1 handling serves it.
    case ToolbarButton::Help: w->pressKey(runtime::Key::F1); break;
    default: break;
  }
}

}  // namespace ui
