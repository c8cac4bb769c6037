// "Ir a una página": the page to show next.

#include "report_preview/preview_controls.h"
#include "report_preview/print_preview_class.h"
#include "runtime/values/text.h"
#include "runtime/window/window.h"

namespace reports {

using namespace runtime;
using namespace PreviewCtl;
using runtime::operator""_cp;

bool PrintPreviewClass::AskPage() {
  // The spin box is bound to this copy, so CurrentPage changes only when the user confirms.
  std::int32_t page = CurrentPage;
  WindowDef def{std::string("Ir a una página"_cp)};
  def.at(0, 0, 150, 50);
  def.add(prompt(std::string("&Página:"_cp)).at(8, 10, 30, 10));
  // std::max keeps the range valid for a report without pages: with 0 pages it is 1 to 1.
  def.add(spin(kAskPageNumber, bind(page), "n5").range(1, std::max(1, pageCount())).at(40, 8, 40, 12));
  def.add(button(kAskPageOk, "&Aceptar").at(90, 8, 50, 14).defaultButton());
  def.add(button(kAskPageCancel, "&Cancelar").at(90, 26, 50, 14).cancelButton());
  Window dialog(std::move(def), MyWindow.get());
  bool chosen = false;
  WindowEvent e;
  while (dialog.accept(e)) {
    if (e.code != Event::Accepted) continue;
    if (e.control == kAskPageOk) {
      // The range is checked again, and picking the page already shown counts as not chosen, so
      // the method then returns false.
      chosen = page >= 1 && page <= pageCount() && page != CurrentPage;
      if (chosen) CurrentPage = page;
      dialog.close();
    } else if (e.control == kAskPageCancel) {
      dialog.close();
    }
  }
  return chosen;
}

}  // namespace reports
