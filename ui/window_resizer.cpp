/*
 * Records the open window's size and the place of each client-area control at Init, then rescales
 * every control on each Resized event of the window itself. Horizontal values follow the width
 * ratio and y follows the height ratio. Only list, sheet, tab and group controls also stretch
 * their height.
 */
#include "ui/window_resizer.h"

#include <algorithm>

#include "runtime/process/assertion.h"
#include "runtime/window/events.h"
#include "runtime/window/window.h"
#include "ui/window_manager.h"

namespace ui {

using runtime::ControlType;
using runtime::Rect;

namespace {

bool growsDown(ControlType type) {
  return type == ControlType::List || type == ControlType::Sheet || type == ControlType::Tab ||
         type == ControlType::Group;
}

// Scales a designed length by the window's present size over its designed one, never below the design.
int scaled(int length, int present, int designed) {
  // For example, designed width 400 and present width 600 turn x = 100 into 150; at a present
  // width of 300 it stays 100.
  if (designed <= 0 || present <= designed) return length;
  // The product is computed in long long so it cannot overflow int before the division.
  return static_cast<int>(static_cast<long long>(length) * present / designed);
}

}  // namespace

void WindowResizer::Init(WindowManager& window) {
  window_ = &window;
  controls_.clear();
  runtime::Window* w = window.window();
  runtime::frameworkAssert(w != nullptr, runtime::Module::WINDOWMGR,
                           "AddItem: la ventana debe estar abierta antes de agregar el redimensionador.");
  designed_ = w->definition().place();
  for (const runtime::ControlDef& control : w->definition().controls()) {
    if (control.area != runtime::Area::Client) continue;
    // The design is each control's position as it stands when Init runs, not its declared place.
    controls_.push_back({control.id, w->position(control.id), growsDown(control.type)});
  }
}

void WindowResizer::Kill() {
  window_ = nullptr;
  controls_.clear();
}

Level WindowResizer::TakeEvent() {
  // Control 0 selects the window's own Resized event, not one belonging to a control.
  if (window_ && window_->event().code == runtime::Event::Resized && window_->event().control == 0) Resize();
  return Level::Benign;
}

void WindowResizer::Resize() {
  runtime::Window* w = window_ ? window_->window() : nullptr;
  if (!w) return;
  const Rect now = w->place();
  for (const Placed& control : controls_) {
    const Rect& d = control.designed;
    Rect place{scaled(d.x, now.width, designed_.width), scaled(d.y, now.height, designed_.height),
               scaled(d.width, now.width, designed_.width), d.height};
    if (control.growsDown) place.height = scaled(d.height, now.height, designed_.height);
    // Controls already in place are not moved again.
    if (w->position(control.id) != place) w->setPosition(control.id, place);
  }
}

}  // namespace ui
