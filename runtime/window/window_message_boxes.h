#pragma once
// The message-box service of the layers below the windows (the error manager's boxes and its history
// window) shown through the window runtime, so that they appear over the calling thread's windows in the
// front end in use and the test driver answers them like any other box. The front ends install it while
// they run.

#include "runtime/process/message_box.h"

namespace runtime {

class WindowMessageBoxes : public MessageBoxService {
 public:
  int showMessage(const MessageBoxRequest& request) override;
  // The history list shows as a box with one line per error: the message, then its category in brackets.
  int showHistory(const HistoryWindowRequest& request) override;
};

// Installs the window runtime's boxes for as long as it lives and puts the previous service back after.
using WindowMessageBoxesInstalled = MessageBoxesInstalled<WindowMessageBoxes>;

}  // namespace runtime
