#include "procedures/update_comercio.h"

#include <string>
#include <vector>

#include "app_state/globals.h"
#include "dictionary/fields.h"
#include "dictionary_access/access.h"
#include "procedures/business_delete.h"
#include "procedures/form_controls.h"
#include "procedures/select_loacalidad.h"
#include "procedures/select_provincia.h"
#include "procedures/select_tipo_contribuyente.h"
#include "procedures/update_form.h"
#include "procedures/valida_cuit.h"
#include "runtime/window/window_runtime.h"

namespace procedures {

using namespace runtime;
namespace Ctl = ComercioCtl;

namespace {

enum LookupProcedure { kSelectTipo = 1, kSelectProvincia, kSelectLocalidad };

// A code of the business that names a row of a look-up table: its "..." button, entry and description, the
// look-up table's code and description, the key that finds the row, the look-up list's procedure number and
// whether a new code refreshes the window with a forced reset.
struct CodeLookup {
  ControlId button, entry, shown;
  dictionary::LongField code, lookupCode;
  dictionary::StringField description;
  dictionary::Table table;
  const char* key;
  int procedure;
  bool forcedReset;
};

const CodeLookup kLookups[] = {
    {Ctl::CALLLOOKUP3, Ctl::COM1_CONDICIONIVA, Ctl::TIP_DESCRIPCION, COM1::CONDICIONIVA, TIP::ID, TIP::DESCRIPCION,
     dictionary::Table::TIPO_CONTRIBUYENTE, "TIP:Por_id", kSelectTipo, true},
    {Ctl::CALLLOOKUP2, Ctl::COM1_PROVINCIA, Ctl::PR1_DESCRIPCION, COM1::PROVINCIA, PR1::ID, PR1::DESCRIPCION,
     dictionary::Table::PROVINCIA, "PR1:POR_ID", kSelectProvincia, false},
    {Ctl::CALLLOOKUP, Ctl::COM1_LOCALIDAD, Ctl::LOC_DESCRIPCION, COM1::LOCALIDAD, LOC::ID, LOC::DESCRIPCION,
     dictionary::Table::LOCALIDAD, "LOC:POR_ID", kSelectLocalidad, true},
};
const CodeLookup& kTipo = kLookups[0];
const CodeLookup& kProvincia = kLookups[1];
const CodeLookup& kLocalidad = kLookups[2];

const CodeLookup* lookupOf(ControlId control) {
  for (const CodeLookup& lookup : kLookups) {
    if (lookup.button == control || lookup.entry == control) return &lookup;
  }
  return nullptr;
}

// Reads the look-up row of the business's code into its table's buffer: false, with the buffer cleared (its
// description blank), when there is none.
bool fetchLookup(const CodeLookup& lookup) {
  lookup.lookupCode = lookup.code.get();
  const KeyDef* key = findKey(dictionary::tableDef(lookup.table), lookup.key);
  return dictionary::access::accessPointer(lookup.table)->Fetch(*key) == Level::Benign;
}

// The prompt, "..." button, code entry and description of a code, on the line at y.
std::vector<ControlDef> codeLine(int y, std::string text, const CodeLookup& lookup, std::string picture,
                                 std::string descriptionPicture) {
  return {prompt(std::move(text)).at(10, y + 2, 62, 10), button(lookup.button, "...").at(74, y, 12, 12),
          entry(lookup.entry, bind(lookup.code), std::move(picture)).at(88, y, 30, 12),
          display(lookup.shown, bind(lookup.description), std::move(descriptionPicture)).at(122, y + 2, 140, 10)};
}

WindowDef comercioWindow() {
  WindowDef w;
  w.font("Arial", 8).at(0, 0, 290, 230);
  ControlDef general = tab(Ctl::Tab1, "General");
  const auto add = [&general](std::vector<ControlDef> controls) {
    for (ControlDef& c : controls) general.children.push_back(std::move(c));
  };
  add({prompt("Razon Social:").at(10, 24, 62, 10),
       entry(Ctl::COM1_RAZONSOCIAL, bind(COM1::RAZONSOCIAL), "s50").at(88, 22, 190, 12),
       prompt("Cuit:").at(10, 40, 62, 10),
       entry(Ctl::COM1_CUIT, bind(COM1::CUIT), "P##-########-#PB").at(88, 38, 60, 12)});
  add(codeLine(54, std::string("Condición Iva:"_cp), kTipo, "n2B", "s25"));
  add({prompt("Domicilio:").at(10, 72, 62, 10),
       entry(Ctl::COM1_DOMICILIO, bind(COM1::DOMICILIO), "s40").at(88, 70, 170, 12)});
  add(codeLine(86, "Provincia:", kProvincia, "n3B", "s25"));
  add(codeLine(102, "Localidad:", kLocalidad, "n5B", "s30"));
  add({prompt("Telefono:").at(10, 120, 62, 10),
       entry(Ctl::COM1_TELEFONO, bind(COM1::TELEFONO), "s20").at(88, 118, 90, 12),
       prompt("E-mail:").at(10, 136, 62, 10), entry(Ctl::COM1_EMAIL, bind(COM1::EMAIL), "s40").at(88, 134, 170, 12),
       prompt("Fecha de Alta:").at(10, 152, 62, 10),
       entry(Ctl::COM1_INICIOACTIVIDAD, bind(COM1::INICIOACTIVIDAD), "d6").at(88, 150, 50, 12),
       prompt("Fecha Baja:").at(10, 168, 62, 10),
       entry(Ctl::COM1_FECHABAJA, bind(COM1::FECHABAJA), "D6").at(88, 166, 50, 12),
       prompt("Nro. Empresa:").at(10, 184, 62, 10),
       entry(Ctl::COM1_NROEMPRESA, bind(COM1::NROEMPRESA), "s15").at(88, 182, 70, 12)});
  w.add(sheet(Ctl::CurrentTab)
            .with({std::move(general),
                   tab(Ctl::Tab4, "Observaciones")
                       .with({textBox(Ctl::COM1_OBSERVACIONES, bind(COM1::Observaciones)).at(10, 22, 266, 160)}),
                   // An amount the declarations add to their total: never negative.
                   tab(Ctl::TabActas, "Actas")
                       .with({prompt("Actas:").at(10, 24, 62, 10),
                              entry(Ctl::COM1_ACTAS, bind(COM1::ACTAS), "n17.2").at(88, 22, 78, 12),
                              prompt("Detalle Actas:").at(10, 40, 62, 10),
                              entry(Ctl::COM1_DETACTAS, bind(COM1::DETACTAS), "s30").at(88, 38, 150, 12)})})
            .at(4, 4, 282, 196));
  w.add(formOkButton(Ctl::OK).at(180, 208, 50, 14));
  w.add(formCancelButton(Ctl::CANCEL).at(234, 208, 50, 14));
  return w;
}

class UpdateComercioWindow : public UpdateForm {
 public:
  UpdateComercioWindow() : UpdateForm("UpdateComercio", dictionary::Table::COMERCIO, Ctl::OK, Ctl::CANCEL) {}

