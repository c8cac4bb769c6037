/*
 * Defines the business look-up window on LookupWindow. Definition lays out ten columns and two
 * search tabs, each entry bound to the Shadow of its locator. AddOrders gives the browse its two
 * sort orders, each tied to a key, locator, search entry and field, and then the fields that fill
 * the rows. SelectComercio runs the window and leaves its result in GlobalResponse.
 */
#include "procedures/select_comercio.h"

#include "app_state/globals.h"
#include "dictionary/fields.h"
#include "dictionary_access/relate.h"

namespace procedures {

using namespace runtime;
namespace Ctl = LookupCtl;

namespace {

class SelectComercioWindow : public LookupWindow {
 public:
  SelectComercioWindow() : LookupWindow("SelectComercio", dictionary::Table::COMERCIO, *Relate::COMERCIO) {}

 protected:
  WindowDef Definition() override {
    // The seven figure columns have width 0, so they do not show, yet AddOrders still reads their
    // fields into each row.
    return lookupWindow(
        "Selecciona Comercio", "Administador de Comercio",
        {column("Codigo", 24, Align::Right, "n5"), column("Razon Social", 170, Align::Left, "s50"),
         column("Cuit", 80, Align::Left, "s20"), column("Remun Art 100", 0, Align::Right, "n-17.2"),
         column("Persart 100", 0, Align::Right, "n-14"), column("Depos Art 100", 0, Align::Right, "n-17.2"),
         column("Remun CS", 0, Align::Right, "n-17.2"), column("Pers CS", 0, Align::Right, "n-14"),
         column("Depos CS", 0, Align::Right, "n-17.2"), column("Actas", 0, Align::Right, "n-17.2")},
        {{"Por Cuit", searchEntry(Ctl::SEARCH1, bind(byCuit_.Shadow), "s20")},
         {"Por Razon Social", searchEntry(Ctl::SEARCH2, bind(byName_.Shadow), "s50")}});
  }

  void AddOrders() override {
    // Each order names its thumb, its key, the locator, the search entry that feeds it (SEARCH2 is
    // the name tab) and the field it locates on.
    BRW1.AddSortOrder(nameThumb_, key("COM1:Por_RazonSocial"), byName_, Ctl::SEARCH2, COM1::RAZONSOCIAL);
    BRW1.AddSortOrder(cuitThumb_, key("COM1:Por_Cuit"), byCuit_, Ctl::SEARCH1, COM1::CUIT);
    // One field per column, in the column order of Definition.
    for (const util::FieldRef& field :
         {util::FieldRef(COM1::ID), util::FieldRef(COM1::RAZONSOCIAL), util::FieldRef(COM1::CUIT),
          util::FieldRef(COM1::REMUNART100), util::FieldRef(COM1::PERSART100), util::FieldRef(COM1::DEPOSART100),
          util::FieldRef(COM1::REMUNCS), util::FieldRef(COM1::PERSCS), util::FieldRef(COM1::DEPOSCS),
          util::FieldRef(COM1::ACTAS)}) {
      BRW1.AddField(field);
    }
  }

 private:
  // Locators whose Shadow values are the search entries bound in Definition.
  ui::EntryLocatorClass byCuit_;
  ui::IncrementalLocatorClass byName_;
  ui::StepStringClass cuitThumb_, nameThumb_;
};

}  // namespace

void SelectComercio() {
  SelectComercioWindow ThisWindow;
  GlobalResponse = ThisWindow.Run();
}

}  // namespace procedures
