/*
 * Builds the preview's WindowDef from the bindings and the page count. It adds the menus (one zoom
 * item per preset), a toolbar, and spin and entry controls bound to the caller's variables. The
 * image slots and the scroll bars start hidden; the drawing code positions and shows them later.
 */
#include "report_preview/preview_window.h"

#include "report_preview/preview_controls.h"
#include "report_preview/zoom_presets.h"
#include "runtime/values/text.h"

namespace reports {

using namespace runtime;
using namespace PreviewCtl;
using runtime::operator""_cp;

namespace {
// Gives a prompt a control number so it can be addressed later, as Open does when it shows the
// hidden zoom prompt.
ControlDef promptOf(ControlId id, std::string text) {
  ControlDef c = prompt(std::move(text));
  c.id = id;
  return c;
}
}  // namespace

WindowDef previewWindow(const PreviewBindings& bound, std::int32_t pages, int slots, const Rect& place,
                        bool maximized) {
  WindowDef w{std::string(kPreviewCaption)};
  w.at(place.x, place.y, place.width, place.height);
  if (maximized) w.maximized();
  w.statusBar({90, 110, 150});
  ControlDef zoomMenu = menu(kZoomMenu, "&Zoom");
  for (std::size_t i = 0; i < ZOOMPRESETS.size(); ++i) {
    // Item i gets number kZoomItem + i. ConfigMenuChecks uses the same numbering to tick the zoom
    // in use.
    zoomMenu.children.push_back(item(kZoomItem + static_cast<ControlId>(i), std::string(ZOOMPRESETS[i].MenuText))
                                    .statusText(std::string(ZOOMPRESETS[i].StatusText)));
  }
  w.menuBar({
      menu(kFileMenu, "&Archivo")
          .with({item(kPagesToPrint, std::string("&Páginas a imprimir..."_cp)), item(kPrint, "&Imprimir"),
                 item(kSaveAs, "Guardar &como...").disabled(), item(kSaveAsPdf, "&Guardar como PDF..."), separator(),
                 item(kExit, "&Salir")}),
      menu(kViewMenu, "&Ver")
          .with({item(kNextPage, std::string("Página &siguiente"_cp)),
                 item(kPreviousPage, std::string("Página &anterior"_cp)),
                 item(kJumpPage, std::string("&Ir a la página..."_cp)),
                 item(kChangeDisplay, std::string("&Cambiar presentación..."_cp))}),
      zoomMenu,
  });
  w.toolbar({button(kPrintButton, "Imprimir").tipText("Imprimir el reporte"),
             button(kExitButton, "Salir").tipText("Salir sin imprimir"),
             button(kZoomButton, "Zoom").tipText("Elegir el zoom")});
  // With one page or none, the spin range is still 1..1 rather than an empty range.
  const std::int64_t lastPage = pages > 1 ? pages : 1;
  w.add(promptOf(kPagePrompt, std::string("&Página:"_cp)).at(4, 4, 30, 10));
  // The spin is bound to currentPage, so its edits go straight into the caller's variable. Its
  // range stops at the last page.
  w.add(spin(kPage, bind(bound.currentPage), "n5").range(1, lastPage).at(36, 2, 36, 12));
  w.add(promptOf(kAcrossPrompt, "&Columnas:").at(80, 4, 38, 10));
  // The 1..99 limits on across and down match the largest grid the image slots are counted for.
  w.add(spin(kAcross, bind(bound.across), "n2").range(1, 99).at(120, 2, 26, 12));
  w.add(promptOf(kDownPrompt, "&Filas:").at(154, 4, 24, 10));
  w.add(spin(kDown, bind(bound.down), "n2").range(1, 99).at(180, 2, 26, 12));
  // The zoom prompt and box stay hidden unless Open shows them because AllowUserZoom is set.
  w.add(promptOf(kZoomPrompt, "Z&oom:").at(214, 4, 24, 10).hidden());
  w.add(entry(kZoomBox, bind(bound.zoomBox), "s64").at(240, 2, 100, 12).hidden());
  // One image control per slot, counted by the caller.
  for (int slot = 0; slot < slots; ++slot) w.add(image(kFirstPageImage + slot, {}).hidden());
  w.add(scrollBar(kHorizontalScroll, false).hidden());
  w.add(scrollBar(kVerticalScroll, true).hidden());
  return w;
}

}  // namespace reports
