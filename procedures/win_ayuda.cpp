/*
 * Shows a fixed help window. Its caption carries the initials of the organisation name read from
 * the program settings, its lines are labels only, and its one button ends the window with a
 * cancelled response.
 */
#include "procedures/win_ayuda.h"

#include "app_state/globals.h"
#include "procedures/procedure_window.h"
#include "util/program_settings.h"

namespace procedures {

using namespace runtime;
namespace Ctl = AyudaCtl;

namespace {

WindowDef ayudaWindow() {
  WindowDef w("Acerca de Sistema de " + util::initialsOf(util::organisationName()));
  w.font("Verdana", 8).at(0, 0, 260, 110);
  w.add(label(Ctl::STRING1, "Instalacion:").at(10, 10, 100, 10));
  w.add(label(Ctl::STRING2, "Instrucciones de Uso").at(10, 26, 120, 10));
  w.add(label(Ctl::STRING3, "- Instalar Sistema").at(20, 42, 200, 10));
  w.add(label(Ctl::STRING4, "- Copiar las Fuentes  *.tfs  en la carpeta  Fonts de Windows").at(20, 56, 235, 10));
  w.add(button(Ctl::CANCEL, "&Salir").at(105, 84, 50, 14).tipText("Cancela Operacion"));
  return w;
}

class WinAyudaWindow : public ProcedureWindow {
 public:
  WinAyudaWindow() : ProcedureWindow("win_ayuda") {}

  Level Init() override {
    // A failed initAs returns its level before any item is added or any window is opened.
    const Level level = initAs(0);
    if (level != Level::Benign) return level;
    AddItem(toolbar_);
    // Binds the "&Salir" button to a cancelled response, which ends the run.
    AddItem(Ctl::CANCEL, RequestCancelled);
    Open(ayudaWindow());
    AddItem(resizer_);
    SetAlerts();
    return Level::Benign;
  }
};

}  // namespace

void Win_Ayuda() {
  WinAyudaWindow ThisWindow;
  GlobalResponse = ThisWindow.Run();
}

}  // namespace procedures
