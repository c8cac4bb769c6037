// The main frame driven through the test driver: its caption and menu, each item starting its procedure on a
// thread of its own, the printer set-up remembered, and closing the frame ending every procedure.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "app/automatic_backup.h"
#include "app/data_setup.h"
#include "app/main_frame.h"
#include "app/thread_dictionary.h"
#include "app_state/globals.h"
#include "data/data_store.h"
#include "data/store_backup.h"
#include "dictionary/tables.h"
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
  // The trailing spaces in the top-level texts are part of the expected text, and so is the order:
  // it must match the menu bar's order exactly.
  const Item items[] = {
      {FILEMENU, ControlType::Menu, 0, "&Archivo      ", ""},
      {PRINTSETUP, ControlType::MenuItem, FILEMENU, "&Configuracion Impresora", "Configuracion Impresora"},
      {RESPALDAR, ControlType::MenuItem, FILEMENU, "Respaldar ahora...",
       "Copia todos los datos a un archivo de respaldo"},
      {RESTAURAR, ControlType::MenuItem, FILEMENU, "Restaurar...", "Repone los datos desde un archivo de respaldo"},
      {EXPORTAR, ControlType::MenuItem, FILEMENU, "Exportar tabla...",
       std::string("Escribe una tabla en un archivo CSV para una planilla de cálculo"_cp)},
      {IMPORTAR, ControlType::MenuItem, FILEMENU, "Importar tabla...", "Agrega a una tabla los registros de un archivo CSV"},
      {EDITMENU, ControlType::Menu, 0, "&Empresas      ", ""},
      {EMPRESASCARGADEEMPRESAS, ControlType::MenuItem, EDITMENU, "Carga de Empresas", ""},
      {EMPRESASBOLETASEMITIDAS, ControlType::MenuItem, EDITMENU, "Boletas Emitidas", ""},
      {EMPRESASLOCALIDADES, ControlType::MenuItem, EDITMENU, "Localidades", ""},
      {ITEM5, ControlType::MenuItem, 0, "&Declaracion Jurada      ", ""},
      {CUENTADEPOSITO, ControlType::MenuItem, 0, std::string("&Cuenta Depósito     "_cp), ""},
      {COBRANZASMENU, ControlType::Menu, 0, "&Cobranzas      ", ""},
      {COBRANZASPARAMETROS, ControlType::MenuItem, COBRANZASMENU, std::string("Parámetros..."_cp),
       std::string("Día de vencimiento de las boletas y tasas de interés por mora"_cp)},
      {HELPMENU, ControlType::Menu, 0, "Ayuda      ", ""},
      {AYUDAAYUDA, ControlType::MenuItem, HELPMENU, "Ayuda", ""},
      {EXIT, ControlType::MenuItem, 0, "&Salir      ", "Salir de la Aplicacion"},
  };
  app::MenuProcedures procedures;
  // Only this procedure is supplied, so Carga de Empresas is the only item here with something to
  // run. The others are expected disabled.
  procedures.BrowseComercios = [] {};
  const WindowDef frame = app::frameDefinition("La Organización", procedures);
  EXPECT_TRUE(frame.isFrame());
  EXPECT_EQ(frame.caption(), "La Organización");
  EXPECT_EQ(frame.fontDef().name, "Arial");
  std::vector<ControlId> inOrder;
  for (const ControlDef& c : frame.controls()) {
    // Separators are skipped here, since they have no item to match. They are counted on their own
    // below.
    if (c.area == Area::MenuBar && c.type != ControlType::Separator) inOrder.push_back(c.id);
  }
  std::vector<ControlId> expectedOrder;
  for (const Item& item : items) expectedOrder.push_back(item.id);
  EXPECT_EQ(inOrder, expectedOrder);
  for (const Item& item : items) {
    SCOPED_TRACE(item.text);
    const ControlDef* c = frame.control(item.id);
    // Asserted, so the checks below never dereference a missing control.
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->type, item.type);
    EXPECT_EQ(c->parent, item.parent);
    EXPECT_EQ(c->text, item.text);
    EXPECT_EQ(c->status, item.status);
    // Only the items whose procedures exist can be chosen; the printer set-up and the exit always can.
    const bool available = item.type == ControlType::Menu || item.id == PRINTSETUP || item.id == EXIT ||
                           item.id == EMPRESASCARGADEEMPRESAS;
    // Menus, the printer set-up, Salir and the one supplied procedure are enabled. Every other
    // item must be disabled.
    EXPECT_EQ(!c->isDisabled, available);
  }
  const auto separators = std::count_if(frame.controls().begin(), frame.controls().end(), [](const ControlDef& c) {
    return c.type == ControlType::Separator && c.parent == FILEMENU;
  });
  // The File menu has exactly one separator, whatever its position.
  EXPECT_EQ(separators, 1);
}

