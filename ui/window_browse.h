#pragma once
// What the window manager needs of a browse (BrowseClass implements it): a window component that can be told
// that its window was opened to pick a record. AddItem(browse) registers it and, when the window's request is
// SelectRecord, sets it selecting.

#include "ui/window_component.h"

namespace ui {

class WindowBrowse : public WindowComponent {
 public:
  // The window was opened to pick a record: the browse offers its rows for choosing (its Selecting).
  virtual void SetSelecting() = 0;
};

}  // namespace ui
