// "Presentación de las páginas": how many pages across and down the thumbnails show.

#include "report_preview/preview_controls.h"
#include "report_preview/print_preview_class.h"
#include "runtime/values/text.h"
#include "runtime/window/window.h"

namespace reports {

using namespace runtime;
using namespace PreviewCtl;
using runtime::operator""_cp;

bool PrintPreviewClass::AskThumbnails() {
  std::uint16_t across = PagesAcross;
  std::uint16_t down = PagesDown;
  WindowDef def{std::string("Presentación de las páginas"_cp)};
  def.at(0, 0, 150, 66);
  def.add(group(std::string("Páginas en pantalla"_cp))
              .at(4, 4, 80, 54)
              .with({
                  prompt("&Columnas").at(10, 18, 32, 10),
                  entry(kAskAcross, bind(across), "n2").at(44, 16, 30, 12),
                  prompt("&Filas").at(10, 36, 32, 10),
                  entry(kAskDown, bind(down), "n2").at(44, 34, 30, 12),
              }));
  def.add(button(kAskThumbnailsOk, "&Aceptar").at(92, 8, 50, 14).defaultButton());
  Window dialog(std::move(def), MyWindow.get());
  bool done = false;
  WindowEvent e;
  while (dialog.accept(e)) {
    if (e.code != Event::Accepted || e.control != kAskThumbnailsOk) continue;
    // More cells than pages would leave cells empty; a grid without cells shows nothing.
    if (across < 1 || down < 1 || across * down > pageCount()) {
      dialog.select(kAskAcross);
      continue;
    }
    PagesAcross = across;
    PagesDown = down;
    done = true;
    dialog.close();
  }
  return done;
}

}  // namespace reports