  Level Init() override {
    // The observations are a memo, which the history key does not restore.
    const Level level = openForm(
        {Ctl::COM1_RAZONSOCIAL,
         {{Ctl::COM1_RAZONSOCIAL, 2},
          {Ctl::COM1_CUIT, 4},
          {Ctl::COM1_CONDICIONIVA, 18},
          {Ctl::COM1_DOMICILIO, 39},
          {Ctl::COM1_PROVINCIA, 5},
          {Ctl::COM1_LOCALIDAD, 6},
          {Ctl::COM1_TELEFONO, 16},
          {Ctl::COM1_EMAIL, 27},
          {Ctl::COM1_INICIOACTIVIDAD, 20},
          {Ctl::COM1_FECHABAJA, 29},
          {Ctl::COM1_NROEMPRESA, 3},
          {Ctl::COM1_ACTAS, 37},
          {Ctl::COM1_DETACTAS, 38}},
         {Ctl::COM1_RAZONSOCIAL, Ctl::COM1_CUIT, Ctl::COM1_CONDICIONIVA, Ctl::COM1_DOMICILIO, Ctl::COM1_PROVINCIA,
          Ctl::COM1_LOCALIDAD, Ctl::COM1_TELEFONO, Ctl::COM1_EMAIL, Ctl::COM1_INICIOACTIVIDAD, Ctl::COM1_FECHABAJA,
          Ctl::COM1_NROEMPRESA, Ctl::COM1_ACTAS, Ctl::COM1_DETACTAS}},
        comercioWindow);
    if (level == Level::Benign && viewing()) {
      for (const CodeLookup& lookup : kLookups) MyWindow->disable(lookup.button);
    }
    return level;
  }

