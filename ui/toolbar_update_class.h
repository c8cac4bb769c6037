#pragma once
// ToolbarUpdateClass: the toolbar's target in an update form. It always takes the toolbar. Under an insert
// only "next record" and "insert" are available, under a change the moves too; each of them saves the record
// and leaves the move in the shared navigation request for the browse that called the form. Under any other
// request the toolbar is off.

#include "ui/toolbar_target.h"

namespace ui {

class ToolbarUpdateClass : public ToolbarTarget {
 public:
  // The number a form's target is added to its toolbar with.
  static constexpr runtime::ControlId kTargetControl = -1;

  void DisplayButtons() override;
  void TakeToolbar() override;
  bool TryTakeToolbar() override;
  void TakeEvent(std::int32_t* vcrRequest, WindowManager& window) override;
};

}  // namespace ui
