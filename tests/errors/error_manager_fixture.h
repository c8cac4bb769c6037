#pragma once
// A freshly initialised error manager whose boxes are recorded and whose halts are trapped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors/error_class.h"
#include "errors/error_status.h"
#include "runtime/process/last_error.h"
#include "runtime/testing/halt_trap.h"
#include "runtime/testing/message_box_recorder.h"
#include "runtime/values/text.h"
#include "tests/support/programming_error.h"

namespace errors {

using runtime::operator""_cp;

class ErrorManagerTest : public ::testing::Test {
 protected:
  ErrorManagerTest() {
    GlobalErrorStatus = {};
    runtime::clearLastError();
    manager.Init(threadErrorStatus);
  }

  runtime::MessageBoxRequest onlyBox() const {
    const std::vector<runtime::MessageBoxRequest> shown = boxes.messages();
    EXPECT_EQ(shown.size(), 1u);
    return shown.empty() ? runtime::MessageBoxRequest{} : shown.back();
  }

  runtime::MessageBoxRecorder boxes;
  runtime::HaltTrap trap;
  ErrorClass manager;
};

// Runs what and gives the message of the programming error it ends with ("" when it ends without one).
template <class Action>
std::string programmingErrorOf(Action&& what) {
  return testing_support::programmingErrorOf(runtime::Module::ERRORMGR, std::forward<Action>(what));
}

}  // namespace errors
