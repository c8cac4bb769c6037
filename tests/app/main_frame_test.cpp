// The main frame driven through the test driver: its caption and menu, each item starting its procedure on a
// thread of its own, the printer set-up remembered, and closing the frame ending every procedure.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/main_frame.h"
#include "app/thread_dictionary.h"
#include "app_state/globals.h"
#include "procedures/browse_comercios.h"
#include "procedures/lookup_window.h"
#include "procedures/update_banco.h"
#include "procedures/win_ayuda.h"
#include "procedures/win_declaracion_jurada.h"
#include "procedures/win_fecha.h"
#include "runtime/process/threads.h"
#include "runtime/values/text.h"
#include "tests/app/menu_test_procedure.h"
#include "tests/support/file_text.h"
#include "tests/support/scratch_store.h"
#include "tests/support/window_framework_test.h"
#include "util/ini_mgr.h"
#include "util/program_settings.h"

namespace {

using namespace runtime;
using namespace app::FrameCtl;
using testing_support::TestProcedureRuns;

TEST(FrameDefinition, MenusItemsAndStatusTextsAreTheProgramsOwn) {
  struct Item {
    ControlId id;
    ControlType type;
    ControlId parent;
    std::string text;
    std::string status;
  };
  const Item items[] = {
      {FILEMENU, ControlType::Menu, 0, "&Archivo      ", ""},
      {PRINTSETUP, ControlType::MenuItem, FILEMENU, "&Configuracion Impresora", "Configuracion Impresora"},
      {EDITMENU, ControlType::Menu, 0, "&Empresas      ", ""},
      {EMPRESASCARGADEEMPRESAS, ControlType::MenuItem, EDITMENU, "Carga de Empresas", ""},
      {EMPRESASBOLETASEMITIDAS, ControlType::MenuItem, EDITMENU, "Boletas Emitidas", ""},
      {EMPRESASLOCALIDADES, ControlType::MenuItem, EDITMENU, "Localidades", ""},
      {ITEM5, ControlType::MenuItem, 0, "&Declaracion Jurada      ", ""},
      {CUENTADEPOSITO, ControlType::MenuItem, 0, std::string("&Cuenta Depósito     "_cp), ""},
      {HELPMENU, ControlType::Menu, 0, "Ayuda      ", ""},
      {AYUDAAYUDA, ControlType::MenuItem, HELPMENU, "Ayuda", ""},
      {EXIT, ControlType::MenuItem, 0, "&Salir      ", "Salir de la Aplicacion"},
  };
  app::MenuProcedures procedures;
  procedures.BrowseComercios = [] {};
  const WindowDef frame = app::frameDefinition("La Organización", procedures);
  EXPECT_TRUE(frame.isFrame());
  EXPECT_EQ(frame.caption(), "La Organización");
  EXPECT_EQ(frame.fontDef().name, "Arial");
  std::vector<ControlId> inOrder;
  for (const ControlDef& c : frame.controls()) {
    if (c.area == Area::MenuBar && c.type != ControlType::Separator) inOrder.push_back(c.id);
  }
  std::vector<ControlId> expectedOrder;
  for (const Item& item : items) expectedOrder.push_back(item.id);
  EXPECT_EQ(inOrder, expectedOrder);
  for (const Item& item : items) {
    SCOPED_TRACE(item.text);
    const ControlDef* c = frame.control(item.id);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->type, item.type);
    EXPECT_EQ(c->parent, item.parent);
    EXPECT_EQ(c->text, item.text);
    EXPECT_EQ(c->status, item.status);
    // Only the items whose procedures exist can be chosen; the printer set-up and the exit always can.
    const bool available = item.type == ControlType::Menu || item.id == PRINTSETUP || item.id == EXIT ||
                           item.id == EMPRESASCARGADEEMPRESAS;
    EXPECT_EQ(!c->isDisabled, available);
  }
  const auto separators = std::count_if(frame.controls().begin(), frame.controls().end(), [](const ControlDef& c) {
    return c.type == ControlType::Separator && c.parent == FILEMENU;
  });
  EXPECT_EQ(separators, 1);
}

class MainFrameTest : public testing_support::WindowFrameworkTest {
 protected:
  MainFrameTest() { INIMgr.Init("radezo.INI"); }
  ~MainFrameTest() override {
    driver.endProcedures();
    INIMgr.Kill();
  }

  void startFrame() {
    driver.start([this] {
      app::Main(testing_support::menuWithTestProcedure(runs));
      frameResponse = GlobalResponse;
    });
  }

  std::string settingsFile() const { return testing_support::fileText(directory.path() / "radezo.INI"); }

  testing_support::ScratchStore directory;
  TestProcedureRuns runs;
  std::atomic<int> frameResponse{-1};
};