class MainFrameTest : public testing_support::WindowFrameworkTest {
 protected:
  // Settings are read from and written to radezo.INI, which the tests inspect through
  // settingsFile().
  MainFrameTest() { INIMgr.Init("radezo.INI"); }
  ~MainFrameTest() override {
    // Procedures are ended before the settings manager is killed, so none of them is still running
    // when the settings go away.
    driver.endProcedures();
    INIMgr.Kill();
  }

  void startFrame() {
    // Main runs on the driver's thread, with a menu whose items start the test procedure. Its
    // final GlobalResponse is stored in an atomic, because the test thread reads it.
    driver.start([this] {
      app::Main(testing_support::menuWithTestProcedure(runs));
      frameResponse = GlobalResponse;
    });
  }

  std::string settingsFile() const { return testing_support::fileText(directory.path() / "radezo.INI"); }

  testing_support::ScratchStore directory;
  TestProcedureRuns runs;
  // Stays -1 until app::Main returns.
  std::atomic<int> frameResponse{-1};
};

TEST_F(MainFrameTest, TheCaptionIsTheOrganisationsNameWithADefaultWrittenForTheOfficeToChange) {
  startFrame();
  EXPECT_EQ(driver.caption(), util::kDefaultOrganisation);
  // The first start writes the default organisation into the settings file, with the section
  // header and entry on consecutive lines.
  EXPECT_NE(settingsFile().find("[Organizacion]\nNombre=Sindicato de Empleados de Comercio\n"), std::string::npos);
  driver.press(EXIT);
  ASSERT_TRUE(driver.finished());
  // Leaving through Salir makes Main end with RequestCancelled.
  EXPECT_EQ(frameResponse, RequestCancelled);

  // The new name is written before the second start, which must show it as the caption.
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
  // Switches the driver to the window with that caption. After the second press, this is the newer
  // of the two windows.
  driver.use(testing_support::kTestProcedureCaption);
  driver.type(testing_support::TestProcedureCtl::DATO, "primera");
  driver.use(frame);
  driver.press(EMPRESASCARGADEEMPRESAS);
  driver.use(testing_support::kTestProcedureCaption);  // the last one opened

  const std::vector<int> threads = runs.threads();
  ASSERT_EQ(threads.size(), 2u);
  EXPECT_NE(threads[0], threads[1]);
  // Neither procedure ran on the test's own thread.
  EXPECT_EQ(std::set<int>(threads.begin(), threads.end()).count(threadNumber()), 0u);
  EXPECT_EQ(runs.requests(), (std::vector<int>{0, 0})) << "the first one's request to its callers stays on its thread";
  EXPECT_EQ(driver.text(testing_support::TestProcedureCtl::HILO), std::to_string(threads[1]));
  EXPECT_EQ(driver.text(testing_support::TestProcedureCtl::DATO), "") << "its own variables, not the first one's";
  // With both procedures open, three threads are running. After the frame is closed, none are
  // left.
  EXPECT_EQ(runningThreads(), 3u);

  driver.use(frame);
  driver.closeWindow();
  ASSERT_TRUE(driver.finished()) << "closing the frame closes both procedures and every thread ends";
  EXPECT_EQ(runningThreads(), 0u);
}

