#include "procedures/select_loacalidad.h"

#include <string>

#include "app_state/globals.h"
#include "dictionary/fields.h"
#include "dictionary_access/relate.h"
#include "procedures/update_localidad.h"

namespace procedures {

using namespace runtime;
namespace Ctl = LookupCtl;

namespace {

class SelectLoacalidadWindow : public LookupWindow {
 public:
  SelectLoacalidadWindow() : LookupWindow("SelectLoacalidad", dictionary::Table::LOCALIDAD, *Relate::LOCALIDAD) {
    keptThrough(UpdateLocalidad);  // a town missing from the list is added here and chosen at once
  }

 protected:
  WindowDef Definition() override {
    return lookupWindow(
        "Selecciona Localidad ", "Administrador de Localidad",
        {column("Codigo", 40, Align::Right, "n6"), column(std::string("Descripción"_cp), 200, Align::Left, "s40")},
        {{"General", searchEntry(Ctl::SEARCH1, bind(description_), "s40")}});
  }

  void AddOrders() override {
    BRW1.AddSortOrder();
    BRW1.AddField(LOC::ID);
    BRW1.AddField(LOC::DESCRIPCION);
  }

 private:
  std::string description_;  // the search entry: the list is in record order and is not located
};

}  // namespace

void SelectLoacalidad() {
  SelectLoacalidadWindow ThisWindow;
  GlobalResponse = ThisWindow.Run();
}

}  // namespace procedures
