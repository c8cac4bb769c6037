#include "ui/message_window_service.h"

#include "runtime/window/front_end.h"
#include "ui/msg_box_class.h"

namespace ui {

// With no front end there is no one to answer the window, so the base class shows it. Otherwise
// the message window runs and returns the pressed button's value.
int MessageWindowBoxes::showHistory(const runtime::HistoryWindowRequest& request) {
  if (!runtime::frontEnd()) return WindowMessageBoxes::showHistory(request);
  MsgBoxClass window(request);
  window.Run();
  return window.MsgRVal;
}

}  // namespace ui
