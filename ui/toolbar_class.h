#pragma once
// ToolbarClass: a window's navigation toolbar and the targets it may drive (a browse's list, a form), kept in
// the order of their control numbers; one of them at a time is current and gets the toolbar's buttons.
// Using it before Init, or selecting a target that was never added, is a programming error of TOOLBARMGR.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/window/events.h"

namespace ui {

class ToolbarTarget;
class WindowManager;

class ToolbarClass {
 public:
  virtual ~ToolbarClass() = default;

  // Makes the list of targets; window is the window manager whose window holds the toolbar.
  void Init(WindowManager& window);
  virtual void Kill();
  // Adds the target under control (the target remembers it).
  void AddTarget(ToolbarTarget& target, runtime::ControlId control);
  // With a control number, makes that target current and gives it the toolbar; with 0, offers the toolbar to
  // every target in order and makes current the last one that took it.
  void SetTarget(runtime::ControlId control);
  virtual void DisplayButtons();
  // The current target handles the accepted control, when there is a current target.
  virtual void TakeEvent(std::int32_t* vcrRequest, WindowManager& window);

  ToolbarTarget* current() const;

 private:
  void assertInited() const;

  WindowManager* window_ = nullptr;
  std::optional<std::vector<std::pair<runtime::ControlId, ToolbarTarget*>>> targets_;
  std::optional<std::size_t> current_;
};

}  // namespace ui
