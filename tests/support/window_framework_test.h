#pragma once
// What the tests of the window framework share: the program's error manager ready for questions, a test
// driver that runs procedures and answers their boxes, and the message window in front of the driver's boxes.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>

#include "errors/error_status.h"
#include "errors/global_errors.h"
#include "runtime/testing/test_driver.h"
#include "ui/message_window_service.h"
#include "ui/requests.h"
#include "ui/window_manager.h"

namespace testing_support {

// The program's error manager for as long as it lives (so for longer than the procedures of a test).
struct GlobalErrorsUp {
  GlobalErrorsUp() { GlobalErrors.Init(errors::threadErrorStatus); }
  ~GlobalErrorsUp() { GlobalErrors.Kill(); }
};

class WindowFrameworkTest : public ::testing::Test {
 protected:
  // Runs the window manager on a procedure thread of its own, as the menu would; its response goes to
  // `response` when Run returns.
  void run(std::function<std::uint8_t()> procedure) {
    driver.start([this, procedure = std::move(procedure)] { response = procedure(); });
  }

  GlobalErrorsUp errorManager;
  runtime::TestDriver driver;
  ui::MessageWindowInstalled messageWindow;
  std::atomic<int> response{-1};
};

}  // namespace testing_support
