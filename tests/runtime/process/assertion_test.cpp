/*
 * Checks the helpers that end the program. programmingError and frameworkAssert build a message
 * naming the module and line, show it in a message box, then call halt. MessageBoxRecorder
 * captures the boxes instead of showing them, and HaltTrap makes halt throw ProgramHalted while it
 * lives, then puts the earlier handler back. The death tests run without a trap to check that the
 * default halt prints its text and exits with the given code.
 */
#include "runtime/process/assertion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/process/halt.h"
#include "runtime/testing/halt_trap.h"
#include "runtime/testing/message_box_recorder.h"
#include "runtime/values/text.h"

namespace runtime {
namespace {

using ::testing::ElementsAre;

TEST(ModuleName, NamesEveryFrameworkModule) {
  const std::pair<Module, std::string_view> names[] = {
      {Module::FILEMGR, "FILEMGR"},     {Module::ERRORMGR, "ERRORMGR"},     {Module::WINDOWMGR, "WINDOWMGR"},
      {Module::BROWSEMGR, "BROWSEMGR"}, {Module::TOOLBARMGR, "TOOLBARMGR"}, {Module::REPORTMGR, "REPORTMGR"},
      {Module::BREAKMGR, "BREAKMGR"},   {Module::UTILMGR, "UTILMGR"}};
  for (const auto& [module, name] : names) EXPECT_EQ(moduleName(module), name);
}

TEST(ProgrammingError, ShowsModuleLineAndMessageThenHalts) {
  MessageBoxRecorder boxes;
  HaltTrap trap;
  int line = 0;
  try {
    // The expected line is the call's own line, so programmingError must report where it was
    // called from, not a line of its own.
    line = __LINE__ + 1;
    programmingError(Module::UTILMGR, "INI Assert: falta");
    FAIL() << "the program went on after a programming error";
  } catch (const ProgramHalted& halted) {
    const std::string place = std::string("Error de programación en UTILMGR, línea "_cp) + std::to_string(line) + ":";
    EXPECT_EQ(halted.text(), place + " INI Assert: falta");
    EXPECT_EQ(halted.exitCode(), kHaltExitCode);
    ASSERT_EQ(boxes.messages().size(), 1u);
    const MessageBoxRequest box = boxes.messages().front();
    EXPECT_EQ(box.caption, "Error de programación"_cp);
    // The halt text joins place and message with a space, the box text with '|'.
    EXPECT_EQ(box.text, place + "|INI Assert: falta");
    EXPECT_EQ(box.icon, Icon::Hand);
    EXPECT_EQ(box.buttons, Button::Ok);
  }
}

TEST(FrameworkAssert, IsSilentWhileTheConditionHoldsAndHaltsWhenItFails) {
  MessageBoxRecorder boxes;
  HaltTrap trap;
  EXPECT_NO_THROW(frameworkAssert(true, Module::WINDOWMGR, "sin efecto"));
  EXPECT_EQ(boxes.shownCount(), 0u);
  EXPECT_THROW(frameworkAssert(false, Module::WINDOWMGR, "falla"), ProgramHalted);
  EXPECT_EQ(boxes.shownCount(), 1u);
}

TEST(HaltTrap, PutsBackTheHandlerItReplaced) {
  // Setting nullptr reads the current handler, which is put straight back.
  HaltHandler before = setHaltHandler(nullptr);
  setHaltHandler(before);
  {
    HaltTrap outer;
    { HaltTrap inner; }
    EXPECT_THROW(halt("sigue atrapado"), ProgramHalted);
  }
  // setHaltHandler returns the handler it replaces, so getting `before` back shows the outer trap
  // restored the original.
  EXPECT_EQ(setHaltHandler(before), before);
}

using HaltDeathTest = ::testing::Test;

TEST_F(HaltDeathTest, TheDefaultEndingWritesTheTextAndExitsWithTheCode) {
  EXPECT_EXIT(halt("Error de creación"_cp), ::testing::ExitedWithCode(kHaltExitCode), "varnobc: Error de creación");
  // Empty text with an explicit code exits with that code instead of kHaltExitCode.
  EXPECT_EXIT(halt("", 7), ::testing::ExitedWithCode(7), "");
}

TEST_F(HaltDeathTest, AProgrammingErrorEndsTheProgramWithoutATrap) {
  // The pattern accepts any line number, so this check does not depend on where the call sits.
  EXPECT_EXIT(programmingError(Module::FILEMGR, "You have not called FileManager.Close() for COMERCIO"),
              ::testing::ExitedWithCode(kHaltExitCode), "FILEMGR, línea [0-9]+: You have not called");
}

}  // namespace
}  // namespace runtime
