// "Páginas a imprimir": the user edits the page selection; its placement is kept in the settings file.

#include "report_preview/preview_controls.h"
#include "report_preview/print_preview_class.h"
#include "runtime/values/text.h"
#include "runtime/window/window.h"

namespace reports {

using namespace runtime;
using namespace PreviewCtl;
using runtime::operator""_cp;

namespace {
// The settings section for this dialog's position; only x and y are stored, since the size is
// fixed.
constexpr std::string_view kPlacementSection = "_PreviewAskPagesWindow_";
}  // namespace

bool PrintPreviewClass::AskPrintPages() {
  // The entry is bound straight to PagesToPrint, so the old text is kept to restore it when the
  // dialog is cancelled or closed.
  const std::string before = PagesToPrint;
  Rect place{0, 0, 220, 50};
  util::WindowInfo stored;
  if (INIMgr) INIMgr->FetchWindowInfo(kPlacementSection, stored);
  // The stored position is used only when both coordinates were set; otherwise the dialog opens at
  // 0,0.
  if (stored.Found && stored.XPos != util::WindowInfo::kNotSet && stored.YPos != util::WindowInfo::kNotSet) {
    place.x = stored.XPos;
    place.y = stored.YPos;
  }
  WindowDef def{std::string("Páginas a imprimir"_cp)};
  def.at(place.x, place.y, place.width, place.height);
  def.add(prompt(std::string("&Páginas a imprimir:"_cp)).at(6, 8, 74, 10));
  def.add(entry(kAskPagesEntry, bind(PagesToPrint), "s255").at(82, 6, 132, 12));
  def.add(button(kAskPagesReset, "&Todas").tipText(std::string("Todas las páginas del reporte"_cp)).at(6, 28, 50, 14));
  def.add(button(kAskPagesOk, "&Aceptar").at(108, 28, 50, 14).defaultButton());
  def.add(button(kAskPagesCancel, "&Cancelar").at(164, 28, 50, 14).cancelButton());
  Window dialog(std::move(def), MyWindow.get());
  bool confirmed = false;
  WindowEvent e;
  while (dialog.accept(e)) {
    // Closing from the close box or a shutdown restores the previous selection; the loop goes on
    // until accept returns false.
    if (e.code == Event::CloseWindow || e.code == Event::CloseDown) PagesToPrint = before;
    if (e.code != Event::Accepted) continue;
    if (e.control == kAskPagesReset) {
      // display redraws the entry from its bound variable, and select gives it the keyboard with
      // its text selected.
      SetDefaultPages();
      dialog.display(kAskPagesEntry);
      dialog.select(kAskPagesEntry);
    } else if (e.control == kAskPagesOk || e.control == kAskPagesCancel) {
      confirmed = e.control == kAskPagesOk;
      if (!confirmed) PagesToPrint = before;
      dialog.close();
    }
  }
  // The position is saved on every exit, whether confirmed or not.
  if (INIMgr) {
    util::WindowInfo info;
    info.XPos = dialog.place().x;
    info.YPos = dialog.place().y;
    INIMgr->UpdateWindowInfo(kPlacementSection, info);
  }
  return confirmed;
}

}  // namespace reports
