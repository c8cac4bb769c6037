/*
 * Builds and runs the form that edits one TITULAR record. titularWindow lays out a single tab
 * sheet of five entries bound to the TIT fields. UpdateTitularWindow opens that layout through
 * UpdateForm's openForm and stores it through acceptForm. problemWith gives the text shown for
 * each entry that check is asked about. UpdateTitular runs the window on the calling thread and
 * puts its answer in GlobalResponse.
 */
#include "procedures/update_titular.h"

#include <string>

#include "app_state/globals.h"
#include "dictionary/fields.h"
#include "procedures/form_controls.h"
#include "procedures/update_form.h"
#include "procedures/valida_cuit.h"
#include "runtime/window/window_runtime.h"

namespace procedures {

using namespace runtime;
namespace Ctl = TitularCtl;

namespace {

WindowDef titularWindow() {
  WindowDef w("Actualizacion Titular");
  w.font("Arial", 8).at(0, 0, 280, 140);
  w.add(formSheet(Ctl::CurrentTab, Ctl::Tab1,
                  {
                      prompt("Apellido y Nombre:").at(10, 22, 70, 10),
                      entry(Ctl::TIT_NOMBRE, bind(TIT::NOMBRE), "s30").at(84, 20, 124, 12),
                      prompt("Cuil:").at(10, 38, 70, 10),
                      entry(Ctl::TIT_CUIL, bind(TIT::CUIL), "s15").at(84, 36, 64, 12),
                      prompt("Domicilio:").at(10, 54, 70, 10),
                      entry(Ctl::TIT_DOMICILIO_COBRO, bind(TIT::DOMICILIO_COBRO), "s50").at(84, 52, 184, 12),
                      prompt("Fecha Alta:").at(10, 70, 70, 10),
                      entry(Ctl::TIT_FECHA_ALTA, bind(TIT::FECHA_ALTA), "d6").at(84, 68, 50, 12),
                      prompt("Fecha Baja:").at(10, 86, 70, 10),
                      entry(Ctl::TIT_FECHA_BAJA, bind(TIT::FECHA_BAJA), "d6").at(84, 84, 50, 12),
                  })
            .at(4, 4, 272, 110));
  w.add(formOkButton(Ctl::OK).at(170, 120, 50, 14));
  w.add(formCancelButton(Ctl::CANCEL).at(224, 120, 50, 14));
  return w;
}

// What is wrong with the value of a checked entry, as the user is told; empty when it is right or the entry
// is not checked.
std::string problemWith(ControlId control) {
  switch (control) {
    // clipped() drops trailing blanks, so a name made only of blanks counts as missing.
    case Ctl::TIT_NOMBRE: return TIT::NOMBRE.clipped().empty() ? "Ingrese el Nombre" : "";
    case Ctl::TIT_CUIL:
      if (TIT::CUIL.clipped().empty()) return "Ingrese el Cuil";
      // Valida_CUIT hands the identifier back with its last character replaced by the computed
      // check digit, so the two match only when the typed last character already is that digit.
      // For example, 20123456786 passes and 20123456785 is refused.
      return TIT::CUIL == Valida_CUIT(TIT::CUIL.get()) ? "" : std::string("Cuil incorrecto ¡¡¡¡¡¡"_cp);
    // A date of 0 is an empty date entry.
    case Ctl::TIT_FECHA_ALTA: return TIT::FECHA_ALTA.get() == 0 ? "Ingrese Fecha de Alta" : "";
    default: return {};
  }
}

class UpdateTitularWindow : public UpdateForm {
 public:
  UpdateTitularWindow() : UpdateForm("UpdateTitular", dictionary::Table::TITULAR, Ctl::OK, Ctl::CANCEL) {}

  Level Init() override {
    return openForm(
        {Ctl::TIT_NOMBRE,
         {{Ctl::TIT_NOMBRE, 4},
          {Ctl::TIT_CUIL, 7},
          {Ctl::TIT_DOMICILIO_COBRO, 12},
          {Ctl::TIT_FECHA_ALTA, 25},
          {Ctl::TIT_FECHA_BAJA, 26}},
         {Ctl::TIT_NOMBRE, Ctl::TIT_CUIL, Ctl::TIT_DOMICILIO_COBRO, Ctl::TIT_FECHA_ALTA, Ctl::TIT_FECHA_BAJA}},
        titularWindow);
  }

  using WindowManager::Run;
  // In viewing mode the response is reported as cancelled, whatever the window's own run returned.
  std::uint8_t Run() override {
    const std::uint8_t response = WindowManager::Run();
    return viewing() ? RequestCancelled : response;
  }

 protected:
  // The callback sets the fixed document type and sex, so a saved record carries them whatever it
  // held when it was loaded.
  Level save() override {
    return acceptForm(checks_, [] {
      TIT::TIPDOC = "DNI";
      TIT::SEXO = "Mas";
    });
  }

  // Shows what is wrong with the entry's value and keeps the user there.
  Level check(ControlId control) override {
    // Controls that problemWith does not know give an empty text and pass.
    const std::string problem = problemWith(control);
    if (problem.empty()) return Level::Benign;
    message(problem);
    // Selecting the entry keeps the user on the value that was refused.
    MyWindow->select(control);
    return Level::Notify;
  }
};

}  // namespace

void UpdateTitular() {
  UpdateTitularWindow ThisWindow;
  GlobalResponse = ThisWindow.Run();
}

}  // namespace procedures
