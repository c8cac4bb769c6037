#pragma once
// A part of a window that sees every event of it (a browse, a toolbar target's list...): the window manager
// gives it each event, asks it to reset, to write its values back and to redraw, and kills it with the window.

#include "runtime/process/level.h"

namespace ui {

class WindowComponent {
 public:
  virtual ~WindowComponent() = default;
  virtual void Kill() {}
  virtual void Reset(bool force) { (void)force; }
  // Whether the window must be reset after the event it has just seen.
  virtual bool ResetRequired() { return false; }
  virtual void SetAlerts() {}
  // The event is the window manager's current one; anything but Level::Benign ends its handling there.
  virtual Level TakeEvent() { return Level::Benign; }
  // Writes the values it shows back into the record buffers.
  virtual void Update() {}
  virtual void UpdateWindow() {}
};

}  // namespace ui
