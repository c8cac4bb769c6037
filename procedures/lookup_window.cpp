/*
 * Builds and starts a look-up list. The constructor keeps the table and its relation. Init opens
 * the relation as the primary table and makes a view of the table for BRW1. It then wires the
 * select button and, when keptThrough gave a form, the update buttons. Finally it opens the
 * subclass's Definition and adds its orders. lookupWindow lays out the window a Definition
 * returns, and Run calls the form as procedure 1.
 */
#include "procedures/lookup_window.h"

#include "app_state/globals.h"
#include "data/data_store.h"
#include "dictionary/records.h"
#include "runtime/window/window.h"

namespace procedures {

using namespace runtime;
namespace Ctl = LookupCtl;

namespace {
constexpr int kForm = 1;  // the table's form, as the list's update procedure
}  // namespace

LookupWindow::LookupWindow(std::string name, dictionary::Table table, data::RelationManager& relation)
    : ProcedureWindow(std::move(name)), table_(table), relation_(relation) {}

Level LookupWindow::Init() {
  if (const Level level = initFromCaller(Ctl::BROWSE); level != Level::Benign) return level;
  AddItem(Ctl::CLOSE, Request == SelectRecord ? RequestCancelled : RequestCompleted);
  // Any failure to open is reported as Notify, whatever level the open returned.
  if (openPrimary(relation_) != Level::Benign) return Level::Notify;
  view_ = std::make_unique<storage::View>(data::threadSession(), dictionary::tableDef(table_), dictionary::recordOf);
  BRW1.SelectControl = Ctl::SELECT;
  BRW1.HideSelect = true;
  // The update buttons and AskProcedure are set only when there is a form, so BRW1 never asks for
  // procedure 1 on a list without one.
  if (form_) {
    BRW1.InsertControl = Ctl::INSERT;
    BRW1.ChangeControl = Ctl::CHANGE;
    BRW1.DeleteControl = Ctl::DELETE;
    BRW1.AskProcedure = kForm;
  }
  BRW1.Init(Ctl::BROWSE, *view_, relation_, *this);
  // The window is opened after BRW1 is bound to the view, and the orders are added only after the
  // window exists.
  Open(Definition());
  AddOrders();
  AddItem(resizer_);
  BRW1.AddToolbarTarget(toolbar_);
  SetAlerts();
  return Level::Benign;
}

std::uint8_t LookupWindow::Run(int number, std::uint8_t request) {
  WindowManager::Run(number, request);
  // Any number other than 1, or a list without a form, runs nothing and answers cancelled.
  // Otherwise the pressed button's request reaches the form through GlobalRequest, and the form's
  // answer comes back through GlobalResponse.
  if (number != kForm || !form_) return RequestCancelled;
  GlobalRequest = request;
  form_();
  return GlobalResponse;
}

const KeyDef* LookupWindow::key(const char* name) const { return findKey(dictionary::tableDef(table_), name); }

std::vector<ControlDef> LookupWindow::searchEntry(ControlId id, Binding use, std::string picture) {
  return {prompt("Busqueda:").at(10, 24, 40, 10),
          entry(id, std::move(use), std::move(picture)).at(54, 22, 150, 12).immediate()};
}

WindowDef LookupWindow::lookupWindow(std::string caption, std::string listTip, std::vector<ColumnDef> columns,
                                     std::vector<LookupTab> tabs) {
  // The sheet drives BRW1's order only when there are exactly two tabs; with one tab BRW1 gets 0,
  // no sheet control.
  BRW1.Sheet = tabs.size() == 2 ? Ctl::CURRENTTAB : 0;
  WindowDef w(std::move(caption));
  w.font("MS Sans Serif", 8).at(0, 0, 320, 220);
  ControlDef sheetDef = sheet(Ctl::CURRENTTAB).at(4, 4, 312, 190);
  ControlId tabId = Ctl::TAB1;
  // Tab ids count up from TAB1, so a second tab is TAB2. Each tab's controls become that tab's
  // children.
  for (LookupTab& tab : tabs) {
    ControlDef tabDef = runtime::tab(tabId++, std::move(tab.caption));
    tabDef.children = std::move(tab.controls);
    sheetDef.children.push_back(std::move(tabDef));
  }
  w.add(std::move(sheetDef));
  w.add(list(Ctl::BROWSE, ui::browseList(BRW1.ListQueue), std::move(columns))
            .pages()
            .tipText(std::move(listTip))
            .at(10, 40, 300, 150));
  // These buttons appear under the same condition that wires them in Init.
  if (form_) {
    w.add(button(Ctl::INSERT, "&Agregar").tipText("Agrega Registro").at(8, 200, 50, 14));
    w.add(button(Ctl::CHANGE, "&Cambiar").tipText("Cambia Registro").at(62, 200, 50, 14));
    w.add(button(Ctl::DELETE, "&Borrar").tipText("Borra Registro").at(116, 200, 50, 14));
  }
  w.add(button(Ctl::SELECT, "&Elegir").tipText("Seleccionar").at(206, 200, 50, 14));
  w.add(button(Ctl::CLOSE, "&Salir").tipText("Salir").cancelButton().at(262, 200, 50, 14));
  return w;
}

}  // namespace procedures
