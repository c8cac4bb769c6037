/*
 * Edits one town record in LOCALIDAD through UpdateForm. Its description is checked whenever that
 * entry is left, and again on every save. A delete is handed to refuseLocalityInUse.
 * UpdateLocalidad runs the window and leaves its response in GlobalResponse.
 */
#include "procedures/update_localidad.h"

#include <string>

#include "app_state/globals.h"
#include "dictionary/fields.h"
#include "procedures/form_controls.h"
#include "procedures/locality_in_use.h"
#include "procedures/update_form.h"
#include "runtime/values/text.h"
#include "runtime/window/window_runtime.h"

namespace procedures {

using namespace runtime;
namespace Ctl = LocalidadCtl;

namespace {

WindowDef localidadWindow() {
  WindowDef w("Actualizacion Localidad");
  w.font("Arial", 8).at(0, 0, 250, 84);
  w.add(formSheet(Ctl::CurrentTab, Ctl::Tab1,
                  {
                      prompt(std::string("Descripción:"_cp)).at(10, 22, 56, 10),
                      entry(Ctl::LOC_DESCRIPCION, bind(LOC::DESCRIPCION), "s40").at(70, 20, 166, 12),
                      prompt(std::string("Código Postal:"_cp)).at(10, 38, 56, 10),
                      entry(Ctl::LOC_CODPOSTAL, bind(LOC::CODPOSTAL), "s6").at(70, 36, 34, 12),
                  })
            .at(4, 4, 242, 56));
  w.add(formOkButton(Ctl::OK).at(142, 66, 50, 14));
  w.add(formCancelButton(Ctl::CANCEL).at(196, 66, 50, 14));
  return w;
}

class UpdateLocalidadWindow : public UpdateForm {
 public:
  UpdateLocalidadWindow() : UpdateForm("UpdateLocalidad", dictionary::Table::LOCALIDAD, Ctl::OK, Ctl::CANCEL) {}

  Level Init() override {
    // Focus starts on the description; the history key restores the description as field 2 and the
    // postal code as field 3; no entry turns read-only.
    return openForm({Ctl::LOC_DESCRIPCION, {{Ctl::LOC_DESCRIPCION, 2}, {Ctl::LOC_CODPOSTAL, 3}}, {}}, localidadWindow);
  }

  // Businesses, branches and affiliates that use the town keep it: the user is told instead of asked.
  BeforeDelete beforeDelete() override { return refuseLocalityInUse(); }

 protected:
  // A town without a name is refused even when its entry was never touched.
  Level save() override {
    // Takes the entries into the fields, so an untouched, empty description is still caught.
    MyWindow->update();
    // Only the description is forced through its check here; the postal code has none.
    if (checks_.check(Ctl::LOC_DESCRIPCION) != Level::Benign) return Level::Notify;
    return UpdateForm::save();
  }

  Level check(ControlId control) override {
    // Every control except the description passes, and so does a description that is not empty
    // once clipped. A description typed as only blanks reaches the refusal.
    if (control != Ctl::LOC_DESCRIPCION || !LOC::DESCRIPCION.clipped().empty()) return Level::Benign;
    message(std::string("Ingrese la Descripción"_cp));
    // Puts the user back on the description, which must be filled in before saving.
    MyWindow->select(control);
    return Level::Notify;
  }
};

}  // namespace

void UpdateLocalidad() {
  UpdateLocalidadWindow ThisWindow;
  GlobalResponse = ThisWindow.Run();
}

}  // namespace procedures
