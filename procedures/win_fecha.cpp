/*
 * Runs a two-date dialog whose entries are bound to GLO_FECINI and GLO_FECFIN. TakeAccepted acts
 * only on the two buttons. Either button copies the screen into the variables and ends the dialog,
 * with a completed response for OK and a cancelled one for Cancel.
 */
#include "procedures/win_fecha.h"

#include "app_state/globals.h"
#include "procedures/procedure_window.h"

namespace procedures {

using namespace runtime;
namespace Ctl = FechaCtl;

namespace {

WindowDef fechaWindow() {
  WindowDef w("Ingrese Fecha");
  w.font("MS Sans Serif", 8).at(0, 0, 160, 76);
  w.add(prompt("Desde Fecha:").at(10, 12, 50, 10));
  w.add(entry(Ctl::GLO_FECINI, bind(::GLO_FECINI), "D6").at(70, 10, 60, 12));
  w.add(prompt("Hasta Fecha").at(10, 30, 50, 10));
  w.add(entry(Ctl::GLO_FECFIN, bind(::GLO_FECFIN), "d6").at(70, 28, 60, 12));
  w.add(button(Ctl::OKBUTTON, "&OK").at(30, 52, 45, 14));
  w.add(button(Ctl::CANCELBUTTON, "&Cancelar").at(85, 52, 45, 14));
  return w;
}

class WinFechaWindow : public ProcedureWindow {
 public:
  WinFechaWindow() : ProcedureWindow("win_fecha") {}

  Level Init() override {
    if (const Level level = initFromCaller(Ctl::GLO_FECINI); level != Level::Benign) return level;
    Open(fechaWindow());
    SetAlerts();
    return Level::Benign;
  }

  Level TakeAccepted() override {
    const Level level = WindowManager::TakeAccepted();
    const ControlId control = accepted();
    // Any other accepted control gets the base handling's level and nothing more.
    if (control != Ctl::OKBUTTON && control != Ctl::CANCELBUTTON) return level;
    // The dates on screen count whichever button ends the dialog.
    MyWindow->update();
    Update();
    SetResponse(control == Ctl::OKBUTTON ? RequestCompleted : RequestCancelled);
    // The base level is still returned after the response is set.
    return level;
  }
};

}  // namespace

void Win_Fecha() {
  WinFechaWindow ThisWindow;
  GlobalResponse = ThisWindow.Run();
}

}  // namespace procedures