TEST_F(MainFrameTest, ThePrinterChosenInTheSetUpIsRememberedAndOfferedNextTime) {
  startFrame();
  // The answer is queued before the press and given to the next printer dialog. A nullopt answer
  // below stands for cancelling it.
  driver.answerPrinterSetup("Oficina");
  driver.press(PRINTSETUP);
  EXPECT_EQ(util::chosenPrinter(), "Oficina");
  driver.answerPrinterSetup(std::nullopt);
  driver.press(PRINTSETUP);
  EXPECT_EQ(util::chosenPrinter(), "Oficina") << "cancelling keeps the choice";
  // The offers the dialogs received: the first had no printer to offer, the second offered the one
  // chosen.
  EXPECT_EQ(driver.printerSetups(), (std::vector<std::string>{"", "Oficina"}));
  EXPECT_NE(settingsFile().find("[Impresora]\nNombre=Oficina\n"), std::string::npos);
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
}

TEST_F(MainFrameTest, TheProgramsMenuStartsItsProceduresOnThreadsOfTheirOwn) {
  // The real procedures are used here, so the thread dictionary is registered before the frame
  // starts.
  app::registerThreadDictionary();
  driver.start([] { app::Main(app::programProcedures()); });
  const std::string frame = driver.caption();
  driver.press(CUENTADEPOSITO);
  // With no deposit account, the item opens the insert form. The second press finds the saved bank
  // and opens the change form.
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
  // While the browse is open, two threads are running: the frame's and the browse's.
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
  // After every window is cancelled, only the frame's caption is left. An empty message list at
  // the end shows no procedure showed a box.
  EXPECT_EQ(driver.captions(), std::vector<std::string>{frame});
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
  EXPECT_TRUE(driver.messages().empty());
}

// The boxes shown so far whose caption is caption, waiting at most 30 s for the first (a procedure thread or
// the backup's thread shows it).
std::vector<ShownMessage> boxesOf(const TestDriver& driver, std::string_view caption) {
  std::vector<ShownMessage> found;
  // The first pass does not wait. Each later pass sleeps 100 ms and rescans all messages,
  // returning every box with the caption present at the first pass that finds one: 300 passes give
  // the 30 s.
  for (int tries = 0; tries < 300 && found.empty(); ++tries) {
    if (tries > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (const ShownMessage& box : driver.messages()) {
      if (box.caption == caption) found.push_back(box);
    }
  }
  return found;
}

// "&Archivo" > "Respaldar ahora..." as the user reaches it: the file prompt offers a dated name in the backup
// folder, the file named there becomes a verified backup, and the box says where. "Restaurar..." puts it back
// once confirmed, keeping what it replaced.
TEST_F(MainFrameTest, BackUpNowWritesAVerifiedFileAndRestorePutsItBack) {
  // The store is prepared on the test's thread before the frame starts, so the backup has tables
  // to copy.
  ASSERT_TRUE(app::prepareStore(data::threadSession()).ok());
  app::registerThreadDictionary();
  driver.start([] { app::Main(app::programProcedures()); });
  const std::filesystem::path file = directory.path() / "a mano.db";
  driver.answerSaveFile(file);
  // Answers are queued before the press: the save dialog gets the file, and the next box, the
  // result, gets Ok.
  driver.answerNext(Button::Ok);
  driver.press(RESPALDAR);
  const std::vector<ShownMessage> said = boxesOf(driver, "Respaldar ahora");
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].text.find("terminado y verificado"), std::string::npos) << said[0].text;
  ASSERT_EQ(driver.saveFileDialogs().size(), 1u);
  // The offered name lies in "respaldos" under the data directory.
  EXPECT_EQ(driver.saveFileDialogs()[0].suggested.parent_path(), directory.path() / "respaldos");
  const data::BackupOutcome backup = data::readBackup(file, dictionary::kTables);
  ASSERT_TRUE(backup.ok()) << backup.failure;
  // The backup is read back against the dictionary's tables, and the provinces must have been
  // copied with rows.
  EXPECT_GT(backup.tables.at(static_cast<std::size_t>(dictionary::Table::PROVINCIA)).fingerprint.rows, 0);

  driver.answerSaveFile(file);
  driver.answerNext(1);  // "&SI": replace the data
  driver.answerNext(Button::Ok);
  driver.press(RESTAURAR);
  const std::vector<ShownMessage> restored = boxesOf(driver, "Restaurar");
  ASSERT_EQ(restored.size(), 2u) << "the question, then what was done";
  EXPECT_NE(restored[1].text.find("repuestos"), std::string::npos) << restored[1].text;
  // The second dialog, the one for Restaurar, asks for a file that already exists.
  EXPECT_TRUE(driver.saveFileDialogs().at(1).existing);
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
    // Counts the data folder's files whose names start with "radezo-". Exactly one must be the
    // copy made before replacing the data.
    kept += entry.path().filename().string().starts_with("radezo-") ? 1 : 0;
  }
  EXPECT_EQ(kept, 1) << "the replaced data kept as a dated backup in the data folder";
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
}

