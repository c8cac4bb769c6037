/*
 * Defines the tax-condition look-up on LookupWindow. Its two tabs carry no search entry, so the
 * description order gets a step locator with no entry control, and the other order has no key.
 */
#include "procedures/select_tipo_contribuyente.h"

#include "app_state/globals.h"
#include "dictionary/fields.h"
#include "dictionary_access/relate.h"

namespace procedures {

using namespace runtime;

namespace {

class SelectTipoContribuyenteWindow : public LookupWindow {
 public:
  SelectTipoContribuyenteWindow()
      : LookupWindow("SelectTipo_Contribuyente", dictionary::Table::TIPO_CONTRIBUYENTE, *Relate::TIPO_CONTRIBUYENTE) {}

 protected:
  WindowDef Definition() override {
    return lookupWindow("Selecciona  Tipo Contribuyentente", "Administrador de Tipo_Contribuyente",
                        {column(std::string("Código"_cp), 30, Align::Right, "n2"),
                         column(std::string("Descripción"_cp), 120, Align::Left, "s20")},
                        {{"Por Codigo", {}}, {std::string("Por Descripción"_cp), {}}});
  }

  void AddOrders() override {
    // Entry 0 names no search control, matching the empty entries of the tabs in Definition.
    BRW1.AddSortOrder(descriptionThumb_, key("TIP:Por_Descripcion"), byDescription_, 0, TIP::DESCRIPCION);
    BRW1.AddSortOrder();
    BRW1.AddField(TIP::ID);
    BRW1.AddField(TIP::DESCRIPCION);
  }

 private:
  ui::StepLocatorClass byDescription_;
  ui::StepStringClass descriptionThumb_;
};

}  // namespace

void SelectTipo_Contribuyente() {
  SelectTipoContribuyenteWindow ThisWindow;
  GlobalResponse = ThisWindow.Run();
}

}  // namespace procedures
