// The message window with the error history: what the error manager shows in it, its buttons in their order
// with the default one focused, and the answer it gives back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors/error_class.h"
#include "errors/message_ids.h"
#include "runtime/testing/halt_trap.h"
#include "runtime/values/text.h"
#include "runtime/window/window_def.h"
#include "tests/support/window_framework_test.h"
#include "ui/msg_box_class.h"

namespace {

using namespace runtime;
using ui::MsgBoxClass;

// Id under which the fixture registers its own Notify-level error; the tests throw it to put
// entries into the history.
constexpr int kNumbered = 700;

class MessageWindowTest : public testing_support::WindowFrameworkTest {
 protected:
  MessageWindowTest() {
    // Each test sees an error whose text takes the thrown message in place of %Message and whose
    // category fills the list's second column, as the first row checked below shows.
    manager.Init(errors::threadErrorStatus);
    manager.AddError(kNumbered, "Error número %Message"_cp, "Numerado", Level::Notify);
    manager.SetCategory(kNumbered, "DATOS");
  }
  // Derived members such as manager are destroyed before the base's driver, so the procedure
  // threads that use them are ended here, while they still exist.
  ~MessageWindowTest() override { driver.endProcedures(); }

  // The labels of the buttons shown, in order, and the one that is the default.
  std::vector<std::string> buttonsShown() const {
    std::vector<std::string> labels;
    for (int i = 0; i < MsgBoxClass::kButtons; ++i) {
      const ControlId button = MsgBoxClass::kFirstButton + i;
      // Hidden slots are skipped, so the result lists only the buttons this window offers, in slot
      // order.
      if (!driver.visible(button)) continue;
      labels.push_back(driver.text(button) + (driver.isDefault(button) ? " (default)" : ""));
    }
    return labels;
  }

  errors::ErrorClass manager;
  HaltTrap trap;
  std::atomic<int> answer{0};
};

TEST_F(MessageWindowTest, AFatalErrorListsTheRecordedErrorsWithTheirCategoriesBeforeTheProgramEnds) {
  // With this threshold the Notify-level error thrown first is kept in the history, so the fatal
  // error's window lists two rows.
  manager.SetHistoryThreshold(10);
  std::atomic<bool> halted{false};
  driver.start([&] {
    manager.ThrowMessage(kNumbered, "1");  // below the view level: recorded, not shown
    manager.SetFile("BANCOS");
    try {
      // SetFile names the table that the open-failure message reports; this fatal Throw ends in
      // ProgramHalted, caught so the test can see when the halt happens.
      manager.Throw(errors::msg::OpenFailed);
    } catch (const ProgramHalted&) {
      halted = true;
    }
  });
  EXPECT_EQ(driver.caption(), "Error de Acceso");
  const auto rows = driver.rows(MsgBoxClass::kList);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{std::string("Error número 1"_cp), "DATOS"}));
  // Only the start of the text is compared (rfind at 0), so whatever the message adds after the
  // file name does not matter.
  EXPECT_EQ(rows[1][0].rfind("Archivo (BANCOS) no pudo ser abierto.", 0), 0u) << rows[1][0];
  EXPECT_EQ(rows[1][1], "APP");
  EXPECT_EQ(buttonsShown(), std::vector<std::string>{"O&k (default)"});
  EXPECT_EQ(driver.focus(), MsgBoxClass::kFirstButton);
  EXPECT_EQ(driver.text(MsgBoxClass::kImage), standardIconImage(Icon::Information));
  // driver.start has returned while the procedure still waits in the window, so no halt may have
  // happened yet.
  EXPECT_FALSE(halted) << "the program ends only once the user has read the window";
  driver.press(MsgBoxClass::kFirstButton);
  ASSERT_TRUE(driver.finished());
  EXPECT_TRUE(halted);
}

TEST_F(MessageWindowTest, ViewHistoryOffersHelpAndOkWithOkTheDefault) {
  manager.SetHistoryThreshold(5);
  manager.ThrowMessage(kNumbered, "1");
  manager.ThrowMessage(kNumbered, "2");
  run([this] { return static_cast<std::uint8_t>(manager.ViewHistory()); });
  EXPECT_EQ(driver.caption(), "Errors History");
  EXPECT_EQ(driver.rowCount(MsgBoxClass::kList), 2);
  EXPECT_EQ(buttonsShown(), (std::vector<std::string>{"&Help", "O&k (default)"}));
  // Help takes the first slot, so focus on the second slot means the default Ok got the focus.
  EXPECT_EQ(driver.focus(), MsgBoxClass::kFirstButton + 1);
  driver.press(MsgBoxClass::kFirstButton);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, Button::Help);

  run([this] { return static_cast<std::uint8_t>(manager.ViewHistory()); });
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, Button::Ok) << "closing the window answers its default button";
}

TEST_F(MessageWindowTest, ButtonsGoFromHelpDownToOkAndAnswerTheirOwnValue) {
  struct Case {
    int buttons;
    int defaultButton;
    std::vector<std::string> shown;
    int pressed;  // 0-based among the buttons shown
    int answer;
  };
  // Buttons fill the slots from Help down to Ok; e.g. in the third case 0xFF sets all eight bits,
  // so eight labels show and pressing index 7, the last one, answers Ok.
  const Case cases[] = {
      {Button::Yes | Button::No, Button::No, {"&No (default)", "&Yes"}, 1, Button::Yes},
      {Button::Yes | Button::No | Button::Cancel, Button::Cancel, {"&Cancel (default)", "&No", "&Yes"}, 1, Button::No},
      {0xFF,
       Button::Retry,
       {"&Help", "&Cancel", "&Ignore", "&Retry (default)", "&Abort", "&No", "&Yes", "O&k"},
       7,
       Button::Ok},
  };
  manager.SetHistoryThreshold(5);
  // A single recorded error gives the history window a row to list in each case.
  manager.ThrowMessage(kNumbered, "1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons);
    run([this, &c] {
      return static_cast<std::uint8_t>(manager.HistoryMsg("Pregunta", Icon::Question, c.buttons, c.defaultButton));
    });
    EXPECT_EQ(buttonsShown(), c.shown);
    EXPECT_EQ(driver.text(MsgBoxClass::kImage), standardIconImage(Icon::Question));
    // Pressed counts from the first slot; in the second case index 1 is No among Cancel, No and
    // Yes, and No is the answer expected.
    driver.press(MsgBoxClass::kFirstButton + c.pressed);
    ASSERT_TRUE(driver.finished());
    EXPECT_EQ(response, c.answer);
  }
}

TEST(MessageWindowWithoutScreen, TheHistoryGoesToTheStandardErrorWithItsDefaultAnswer) {
  ui::MessageWindowInstalled messageWindow;
  // The request holds the caption, icon, offered buttons, default button and one row of text and
  // category.
  HistoryWindowRequest request{
      "Errors History", Icon::Default, Button::Ok | Button::Help, Button::Ok, {{"Uno", "APP"}}};
  ::testing::internal::CaptureStderr();
  // Without a screen nobody can press a button, so the default one is the answer and the rows are
  // written to standard error.
  EXPECT_EQ(messageBoxService().showHistory(request), Button::Ok);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Uno"), std::string::npos);
}

}  // namespace
