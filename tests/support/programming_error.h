#pragma once
// What a programming error said, for tests that run under a runtime::HaltTrap.

#include <gtest/gtest.h>

#include <string>

#include "runtime/process/assertion.h"
#include "runtime/testing/halt_trap.h"

namespace testing_support {

// Runs what and gives the message of the programming error of module it ends with ("" when it ends
// without one).
template <class Action>
std::string programmingErrorOf(runtime::Module module, Action&& what) {
  try {
    what();
  } catch (const runtime::ProgramHalted& halted) {
    const std::size_t colon = halted.text().find(": ");
    EXPECT_NE(halted.text().find(runtime::moduleName(module)), std::string::npos) << halted.text();
    return colon == std::string::npos ? halted.text() : halted.text().substr(colon + 2);
  }
  return {};
}

}  // namespace testing_support
