/*
 * Builds the town lookup on the shared LookupWindow. The constructor names the window, the
 * LOCALIDAD table and its relation, and hands adds, changes and deletes to UpdateLocalidad.
 * Definition lays out three columns and one search entry, and AddOrders ties that entry to the
 * description key.
 */
#include "procedures/browse_localidades.h"

#include <string>

#include "app_state/globals.h"
#include "dictionary/fields.h"
#include "dictionary_access/relate.h"
#include "procedures/update_localidad.h"
#include "runtime/values/text.h"

namespace procedures {

using namespace runtime;
namespace Ctl = LookupCtl;

namespace {

class BrowseLocalidadesWindow : public LookupWindow {
 public:
  BrowseLocalidadesWindow() : LookupWindow("BrowseLocalidades", dictionary::Table::LOCALIDAD, *Relate::LOCALIDAD) {
    keptThrough(UpdateLocalidad);
  }

 protected:
  WindowDef Definition() override {
    return lookupWindow(
        "Consulta de Localidades", "Administrador de Localidad",
        {column("Codigo", 40, Align::Right, "n6"), column(std::string("Descripción"_cp), 196, Align::Left, "s40"),
         column(std::string("Código Postal"_cp), 56, Align::Left, "s6")},
        {{std::string("Por Descripción"_cp), searchEntry(Ctl::SEARCH1, bind(byDescription_.Shadow), "s40")}});
  }

  void AddOrders() override {
    // The search entry SEARCH1 and the locator byDescription_ form one sort order on
    // LOC:POR_DESCRIPCION, so what is typed in the entry positions the list along that key.
    BRW1.AddSortOrder(descriptionThumb_, key("LOC:POR_DESCRIPCION"), byDescription_, Ctl::SEARCH1, LOC::DESCRIPCION);
    BRW1.AddField(LOC::ID);
    BRW1.AddField(LOC::DESCRIPCION);
    BRW1.AddField(LOC::CODPOSTAL);
  }

 private:
  ui::IncrementalLocatorClass byDescription_;
  ui::StepStringClass descriptionThumb_;
};

}  // namespace

void BrowseLocalidades() {
  BrowseLocalidadesWindow ThisWindow;
  GlobalResponse = ThisWindow.Run();
}

}  // namespace procedures
