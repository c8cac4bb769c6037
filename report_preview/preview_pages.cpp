/*
 * Runs a PrintPreviewClass through Init, settings, Display and Kill with the options copied onto
 * it, and returns Display's print answer.
 */
#include "report_preview/preview_pages.h"

#include "report_preview/print_preview_class.h"

namespace reports {

bool previewPages(runtime::report::PreviewQueue& pages, util::INIClass& settings, const PreviewOptions& options) {
  PrintPreviewClass preview;
  preview.Init(pages);
  preview.SetINIManager(&settings);
  preview.AllowUserZoom = options.AllowUserZoom;
  preview.ConfirmPages = options.ConfirmPages;
  preview.Maximize = options.Maximize;
  preview.Title = options.Title;
  // Starts on page 1 with a 1 x 1 grid; a Zoom of 0 means thumbnails.
  const bool print = preview.Display(options.Zoom, 1, 1, 1);
  preview.Kill();
  return print;
}

}  // namespace reports
