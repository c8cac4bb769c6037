#include "procedures/update_localidad.h"

#include <string>

#include "app_state/globals.h"
#include "dictionary_access/relate.h"
#include "dictionary/fields.h"
#include "dictionary/records.h"
#include "procedures/form_controls.h"
#include "procedures/locality_in_use.h"
#include "procedures/procedure_window.h"
#include "procedures/refused_entries.h"
#include "runtime/values/text.h"
#include "runtime/window/window_runtime.h"
#include "ui/toolbar_update_class.h"

namespace procedures {

using namespace runtime;
namespace Ctl = LocalidadCtl;

namespace {

WindowDef localidadWindow() {
  WindowDef w("Actualizacion Localidad");
  w.font("Arial", 8).at(0, 0, 250, 84);
  w.add(formSheet(Ctl::CurrentTab, Ctl::Tab1, {
      prompt(std::string("Descripción:"_cp)).at(10, 22, 56, 10),
      entry(Ctl::LOC_DESCRIPCION, bind(LOC::DESCRIPCION), "s40").at(70, 20, 166, 12),
      prompt(std::string("Código Postal:"_cp)).at(10, 38, 56, 10),
      entry(Ctl::LOC_CODPOSTAL, bind(LOC::CODPOSTAL), "s6").at(70, 36, 34, 12),
  }).at(4, 4, 242, 56));
  w.add(formOkButton(Ctl::OK).at(142, 66, 50, 14));
  w.add(formCancelButton(Ctl::CANCEL).at(196, 66, 50, 14));
  return w;
}

class UpdateLocalidadWindow : public ProcedureWindow {
 public:
  UpdateLocalidadWindow()
      : ProcedureWindow("UpdateLocalidad"), history_(dictionary::tableDef(dictionary::Table::LOCALIDAD)),
        checks_([this](ControlId control) { return check(control); }) {}

  Level Init() override {
    if (const Level level = initFromCaller(Ctl::LOC_DESCRIPCION); level != Level::Benign) return level;
    historyFields(dictionary::record(dictionary::Table::LOCALIDAD), history_,
                  {{Ctl::LOC_DESCRIPCION, 2}, {Ctl::LOC_CODPOSTAL, 3}});
    AddItem(Ctl::CANCEL, RequestCancelled);
    openPrimary(*Relate::LOCALIDAD);
    if (formActions(Ctl::OK) != Level::Benign) return Level::Notify;
    Open(localidadWindow());
    captionByRequest();
    AddItem(resizer_);
    AddItem(toolbarForm_);
    SetAlerts();
    return Level::Benign;
  }

  // Businesses, branches and affiliates that use the town keep it: the user is told instead of asked.
  BeforeDelete beforeDelete() override { return refuseLocalityInUse(); }

  Level TakeAccepted() override {
    const ControlId control = accepted();
    if (control == Ctl::OK) {
      // A town without a name is refused even when its entry was never touched.
      MyWindow->update();
      if (checks_.check(Ctl::LOC_DESCRIPCION) != Level::Benign) return Level::Notify;
      return acceptForm(checks_);
    }
    const Level level = WindowManager::TakeAccepted();
    if (level != Level::Benign) return level;
    return checks_.check(control);
  }

 private:
  Level check(ControlId control) {
    if (control != Ctl::LOC_DESCRIPCION || !LOC::DESCRIPCION.clipped().empty()) return Level::Benign;
    message(std::string("Ingrese la Descripción"_cp));
    MyWindow->select(control);
    return Level::Notify;
  }

  RecordBuffer history_;
  ui::ToolbarUpdateClass toolbarForm_;
  RefusedEntries checks_;
};

}  // namespace

void UpdateLocalidad() {
  UpdateLocalidadWindow ThisWindow;
  GlobalResponse = ThisWindow.Run();
}

}  // namespace procedures
