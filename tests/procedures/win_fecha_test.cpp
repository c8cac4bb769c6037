// The date dialog of the issued-slips list driven as a user would: the dates typed reach GLO_FECINI and
// GLO_FECFIN whichever button ends it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app_state/globals.h"
#include "procedures/win_fecha.h"
#include "runtime/values/date.h"
#include "tests/support/window_framework_test.h"

namespace {

using namespace runtime;
namespace Ctl = procedures::FechaCtl;

class WinFechaTest : public testing_support::WindowFrameworkTest {
 protected:
  WinFechaTest() {
    GLO_FECINI = makeDate(1, 1, 2023);
    GLO_FECFIN = makeDate(31, 1, 2023);
  }
  // Ends any procedure the driver still runs, so a test that stops early does not leave the dialog
  // waiting for input.
  ~WinFechaTest() override { driver.endProcedures(); }

  void startDialog() {
    // The value this lambda returns is GlobalResponse after Win_Fecha has ended, so the run's
    // result is the answer the dialog left.
    run([] {
      procedures::Win_Fecha();
      return GlobalResponse;
    });
  }
};

TEST_F(WinFechaTest, EitherButtonLeavesTheTypedDatesAndOnlyOkAnswersCompleted) {
  struct Case {
    ControlId button;
    std::uint8_t response;
  };
  // Both buttons go through the same steps and expect the same dates; only the response differs,
  // RequestCompleted for OK and RequestCancelled for Cancel.
  for (const Case c : {Case{Ctl::OKBUTTON, RequestCompleted}, Case{Ctl::CANCELBUTTON, RequestCancelled}}) {
    SCOPED_TRACE(c.button);
    // Reset on every pass, because the first pass leaves the February 2024 dates in the globals.
    GLO_FECINI = makeDate(1, 1, 2023);
    GLO_FECFIN = makeDate(31, 1, 2023);
    startDialog();
    EXPECT_EQ(driver.caption(), "Ingrese Fecha");
    EXPECT_EQ(driver.text(Ctl::GLO_FECINI), "01/01/2023") << "the range last asked for is offered";
    EXPECT_EQ(driver.text(Ctl::GLO_FECFIN), "31/01/2023");
    driver.type(Ctl::GLO_FECINI, "1/2/2024");
    driver.type(Ctl::GLO_FECFIN, "29/02/2024");
    driver.press(c.button);
    ASSERT_TRUE(driver.finished());
    EXPECT_EQ(GLO_FECINI.get(), makeDate(1, 2, 2024));
    EXPECT_EQ(GLO_FECFIN.get(), makeDate(29, 2, 2024));
    EXPECT_EQ(response, c.response);
  }
}

TEST_F(WinFechaTest, ADateThePictureRefusesLeavesItsVariableAsItWas) {
  startDialog();
  driver.type(Ctl::GLO_FECINI, "15/03/2024");
  // Queued before the bad entry, so the message raised by the refusal is answered with Ok instead
  // of blocking the test.
  driver.answerNext(Button::Ok);
  driver.type(Ctl::GLO_FECFIN, "no es fecha");
  ASSERT_FALSE(driver.messages().empty());
  EXPECT_THAT(driver.messages().back().text, testing::HasSubstr("no es fecha")) << "the user reads why";
  EXPECT_EQ(driver.focus(), Ctl::GLO_FECFIN) << "the refused entry keeps the focus";
  EXPECT_EQ(driver.text(Ctl::GLO_FECFIN), "no es fecha") << "with what was typed, to be corrected";
  driver.press(Ctl::CANCELBUTTON);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(GLO_FECINI.get(), makeDate(15, 3, 2024));
  // Cancel still ends the dialog; the accepted start date stays in GLO_FECINI while the refused
  // end leaves GLO_FECFIN at its seeded value.
  EXPECT_EQ(GLO_FECFIN.get(), makeDate(31, 1, 2023));
}

}  // namespace
