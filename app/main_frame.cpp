#include "app/main_frame.h"

#include "app/globals.h"
#include "procedures/browse_comercios.h"
#include "procedures/imp_boletas.h"
#include "procedures/update_banco.h"
#include "procedures/win_ayuda.h"
#include "procedures/win_declaracion_jurada.h"
#include "runtime/text.h"
#include "runtime/window/window_runtime.h"
#include "util/ini_mgr.h"
#include "util/program_settings.h"
#include "util/window_placement.h"

namespace app {

using namespace runtime;
using namespace FrameCtl;

// Each procedure arrives with its own part of the program and is wired in here.
MenuProcedures programProcedures() {
  MenuProcedures wired;
  wired.BrowseComercios = procedures::BrowseComercios;
  wired.UpdateBanco = procedures::UpdateBanco;
  wired.Win_Ayuda = procedures::Win_Ayuda;
  wired.Imp_Boletas = [] { procedures::Imp_Boletas(); };
  wired.Win_DeclaracionJurada = procedures::Win_DeclaracionJurada;
  return wired;
}

MainWindow::MainWindow(MenuProcedures procedures) : ProcedureWindow("Main"), procedures_(std::move(procedures)) {}

WindowDef frameDefinition(std::string caption, const MenuProcedures& procedures) {
  const auto startItem = [](ControlId id, std::string text, const std::function<void()>& procedure) {
    ControlDef entry = item(id, std::move(text));
    if (!procedure) entry.disabled();
    return entry;
  };
  WindowDef w(std::move(caption));
  // Room for the largest window the frame shows (the business browse) on a 1366x768 screen.
  w.frame().font("Arial", 8).at(0, 0, 520, 410).icon("WAFRAME.ICO").wallpaper("blue bg1.jpg").statusBar({300});
  w.toolbar({});
  w.menuBar({
      menu(FILEMENU, "&Archivo      ").with({
          item(PRINTSETUP, "&Configuracion Impresora").statusText("Configuracion Impresora"),
          separator(),
      }),
      menu(EDITMENU, "&Empresas      ").with({
          startItem(EMPRESASCARGADEEMPRESAS, "Carga de Empresas", procedures.BrowseComercios),
          startItem(EMPRESASBOLETASEMITIDAS, "Boletas Emitidas", procedures.Imp_Boletas),
      }),
      startItem(ITEM5, "&Declaracion Jurada      ", procedures.Win_DeclaracionJurada),
      startItem(CUENTADEPOSITO, std::string("&Cuenta Depósito     "_cp), procedures.UpdateBanco),
      menu(HELPMENU, "Ayuda      ").with({startItem(AYUDAAYUDA, "Ayuda", procedures.Win_Ayuda)}),
      item(EXIT, "&Salir      ").statusText("Salir de la Aplicacion"),
  });
  return w;
}

Level MainWindow::Init() {
  const Level level = initAs(GlobalRequest);
  if (level != Level::Benign) return level;
  attachToCaller(FILEMENU);
  Open(placed(frameDefinition(util::organisationName(), procedures_)));
  SetAlerts();
  return Level::Benign;
}

// The frame opens where and as large as the user left it (kept in the settings file, section "Main").
WindowDef MainWindow::placed(WindowDef def) {
  util::WindowInfo stored;
  INIMgr.FetchWindowInfo(kPlacementSection, stored);
  if (!stored.Found) return def;
  const auto set = [](std::int32_t v) { return v != util::WindowInfo::kNotSet; };
  Rect place = def.place();
  if (set(stored.XPos) && set(stored.YPos)) place.x = stored.XPos, place.y = stored.YPos;
  if (set(stored.Width) && set(stored.Height) && stored.Width > 0 && stored.Height > 0) {
    place.width = stored.Width;
    place.height = stored.Height;
  }
  def.at(place.x, place.y, place.width, place.height);
  if (stored.Maximize) def.maximized();
  return def;
}

Level MainWindow::Kill() {
  if (MyWindow) {
    const Rect place = MyWindow->normalPlace();
    util::WindowInfo info;
    info.Maximize = MyWindow->maximized();
    info.XPos = place.x;
    info.YPos = place.y;
    info.Width = place.width;
    info.Height = place.height;
    INIMgr.UpdateWindowInfo(kPlacementSection, info);
  }
  return ProcedureWindow::Kill();
}

void MainWindow::start(const std::function<void()>& procedure) const {
  if (procedure) startProcedure(procedure);
}

void MainWindow::setUpPrinter() const {
  std::string printer = util::chosenPrinter();
  if (printerSetup(printer)) util::rememberPrinter(printer);
}

Level MainWindow::TakeAccepted() {
  switch (accepted()) {
    case ITEM5: start(procedures_.Win_DeclaracionJurada); break;
    case CUENTADEPOSITO: start(procedures_.UpdateBanco); break;
    case PRINTSETUP: setUpPrinter(); break;
    case EMPRESASCARGADEEMPRESAS: start(procedures_.BrowseComercios); break;
    case EMPRESASBOLETASEMITIDAS: start(procedures_.Imp_Boletas); break;
    case AYUDAAYUDA: start(procedures_.Win_Ayuda); break;
    case EXIT: MyWindow->post(Event::CloseWindow); break;
    default: break;
  }
  return ProcedureWindow::TakeAccepted();
}

void Main(const MenuProcedures& procedures) {
  MainWindow ThisWindow(procedures);
  GlobalResponse = ThisWindow.Run();
}

}  // namespace app
