/*
 * Builds the program's main frame: a menu whose items start the procedures wired in
 * programProcedures, in a window that opens where the user left it and keeps its placement on
 * closing. frameDefinition turns a MenuProcedures into the window definition. MainWindow::Init
 * opens it through placed(). TakeAccepted maps the chosen item's id to its procedure and hands it
 * to start(), which names the activity after the item's text before the procedure runs. Main runs
 * the window and leaves its result in GlobalResponse.
 */
#include "app/main_frame.h"

#include "app_state/globals.h"
#include "procedures/browse_comercios.h"
#include "procedures/browse_localidades.h"
#include "procedures/imp_boletas.h"
#include "procedures/respaldo.h"
#include "procedures/tabla_csv.h"
#include "procedures/update_banco.h"
#include "procedures/update_param_cobranza.h"
#include "procedures/win_ayuda.h"
#include "procedures/win_declaracion_jurada.h"
#include "runtime/process/activity.h"
#include "runtime/values/text.h"
#include "runtime/window/window_runtime.h"
#include "ui/kept_placement.h"
#include "util/ini_mgr.h"
#include "util/program_settings.h"

namespace app {

using namespace runtime;
using namespace FrameCtl;

// Each procedure arrives with its own part of the program and is wired in here.
MenuProcedures programProcedures() {
  MenuProcedures wired;
  wired.BrowseComercios = procedures::BrowseComercios;
  wired.BrowseLocalidades = procedures::BrowseLocalidades;
  wired.UpdateBanco = procedures::UpdateBanco;
  wired.Win_Ayuda = procedures::Win_Ayuda;
  // Called through a lambda rather than assigned directly, so the slot holds a call with no
  // arguments like the others.
  wired.Imp_Boletas = [] { procedures::Imp_Boletas(); };
  wired.Win_DeclaracionJurada = procedures::Win_DeclaracionJurada;
  wired.Respaldar = procedures::Respaldar;
  wired.Restaurar = procedures::Restaurar;
  wired.ExportarTabla = procedures::ExportarTabla;
  wired.ImportarTabla = procedures::ImportarTabla;
  wired.UpdateParamCobranza = procedures::UpdateParamCobranza;
  return wired;
}

MainWindow::MainWindow(MenuProcedures procedures) : ProcedureWindow("Main"), procedures_(std::move(procedures)) {}

WindowDef frameDefinition(std::string caption, const MenuProcedures& procedures) {
  // An item whose procedure is empty is shown disabled, so a MenuProcedures with slots left unset
  // gives greyed items rather than ones that do nothing when chosen; start() also returns at once
  // for an empty procedure.
  const auto startItem = [](ControlId id, std::string text, const std::function<void()>& procedure) {
    ControlDef entry = item(id, std::move(text));
    if (!procedure) entry.disabled();
    return entry;
  };
  WindowDef w(std::move(caption));
  // Room for the largest window the frame shows (the business browse) on a 1366x768 screen.
  w.frame().font("Arial", 8).at(0, 0, 520, 410).icon("WAFRAME.ICO").wallpaper("blue bg1.jpg").statusBar({300});
  w.toolbar({});
  // The trailing spaces in the labels pad the menu bar; start() strips them, with '&' and trailing
  // dots, before naming the activity.
  w.menuBar({
      menu(FILEMENU, "&Archivo      ")
          .with({
              item(PRINTSETUP, "&Configuracion Impresora").statusText("Configuracion Impresora"),
              separator(),
              startItem(RESPALDAR, "Respaldar ahora...", procedures.Respaldar)
                  .statusText("Copia todos los datos a un archivo de respaldo"),
              startItem(RESTAURAR, "Restaurar...", procedures.Restaurar)
                  .statusText("Repone los datos desde un archivo de respaldo"),
              startItem(EXPORTAR, "Exportar tabla...", procedures.ExportarTabla)
                  .statusText(std::string("Escribe una tabla en un archivo CSV para una planilla de cálculo"_cp)),
              startItem(IMPORTAR, "Importar tabla...", procedures.ImportarTabla)
                  .statusText("Agrega a una tabla los registros de un archivo CSV"),
          }),
      menu(EDITMENU, "&Empresas      ")
          .with({
              startItem(EMPRESASCARGADEEMPRESAS, "Carga de Empresas", procedures.BrowseComercios),
              startItem(EMPRESASBOLETASEMITIDAS, "Boletas Emitidas", procedures.Imp_Boletas),
              startItem(EMPRESASLOCALIDADES, "Localidades", procedures.BrowseLocalidades),
          }),
      startItem(ITEM5, "&Declaracion Jurada      ", procedures.Win_DeclaracionJurada),
      startItem(CUENTADEPOSITO, std::string("&Cuenta Depósito     "_cp), procedures.UpdateBanco),
      menu(COBRANZASMENU, "&Cobranzas      ")
          .with({startItem(COBRANZASPARAMETROS, std::string("Parámetros..."_cp), procedures.UpdateParamCobranza)
                     .statusText(std::string("Día de vencimiento de las boletas y tasas de interés por mora"_cp))}),
      menu(HELPMENU, "Ayuda      ").with({startItem(AYUDAAYUDA, "Ayuda", procedures.Win_Ayuda)}),
      item(EXIT, "&Salir      ").statusText("Salir de la Aplicacion"),
  });
  return w;
}

Level MainWindow::Init() {
  // Any level other than Benign from initFromCaller stops Init before the window opens and is
  // returned unchanged.
  if (const Level level = initFromCaller(FILEMENU); level != Level::Benign) return level;
  // The caption is the organisation's name, and the definition goes through placed() so that a
  // kept position replaces the default 0, 0, 520x410.
  Open(placed(frameDefinition(util::organisationName(), procedures_)));
  SetAlerts();
  return Level::Benign;
}

// The frame opens where and as large as the user left it (kept in the settings file, section "Main").
WindowDef MainWindow::placed(WindowDef def) {
  Rect place = def.place();
  bool maximized = false;
  // With no placement kept, the definition's own place and its non-maximized state stand.
  if (!ui::keptPlacement(INIMgr, kPlacementSection, place, maximized)) return def;
  def.at(place.x, place.y, place.width, place.height);
  if (maximized) def.maximized();
  return def;
}

Level MainWindow::Kill() {
  // Saved before the base class's Kill runs; with no window (MyWindow null) nothing is kept.
  if (MyWindow) ui::keepPlacement(INIMgr, kPlacementSection, *MyWindow);
  return ProcedureWindow::Kill();
}

void MainWindow::start(const std::function<void()>& procedure) const {
  if (!procedure) return;
  // The audit trail names a change by the menu item whose procedure made it ("Declaracion Jurada").
  std::string item = runtime::toUtf8(MyWindow->text(accepted()));
  // Example: "&Declaracion Jurada      " loses its '&' here and its trailing spaces below, giving
  // "Declaracion Jurada"; "Respaldar ahora..." becomes "Respaldar ahora".
  std::erase(item, '&');
  while (!item.empty() && (item.back() == ' ' || item.back() == '.')) item.pop_back();
  // The procedure and the item text are captured by value, so the started procedure keeps its own
  // copies after this call returns, and the activity is set inside it, right before the procedure
  // runs.
  startProcedure([procedure, item] {
    runtime::setActivity(item);
    procedure();
  });
}

void MainWindow::setUpPrinter() const {
  // The printer is remembered only when printerSetup returns true; otherwise the stored choice
  // stays as it was.
  std::string printer = util::chosenPrinter();
  if (printerSetup(printer)) util::rememberPrinter(printer);
}

Level MainWindow::TakeAccepted() {
  // Ids not listed, such as the menu headers, do nothing here; every choice still goes on to the
  // base class's TakeAccepted after the switch.
  switch (accepted()) {
    case ITEM5: start(procedures_.Win_DeclaracionJurada); break;
    case CUENTADEPOSITO: start(procedures_.UpdateBanco); break;
    case PRINTSETUP: setUpPrinter(); break;
    case EMPRESASCARGADEEMPRESAS: start(procedures_.BrowseComercios); break;
    case EMPRESASBOLETASEMITIDAS: start(procedures_.Imp_Boletas); break;
    case EMPRESASLOCALIDADES: start(procedures_.BrowseLocalidades); break;
    case AYUDAAYUDA: start(procedures_.Win_Ayuda); break;
    case RESPALDAR: start(procedures_.Respaldar); break;
    case RESTAURAR: start(procedures_.Restaurar); break;
    case EXPORTAR: start(procedures_.ExportarTabla); break;
    case IMPORTAR: start(procedures_.ImportarTabla); break;
    case COBRANZASPARAMETROS: start(procedures_.UpdateParamCobranza); break;
    // Salir posts CloseWindow to the window rather than ending anything here.
    case EXIT: MyWindow->post(Event::CloseWindow); break;
    default: break;
  }
  return ProcedureWindow::TakeAccepted();
}

void Main(const MenuProcedures& procedures) {
  // The window lives only for this call; Run's result is left in GlobalResponse for the caller.
  MainWindow ThisWindow(procedures);
  GlobalResponse = ThisWindow.Run();
}

}  // namespace app
