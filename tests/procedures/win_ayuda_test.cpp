// The help window: its caption carries the initials of the organisation named in the settings, it shows its
// fixed lines and "&Salir" closes it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app_state/globals.h"
#include "procedures/win_ayuda.h"
#include "runtime/values/text.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/window_framework_test.h"
#include "util/ini_mgr.h"
#include "util/program_settings.h"

namespace {

using namespace runtime;
namespace Ctl = procedures::AyudaCtl;

// The settings are opened before each test. The destructor ends any procedure still running before
// closing the settings.
class WinAyudaTest : public testing_support::WindowFrameworkTest {
 protected:
  WinAyudaTest() { INIMgr.Init("radezo.INI"); }
  ~WinAyudaTest() override {
    driver.endProcedures();
    INIMgr.Kill();
  }

  // Runs the help window and hands GlobalResponse back as the run's result, which the test then
  // checks as response.
  void startHelp() {
    run([] {
      procedures::Win_Ayuda();
      return GlobalResponse;
    });
  }

  testing_support::ScratchDirectory directory;
};

TEST_F(WinAyudaTest, ShowsItsLinesUnderTheOrganisationsInitialsAndSalirClosesIt) {
  struct Case {
    std::string_view organisation;  // empty: none in the settings yet
    std::string caption;
  };
  // With no organisation set, the caption uses "SEC". Otherwise it uses the initials of the name's
  // capitalised words, which here give CECRT.
  const Case cases[] = {
      {"", "Acerca de Sistema de SEC"},
      {"Centro de Empleados de Comercio de Río Tercero"_cp, "Acerca de Sistema de CECRT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // The cases run in order within one test and nothing removes the entry once written, so the
    // empty case must stay first.
    if (!c.organisation.empty()) INIMgr.Update(util::kOrganisationSection, util::kNameEntry, c.organisation);
    startHelp();
    EXPECT_EQ(driver.caption(), c.caption);
    EXPECT_EQ(driver.text(Ctl::STRING1), "Instalacion:");
    EXPECT_EQ(driver.text(Ctl::STRING2), "Instrucciones de Uso");
    EXPECT_EQ(driver.text(Ctl::STRING3), "- Instalar Sistema");
    EXPECT_EQ(driver.text(Ctl::STRING4), "- Copiar las Fuentes  *.tfs  en la carpeta  Fonts de Windows");
    EXPECT_EQ(driver.tip(Ctl::CANCEL), "Cancela Operacion");
    driver.press(Ctl::CANCEL);
    ASSERT_TRUE(driver.finished());
    EXPECT_EQ(response, RequestCancelled);
  }
}

}  // namespace
