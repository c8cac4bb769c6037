#pragma once
// The tool tips a toolbar target puts on the toolbar's buttons when it takes the toolbar.

#include <span>
#include <string_view>

#include "runtime/window/events.h"

namespace runtime {
class Window;
}

namespace ui {

struct ToolbarTip {
  runtime::ControlId Control;
  std::string_view Tip;  // Windows-1252
};

// Browses: scrolling the list.
extern const std::span<const ToolbarTip> ListBoxTips;
// Forms under ChangeRecord: each move saves the changes first.
extern const std::span<const ToolbarTip> UpdateChangeTips;
// Forms under InsertRecord.
extern const std::span<const ToolbarTip> UpdateInsertTips;

// Sets each button's tip in the window, in the table's order.
void SetTips(runtime::Window& window, std::span<const ToolbarTip> tips);

}  // namespace ui