TEST_F(MainFrameTest, TheCaptionIsTheOrganisationsNameWithADefaultWrittenForTheOfficeToChange) {
  startFrame();
  EXPECT_EQ(driver.caption(), util::kDefaultOrganisation);
  EXPECT_NE(settingsFile().find("[Organizacion]\nNombre=Sindicato de Empleados de Comercio\n"), std::string::npos);
  driver.press(EXIT);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(frameResponse, RequestCancelled);

  INIMgr.Update(util::kOrganisationSection, util::kNameEntry, "Centro de Empleados de Comercio de Río Tercero"_cp);
  startFrame();
  EXPECT_EQ(driver.caption(), "Centro de Empleados de Comercio de Río Tercero"_cp);
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
}

TEST_F(MainFrameTest, TheSameItemTwiceGivesTwoIndependentWindowsEachOnItsOwnThreadWithNoRequest) {
  startFrame();
  const std::string frame = driver.caption();
  driver.press(EMPRESASCARGADEEMPRESAS);
  driver.use(testing_support::kTestProcedureCaption);
  driver.type(testing_support::TestProcedureCtl::DATO, "primera");
  driver.use(frame);
  driver.press(EMPRESASCARGADEEMPRESAS);
  driver.use(testing_support::kTestProcedureCaption);  // the last one opened

  const std::vector<int> threads = runs.threads();
  ASSERT_EQ(threads.size(), 2u);
  EXPECT_NE(threads[0], threads[1]);
  EXPECT_EQ(std::set<int>(threads.begin(), threads.end()).count(threadNumber()), 0u);
  EXPECT_EQ(runs.requests(), (std::vector<int>{0, 0})) << "the first one's request to its callers stays on its thread";
  EXPECT_EQ(driver.text(testing_support::TestProcedureCtl::HILO), std::to_string(threads[1]));
  EXPECT_EQ(driver.text(testing_support::TestProcedureCtl::DATO), "") << "its own variables, not the first one's";
  EXPECT_EQ(runningThreads(), 3u);

  driver.use(frame);
  driver.closeWindow();
  ASSERT_TRUE(driver.finished()) << "closing the frame closes both procedures and every thread ends";
  EXPECT_EQ(runningThreads(), 0u);
}

TEST_F(MainFrameTest, ThePrinterChosenInTheSetUpIsRememberedAndOfferedNextTime) {
  startFrame();
  driver.answerPrinterSetup("Oficina");
  driver.press(PRINTSETUP);
  EXPECT_EQ(util::chosenPrinter(), "Oficina");
  driver.answerPrinterSetup(std::nullopt);
  driver.press(PRINTSETUP);
  EXPECT_EQ(util::chosenPrinter(), "Oficina") << "cancelling keeps the choice";
  EXPECT_EQ(driver.printerSetups(), (std::vector<std::string>{"", "Oficina"}));
  EXPECT_NE(settingsFile().find("[Impresora]\nNombre=Oficina\n"), std::string::npos);
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
}

TEST_F(MainFrameTest, TheProgramsMenuStartsItsProceduresOnThreadsOfTheirOwn) {
  app::registerThreadDictionary();
  driver.start([] { app::Main(app::programProcedures()); });
  const std::string frame = driver.caption();
  driver.press(CUENTADEPOSITO);
  driver.use("Insertando Registro");  // no deposit account yet: the first one is entered
  driver.type(procedures::BancoCtl::BAN1_NOMBRE, "Banco Sur");
  driver.press(procedures::BancoCtl::OK);
  driver.use(frame);
  driver.press(CUENTADEPOSITO);
  driver.use("Cambiando Registro");
  EXPECT_EQ(driver.text(procedures::BancoCtl::BAN1_NOMBRE), "Banco Sur");
  driver.press(procedures::BancoCtl::CANCEL);

  driver.use(frame);
  driver.press(EMPRESASCARGADEEMPRESAS);
  driver.use("Consulta de Empresas");
  EXPECT_EQ(runningThreads(), 2u) << "the browse runs on a thread of its own";
  driver.press(procedures::ComerciosCtl::CLOSE);

  driver.use(frame);
  driver.press(EMPRESASLOCALIDADES);
  driver.use("Consulta de Localidades");
  driver.press(procedures::LookupCtl::CLOSE);

  driver.use(frame);
  driver.press(AYUDAAYUDA);
  driver.use("Acerca de Sistema de SEC");
  driver.press(procedures::AyudaCtl::CANCEL);

  // The issued slips list asks for its dates first; cancelling them lists nothing.
  driver.use(frame);
  driver.press(EMPRESASBOLETASEMITIDAS);
  driver.use("Ingrese Fecha");
  driver.press(procedures::FechaCtl::CANCELBUTTON);

  driver.use(frame);
  driver.press(ITEM5);
  driver.use("Genera la Declaracion Jurada");
  driver.press(procedures::DeclaracionCtl::CANCEL);
  EXPECT_EQ(driver.captions(), std::vector<std::string>{frame});
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
  EXPECT_TRUE(driver.messages().empty());
}

}  // namespace