  // Its declarations and affiliates go with it: the question says how many.
  BeforeDelete beforeDelete() override { return askBusinessDelete(); }

  void PrimeFields() override {
    COM1::PROVINCIA = kProvinciaInicial;
    UpdateForm::PrimeFields();
  }

  // The descriptions follow the codes, except while the form checks every entry before saving.
  void Reset(bool force) override {
    ForcedReset = ForcedReset || force;
    if (MyWindow && !MyWindow->acceptAll()) {
      for (const CodeLookup& lookup : kLookups) fetchLookup(lookup);
    }
    UpdateForm::Reset(force);
  }

  using WindowManager::Run;
  std::uint8_t Run() override {
    const std::uint8_t response = WindowManager::Run();
    return viewing() ? RequestCancelled : response;
  }

  std::uint8_t Run(int number, std::uint8_t request) override {
    return runCalled(number, request,
                     {{kSelectTipo, SelectTipo_Contribuyente},
                      {kSelectProvincia, SelectProvincia},
                      {kSelectLocalidad, SelectLoacalidad}});
  }

 protected:
  // A "..." button opens its look-up list.
  Level takeControl(ControlId control) override {
    if (const CodeLookup* lookup = lookupOf(control); lookup && lookup->button == control) return pick(*lookup);
    return UpdateForm::takeControl(control);
  }

  Level check(ControlId control) override {
    if (control == Ctl::COM1_CUIT) return checkCuit();
    if (const CodeLookup* lookup = lookupOf(control)) return checkCode(*lookup);
    return Level::Benign;
  }

 private:
  Level checkCuit() {
    const std::string_view cuit = COM1::CUIT.clipped();
    if (cuit.size() >= 11 && Valida_CUIT(cuit) == cuit) return Level::Benign;
    message(std::string("Cuit no Válido"_cp));
    MyWindow->select(Ctl::COM1_CUIT);
    return Level::Notify;
  }

  // A code that names no row opens its look-up list; leaving the list without a choice keeps the user on
  // the code.
  Level checkCode(const CodeLookup& lookup) {
    if (lookup.code.get() != 0 && !fetchLookup(lookup)) {
      if (Run(lookup.procedure, SelectRecord) != RequestCompleted) {
        MyWindow->select(lookup.entry);
        return Level::Notify;
      }
      lookup.code = lookup.lookupCode.get();
    }
    Reset(lookup.forcedReset);
    return Level::Benign;
  }

  // The "..." button: the list opens on the current code and the code chosen there replaces it.
  Level pick(const CodeLookup& lookup) {
    MyWindow->update();
    lookup.lookupCode = lookup.code.get();
    if (Run(lookup.procedure, SelectRecord) == RequestCompleted) {
      lookup.code = lookup.lookupCode.get();
      checks_.check(lookup.entry);  // the code is good now: it is no longer one the form refused
    }
    Reset(true);
    return Level::Benign;
  }
};

}  // namespace

void UpdateComercio() {
  UpdateComercioWindow ThisWindow;
  GlobalResponse = ThisWindow.Run();
}

}  // namespace procedures
