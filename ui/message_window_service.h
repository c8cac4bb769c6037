#pragma once
// The error manager's history window shown as the message window (MsgBoxClass) over the calling thread's
// windows; every other box as the window runtime shows it. Install it after the front end (or the test
// driver), which installs the runtime's plain boxes: while it lives it stands in front of them.

#include "runtime/window/window_message_boxes.h"

namespace ui {

class MessageWindowBoxes : public runtime::WindowMessageBoxes {
 public:
  // Without a front end there is nobody to answer a window: the history goes the runtime's way then.
  int showHistory(const runtime::HistoryWindowRequest& request) override;
};

using MessageWindowInstalled = runtime::MessageBoxesInstalled<MessageWindowBoxes>;

}  // namespace ui
