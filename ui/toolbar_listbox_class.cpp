#include "ui/toolbar_listbox_class.h"

#include "runtime/window/window.h"
#include "ui/toolbar_buttons.h"
#include "ui/toolbar_tips.h"
#include "ui/window_manager.h"

namespace ui {

namespace Event = runtime::Event;

// The toolbar state is set in the window first. The base call runs afterwards, so the window's own
// buttons have the last word on Select, Insert, Change, Delete, Help and Locate.
void ToolbarListboxClass::DisplayButtons() {
  if (runtime::Window* w = window()) {
    w->disable(ToolbarButton::History);
    // The moves are enabled here, but Locate may be disabled again by the base call when the
    // browse has no usable locate button.
    w->enable(ToolbarButton::Bottom, ToolbarButton::Locate);
  }
  ToolbarTarget::DisplayButtons();
}

void ToolbarListboxClass::TakeToolbar() {
  // The tips go on before the buttons are set. With no window yet, only DisplayButtons runs, and
  // it does nothing without a window either.
  if (runtime::Window* w = window()) SetTips(*w, ListBoxTips);
  DisplayButtons();
}

bool ToolbarListboxClass::TryTakeToolbar() {
  const runtime::Window* w = window();
  // Only a list that is visible takes the toolbar. When SetTarget(0) runs after a sheet changes
  // tab, the list on the shown tab becomes current.
  if (!w || !w->visible(Control)) return false;
  TakeToolbar();
  return true;
}

void ToolbarListboxClass::TakeEvent(std::int32_t* vcrRequest, WindowManager& manager) {
  runtime::Window* w = manager.window();
  int scroll = 0;
  switch (manager.accepted()) {
    case ToolbarButton::Select:
      // The components first write the values they show back into the buffers. The completed
      // response then posts CloseWindow, which ends the window with the chosen row.
      manager.Update();
      manager.SetResponse(RequestCompleted);
      return;
    case ToolbarButton::Bottom: scroll = Event::ScrollBottom; break;
    case ToolbarButton::Top: scroll = Event::ScrollTop; break;
    case ToolbarButton::PageDown: scroll = Event::PageDown; break;
    case ToolbarButton::PageUp: scroll = Event::PageUp; break;
    case ToolbarButton::Down: scroll = Event::ScrollDown; break;
    case ToolbarButton::Up: scroll = Event::ScrollUp; break;
    case ToolbarButton::Locate: scroll = Event::Locate; break;
    // Insert, change, delete and help are pressed on the browse's own buttons by the base class.
    default: ToolbarTarget::TakeEvent(vcrRequest, manager); return;
  }
  // The scroll event is posted to the list control, and the browse serves it when the event
  // arrives. With no window, nothing is posted.
  if (w) w->post(scroll, Control);
}

}  // namespace ui
