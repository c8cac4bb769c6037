#pragma once
// ToolbarTarget: what the navigation toolbar drives in one window (a browse's list, a form). It turns the
// toolbar's buttons into actions of its window and decides which of them are enabled. The buttons a target
// stands for are the window's own (InsertButton...); 0 means the window has none.

#include <cstdint>

#include "runtime/window/events.h"

namespace runtime {
class Window;
}

namespace ui {

class WindowManager;

class ToolbarTarget {
 public:
  virtual ~ToolbarTarget() = default;

  // Enables the toolbar's insert, change, delete, select and help buttons where the window's own button
  // exists and is enabled, and the locate button only when the locate button does.
  virtual void DisplayButtons();
  // Puts its tips on the toolbar, then DisplayButtons.
  virtual void TakeToolbar() { DisplayButtons(); }
  // Whether it takes the toolbar now (having taken it).
  virtual bool TryTakeToolbar() { return false; }
  // Insert, change and delete press the window's buttons; help presses the help key.
  virtual void TakeEvent(std::int32_t* vcrRequest, WindowManager& window);

  runtime::ControlId Control = 0;  // the control the target belongs to (a browse's list)
  runtime::ControlId HelpButton = 0;
  runtime::ControlId InsertButton = 0;
  runtime::ControlId ChangeButton = 0;
  runtime::ControlId DeleteButton = 0;
  runtime::ControlId SelectButton = 0;
  runtime::ControlId LocateButton = 0;
  std::uint8_t Request = 0;  // update target: the form's original request
  bool History = false;      // update target: the form has a history key

  // The window manager whose window holds the toolbar; set when the target is added to a toolbar.
  WindowManager* Owner = nullptr;

 protected:
  // The window, once it is open; nullptr before.
  runtime::Window* window() const;
  // Enables control when on, disables it otherwise.
  void enableIf(runtime::ControlId control, bool on) const;
  // Whether the window has that button and it is enabled (never for 0).
  bool usable(runtime::ControlId button) const;
};

}  // namespace ui
