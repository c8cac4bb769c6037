#pragma once
// WindowResizer: keeps a window's controls laid out as designed when the user resizes the window. Positions
// and widths follow the window's width in proportion; positions follow its height; lists, sheets, tabs and
// groups also take the extra height (a list shows more rows), while prompts, entries and buttons keep theirs.
// A window smaller than designed keeps the designed layout (the window's edge cuts what does not fit).
// Menus and the toolbar are left alone. It lays the window out on each Resized event.

#include <vector>

#include "runtime/process/level.h"
#include "runtime/window/window_def.h"
#include "ui/window_component.h"

namespace ui {

class WindowManager;

class WindowResizer : public WindowComponent {
 public:
  // Takes the design of the window manager's open window: its size and the place of each client control.
  void Init(WindowManager& window);
  void Kill() override;
  Level TakeEvent() override;
  // Lays the controls out for the window's present size.
  void Resize();

 private:
  struct Placed {
    runtime::ControlId id = 0;
    runtime::Rect designed;
    bool growsDown = false;
  };
  WindowManager* window_ = nullptr;
  runtime::Rect designed_;
  std::vector<Placed> controls_;
};

}  // namespace ui
