#pragma once
// A freshly initialised error manager whose boxes are recorded and whose halts are trapped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors/error_class.h"
#include "errors/error_status.h"
#include "runtime/halt_trap.h"
#include "runtime/last_error.h"
#include "runtime/message_box_recorder.h"
#include "runtime/text.h"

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
  try {
    what();
  } catch (const runtime::ProgramHalted& halted) {
    const std::size_t colon = halted.text().find(": ");
    EXPECT_NE(halted.text().find("ERRORMGR"), std::string::npos) << halted.text();
    return colon == std::string::npos ? halted.text() : halted.text().substr(colon + 2);
  }
  return {};
}

}  // namespace errors
