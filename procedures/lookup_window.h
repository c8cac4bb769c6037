#pragma once
// LookupWindow: what the look-up lists share. Each is a list of one table (BRW1) with a sheet of one or two
// tabs above it, each tab a sort order, the "&Elegir" and "&Salir" buttons and a resizer. Called with
// SelectRecord, "&Elegir" (or a double click) leaves the chosen row in the table's record buffer and answers
// completed, and "&Salir" answers cancelled with the caller's record as it was; opened on its own, the list is
// only looked at and "&Salir" answers completed. A list whose rows the office keeps has the buttons "&Agregar",
// "&Cambiar" and "&Borrar" (and their popup entries and keys), which run its table's form (procedure 1): a row
// added there can be chosen at once.

#include <memory>
#include <string>
#include <vector>

#include "data/relation_manager.h"
#include "dictionary/tables.h"
#include "procedures/procedure_window.h"
#include "procedures/tab_browse.h"
#include "runtime/storage/view.h"

namespace procedures {

// The controls of every look-up list; SEARCH1 and SEARCH2 are the "Busqueda:" entries of the first and second
// tab; INSERT, CHANGE and DELETE are the update buttons of the lists that have a form.
namespace LookupCtl {
enum : runtime::ControlId {
  BROWSE = 1,
  CURRENTTAB,
  TAB1,
  TAB2,
  SEARCH1,
  SEARCH2,
  SELECT,
  CLOSE,
  INSERT,
  CHANGE,
  DELETE
};
}  // namespace LookupCtl

// A tab of a look-up list and what it holds (its "Busqueda:" entry, when it has one).
struct LookupTab {
  std::string caption;
  std::vector<runtime::ControlDef> controls;
};

class LookupWindow : public ProcedureWindow {
 public:
  Level Init() override;
  // Procedure 1 is the table's form, when the list has one; it runs under the request of the button pressed.
  using WindowManager::Run;
  std::uint8_t Run(int number, std::uint8_t request) override;

 protected:
  LookupWindow(std::string name, dictionary::Table table, data::RelationManager& relation);
  // The form that adds, changes and deletes the table's rows: the list gets its update buttons.
  void keptThrough(void (*form)()) { form_ = form; }

  // The window: its caption, the list's tip and columns, its tabs.
  virtual runtime::WindowDef Definition() = 0;
  // The sort orders (the second tab's first, so that order 1 is the second tab's), their locators and the
  // row's fields, in column order.
  virtual void AddOrders() = 0;

  runtime::WindowDef lookupWindow(std::string caption, std::string listTip, std::vector<runtime::ColumnDef> columns,
                                  std::vector<LookupTab> tabs);
  // The "Busqueda:" prompt and entry of a tab, bound to what it shows.
  static std::vector<runtime::ControlDef> searchEntry(runtime::ControlId id, runtime::Binding use, std::string picture);
  const runtime::KeyDef* key(const char* name) const;

  TabBrowse BRW1;

 private:
  dictionary::Table table_;
  data::RelationManager& relation_;
  std::unique_ptr<runtime::storage::View> view_;
  void (*form_)() = nullptr;
};

}  // namespace procedures