// The automatic backup over a simulated stretch of days, one start a day (two on some): one backup the first
// time each day, none the second; in the end the folder keeps the 7 newest days and the newest day of each of
// the 4 weeks before them.
TEST_F(MainFrameTest, TheDailyBackupIsMadeOnceADayAndKeepsSevenDaysAndFourWeeks) {
  ASSERT_TRUE(app::prepareStore(data::threadSession()).ok());
  // A relative folder, which ends up as directory/copias, where the files are listed below.
  INIMgr.Update("Respaldo", "Carpeta", "copias");
  using namespace std::chrono;
  const sys_days first{year{2024} / January / 1};  // a Monday
  const sys_days last{year{2024} / February / 9};  // a Friday
  // From 1 January to 9 February inclusive: 40 days, each run twice.
  for (sys_days day = first; day <= last; day += days{1}) {
    SCOPED_TRACE((day - first).count());
    // The first run of a day must make a backup, and the second run that day must find it already
    // made.
    EXPECT_EQ(app::runDailyBackup(year_month_day{day}).result, data::DailyBackup::Result::Made);
    EXPECT_EQ(app::runDailyBackup(year_month_day{day}).result, data::DailyBackup::Result::AlreadyMade);
  }
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory.path() / "copias")) {
    files.insert(entry.path().filename().string());
  }
  // Example: the 7 days are 3–9 February. Week 29 January–4 February keeps 2 February, its newest
  // day before those 7. The earlier weeks keep their Sundays, 28, 21 and 14 January. The week
  // ending 7 January falls outside the four and is gone.
  const std::set<std::string> expected = {
      "radezo-20240209.db", "radezo-20240208.db", "radezo-20240207.db", "radezo-20240206.db",
      "radezo-20240205.db", "radezo-20240204.db", "radezo-20240203.db",   // the 7 days
      "radezo-20240202.db",                                               // week of 29 January, newest before the days
      "radezo-20240128.db", "radezo-20240121.db", "radezo-20240114.db"};  // the Sundays of the 3 weeks before
  EXPECT_EQ(files, expected);
  // Successful daily backups show no box at all.
  EXPECT_TRUE(driver.messages().empty());
}

// A backup folder that cannot be written: the failure is shown once and written to the error log, and the
// program goes on (the call returns).
TEST_F(MainFrameTest, ADailyBackupThatCannotBeWrittenIsShownOnceAndLogged) {
  ASSERT_TRUE(app::prepareStore(data::threadSession()).ok());
  // A plain file takes the place of the folder, so the backup folder beneath it cannot be created.
  std::ofstream(directory.path() / "no-es-carpeta") << "un archivo";
  INIMgr.Update("Respaldo", "Carpeta", "no-es-carpeta/respaldos");
  const auto today = std::chrono::year_month_day{std::chrono::year{2024} / 5 / 2};
  driver.answerNext(Button::Ok);
  // Runs on the driver's thread, because the failure box it shows needs the queued Ok answer.
  driver.start([today] { app::runDailyBackup(today); });
  const std::vector<ShownMessage> said = boxesOf(driver, "Respaldo diario");
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].text.find("no-es-carpeta"), std::string::npos) << said[0].text;
  // Finishing means runDailyBackup returned after the failure, instead of stopping the program.
  ASSERT_TRUE(driver.finished());
  const std::string log = testing_support::fileText(directory.path() / "AppError.Log");
  // The error log lies in the data directory and must hold the failure's line.
  EXPECT_NE(log.find("No se pudo hacer el respaldo diario"), std::string::npos) << log;
}

}  // namespace
