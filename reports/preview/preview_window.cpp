/*
 * Builds the preview window's definition. It has a three-zone status bar, File, View and Zoom
 * menus, a toolbar, and spin boxes for page, across and down bound to the caller's variables. A
 * hidden zoom entry, one hidden image per page slot and two hidden scroll bars follow.
 */
#include "reports/preview/preview_window.h"

#include "reports/preview/preview_controls.h"
#include "reports/preview/zoom_presets.h"

namespace reports {

using namespace runtime;
using namespace PreviewCtl;

namespace {
ControlDef promptOf(ControlId id, std::string text) {
  ControlDef c = prompt(std::move(text));
  // The prompt gets a fixed PreviewCtl id so it can be addressed later.
  c.id = id;
  return c;
}
}  // namespace

WindowDef previewWindow(const PreviewBindings& bound, std::int32_t pages, int slots, const Rect& place,
                        bool maximized) {
  WindowDef w("Report Preview");
  w.at(place.x, place.y, place.width, place.height);
  if (maximized) w.maximized();
  w.statusBar({90, 110, 150});
  ControlDef zoomMenu = menu(kZoomMenu, "&Zoom");
  for (std::size_t i = 0; i < ZOOMPRESETS.size(); ++i) {
    // Zoom items take consecutive ids from kZoomItem in ZOOMPRESETS order. TakeAccepted relies on
    // this order to turn an id into the index id − kZoomItem + 1.
    zoomMenu.children.push_back(item(kZoomItem + static_cast<ControlId>(i), std::string(ZOOMPRESETS[i].MenuText))
                                    .statusText(std::string(ZOOMPRESETS[i].StatusText)));
  }
  w.menuBar({
      menu(kFileMenu, "&File").with({item(kPagesToPrint, "Pa&ges to Print..."), item(kPrint, "&Print"),
                                     item(kSaveAs, "&Save As...").disabled(),
                                     item(kSaveAsPdf, "&Guardar como PDF..."), separator(), item(kExit, "E&xit")}),
      menu(kViewMenu, "&View").with({item(kNextPage, "&Next Page(s)"), item(kPreviousPage, "&Previous Page(s)"),
                                     item(kJumpPage, "&Jump to a page"), item(kChangeDisplay, "&Change Display")}),
      zoomMenu,
  });
  w.toolbar({button(kPrintButton, "Imprimir").tipText("Imprimir el reporte"),
             button(kExitButton, "Salir").tipText("Salir sin imprimir"),
             button(kZoomButton, "Zoom").tipText("Elegir el zoom")});
  // The upper bound is at least 1, so a report of zero or one page still gets the range 1..1.
  const std::int64_t lastPage = pages > 1 ? pages : 1;
  w.add(promptOf(kPagePrompt, "&Page:").at(4, 4, 22, 10));
  w.add(spin(kPage, bind(bound.currentPage), "n5").range(1, lastPage).at(28, 2, 36, 12));
  w.add(promptOf(kAcrossPrompt, "&Across:").at(72, 4, 28, 10));
  w.add(spin(kAcross, bind(bound.across), "n2").range(1, 99).at(102, 2, 26, 12));
  w.add(promptOf(kDownPrompt, "&Down:").at(136, 4, 22, 10));
  w.add(spin(kDown, bind(bound.down), "n2").range(1, 99).at(160, 2, 26, 12));
  w.add(promptOf(kZoomPrompt, "Z&oom:").at(196, 4, 24, 10).hidden());
  w.add(entry(kZoomBox, bind(bound.zoomBox), "s64").at(222, 2, 100, 12).hidden());
  // Image ids run consecutively from kFirstPageImage, the range TakeFieldEvent checks.
  for (int slot = 0; slot < slots; ++slot) w.add(image(kFirstPageImage + slot, {}).hidden());
  w.add(scrollBar(kHorizontalScroll, false).hidden());
  w.add(scrollBar(kVerticalScroll, true).hidden());
  return w;
}

}  // namespace reports
