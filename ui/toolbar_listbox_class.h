#pragma once
// ToolbarListboxClass: the toolbar's target in a browse. It takes the toolbar only while its list is in
// view; its buttons scroll the list (the browse serves the scroll events), select the current row, or press
// the browse's insert, change and delete buttons.

#include "ui/toolbar_target.h"

namespace ui {

class ToolbarListboxClass : public ToolbarTarget {
 public:
  // Disables history, enables the moves, then the buttons of the browse.
  void DisplayButtons() override;
  void TakeToolbar() override;
  bool TryTakeToolbar() override;
  // Select ends the window with the current row; the moves post their scroll events to the list.
  void TakeEvent(std::int32_t* vcrRequest, WindowManager& window) override;
};

}  // namespace ui
