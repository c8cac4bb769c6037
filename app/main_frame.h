#pragma once
// Main: the application frame. Its caption is the organisation's name; its menu starts each working
// procedure on a thread of its own, so that any number of them can be open side by side. It runs on the
// first thread and the program ends when it closes.
//
// Each menu item starts its procedure through app::startProcedure; "&Configuracion Impresora" runs the printer
// set-up on the frame's own thread and remembers the choice (util::rememberPrinter); "Respaldar ahora..." and
// "Restaurar..." start the backups of procedures/respaldo.h; "Exportar tabla..." and "Importar tabla..." the
// CSV transfers of procedures/tabla_csv.h; "&Salir" closes the frame,
// which first asks every other window to close (runtime/window/window.h). The frame is 520x410 dialog units,
// room for the business browse on a 1366x768 screen, and opens where and as large as the user left it (settings
// section "Main"). Tests give the frame procedures of their own through MenuProcedures.

#include <functional>
#include <string>
#include <string_view>

#include "procedures/procedure_window.h"

namespace app {

// The frame's controls.
namespace FrameCtl {
enum : runtime::ControlId {
  FILEMENU = 1,
  PRINTSETUP,
  EDITMENU,
  EMPRESASCARGADEEMPRESAS,
  EMPRESASBOLETASEMITIDAS,
  ITEM5,
  CUENTADEPOSITO,
  HELPMENU,
  AYUDAAYUDA,
  EXIT,
  EMPRESASLOCALIDADES,  // "&Empresas" > "Localidades": the towns the business form chooses from
  RESPALDAR,            // "&Archivo" > "Respaldar ahora...": a verified backup of the store
  RESTAURAR,            // "&Archivo" > "Restaurar...": a backup put back
  EXPORTAR,             // "&Archivo" > "Exportar tabla...": a table to a CSV file
  IMPORTAR,             // "&Archivo" > "Importar tabla...": a CSV file into a table
  COBRANZASMENU,        // "&Cobranzas": the collection of the slips
  COBRANZASPARAMETROS   // "&Cobranzas" > "Parámetros...": the due day and the interest rates
};
}  // namespace FrameCtl

// The procedures the menu starts. An item whose procedure the program does not have yet is shown disabled.
struct MenuProcedures {
  std::function<void()> BrowseComercios;
  std::function<void()> BrowseLocalidades;
  std::function<void()> Imp_Boletas;
  std::function<void()> Win_DeclaracionJurada;
  std::function<void()> UpdateBanco;
  std::function<void()> Win_Ayuda;
  std::function<void()> Respaldar;
  std::function<void()> Restaurar;
  std::function<void()> ExportarTabla;
  std::function<void()> ImportarTabla;
  std::function<void()> UpdateParamCobranza;
};

// The program's own procedures for the menu.
MenuProcedures programProcedures();

// The frame as it opens: caption, menu bar with its items and their status texts (an item is disabled when
// its procedure is missing), the empty navigation toolbar.
runtime::WindowDef frameDefinition(std::string caption, const MenuProcedures& procedures);

// The frame's ThisWindow.
class MainWindow : public procedures::ProcedureWindow {
 public:
  explicit MainWindow(MenuProcedures procedures);

  Level Init() override;
  Level TakeAccepted() override;
  Level Kill() override;

 private:
  static constexpr std::string_view kPlacementSection = "Main";
  static runtime::WindowDef placed(runtime::WindowDef def);
  void start(const std::function<void()>& procedure) const;
  void setUpPrinter() const;

  MenuProcedures procedures_;
};

// Runs the frame until it closes; leaves its response in GlobalResponse.
void Main(const MenuProcedures& procedures = programProcedures());

}  // namespace app
