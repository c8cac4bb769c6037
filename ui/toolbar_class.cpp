#include "ui/toolbar_class.h"

#include <algorithm>

#include "runtime/process/assertion.h"
#include "ui/toolbar_target.h"

namespace ui {

using runtime::Module;

// Targets sit in a vector sorted by control number, and the current target is stored as an index
// into it. current_ is emptied by Init and Kill, and by nothing else. AddTarget moves that index
// when an insertion shifts it, and SetTarget either picks a target by number or offers the toolbar
// to each target in turn.
void ToolbarClass::Init(WindowManager& window) {
  // Each target added later gets this window manager as its Owner, which is how it finds its
  // window.
  window_ = &window;
  targets_.emplace();
  current_.reset();
}

void ToolbarClass::Kill() {
  targets_.reset();
  current_.reset();
}

void ToolbarClass::assertInited() const {
  runtime::frameworkAssert(targets_.has_value(), Module::TOOLBARMGR, "La barra de herramientas no fue inicializada.");
}

void ToolbarClass::AddTarget(ToolbarTarget& target, runtime::ControlId control) {
  assertInited();
  target.Control = control;
  target.Owner = window_;
  // upper_bound places a target after any target with the same control number. For example, adding
  // 7 to [5, 9] inserts it at index 1.
  const auto at = std::upper_bound(targets_->begin(), targets_->end(), control,
                                   [](runtime::ControlId c, const auto& entry) { return c < entry.first; });
  const std::size_t index = static_cast<std::size_t>(at - targets_->begin());
  targets_->insert(at, {control, &target});
  // An insertion at or before the current index shifts the current target one place right. With
  // [5, 9] and 9 current (index 1), adding 7 moves the index to 2, so 9 stays current.
  if (current_ && *current_ >= index) ++*current_;
}

void ToolbarClass::SetTarget(runtime::ControlId control) {
  assertInited();
  if (control != 0) {
    // The first target with that number is taken. A number that was never added fails the
    // framework assertion.
    const auto at =
        std::find_if(targets_->begin(), targets_->end(), [control](const auto& e) { return e.first == control; });
    runtime::frameworkAssert(at != targets_->end(), Module::TOOLBARMGR, "La barra no tiene ese destino.");
    current_ = static_cast<std::size_t>(at - targets_->begin());
    at->second->TakeToolbar();
    return;
  }
  // Every target is offered the toolbar, so each one that takes it sets its tips and buttons, and
  // the last of them stays current. When none takes it, current_ keeps its previous value.
  for (std::size_t i = 0; i < targets_->size(); ++i) {
    if ((*targets_)[i].second->TryTakeToolbar()) current_ = i;
  }
}

// nullptr before Init, after Kill, or while no target has been made current.
ToolbarTarget* ToolbarClass::current() const { return targets_ && current_ ? (*targets_)[*current_].second : nullptr; }

void ToolbarClass::DisplayButtons() {
  ToolbarTarget* target = current();
  // Unlike TakeEvent, this asserts that there is a current target instead of doing nothing.
  runtime::frameworkAssert(target != nullptr, Module::TOOLBARMGR, "La barra no tiene destino actual.");
  target->DisplayButtons();
}

void ToolbarClass::TakeEvent(std::int32_t* vcrRequest, WindowManager& window) {
  if (ToolbarTarget* target = current()) target->TakeEvent(vcrRequest, window);
}

}  // namespace ui
