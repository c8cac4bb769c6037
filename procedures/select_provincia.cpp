/*
 * Defines the province look-up on LookupWindow, with two columns and two search tabs. AddOrders
 * adds the description order, located incrementally through byDescription_, and then a plain order
 * with no key. code_ is bound to the first tab's entry, but no locator reads it.
 */
#include "procedures/select_provincia.h"

#include <string>

#include "app_state/globals.h"
#include "dictionary/fields.h"
#include "dictionary_access/relate.h"

namespace procedures {

using namespace runtime;
namespace Ctl = LookupCtl;

namespace {

class SelectProvinciaWindow : public LookupWindow {
 public:
  SelectProvinciaWindow() : LookupWindow("SelectProvincia", dictionary::Table::PROVINCIA, *Relate::PROVINCIA) {}

 protected:
  WindowDef Definition() override {
    // The code search takes picture n-14, wider than the two-digit column.
    return lookupWindow(
        "Selecciona Provincia", "Administrador de Provincia",
        {column(std::string("Código"_cp), 30, Align::Right, "n2"),
         column(std::string("Descripción"_cp), 200, Align::Left, "s40")},
        {{std::string("Por Código"_cp), searchEntry(Ctl::SEARCH1, bind(code_), "n-14")},
         {std::string("Por Descripción"_cp), searchEntry(Ctl::SEARCH2, bind(byDescription_.Shadow), "s40")}});
  }

  void AddOrders() override {
    BRW1.AddSortOrder(descriptionThumb_, key("PR1:POR_DESCRIPCION"), byDescription_, Ctl::SEARCH2, PR1::DESCRIPCION);
    // An order with no key, thumb or locator: its rows come in record order.
    BRW1.AddSortOrder();
    BRW1.AddField(PR1::ID);
    BRW1.AddField(PR1::DESCRIPCION);
  }

 private:
  ui::IncrementalLocatorClass byDescription_;
  ui::StepStringClass descriptionThumb_;
  std::int32_t code_ = 0;  // the first tab's search entry: the list is in record order and is not located
};

}  // namespace

void SelectProvincia() {
  SelectProvinciaWindow ThisWindow;
  GlobalResponse = ThisWindow.Run();
}

}  // namespace procedures
