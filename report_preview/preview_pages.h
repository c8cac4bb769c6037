#pragma once
// The print preview as a report manager uses it (AskPreview): one call that shows a report's finished pages
// and says whether to print them.
//
//   report::PreviewQueue& pages = ...;           // the report's pages, page 1 first
//   if (reports::previewPages(pages)) print(pages.files());
//
// It runs the preview window on the calling procedure thread and returns when the user leaves it. True means
// the user chose to print: the queue then holds only the pages chosen ("Pa&ges to Print...", all of them by
// default), in order, and the others are deleted from disk. False means the user left without printing, or
// the queue was empty; the queue is untouched then. The window's placement is read from and kept in the
// settings under "_PreviewWindow_".

#include <cstdint>
#include <string>

#include "runtime/report/preview_queue.h"
#include "util/ini_class.h"

namespace reports {

struct PreviewOptions {
  std::int16_t Zoom = 0;          // a zoom preset's value (0: thumbnails) or, with AllowUserZoom, a percentage
  bool AllowUserZoom = true;      // the zoom box takes a typed percentage
  bool ConfirmPages = false;      // "&Print" asks for the pages to print first
  bool Maximize = true;           // the window opens maximised, as every report of the program asks
  std::string Title = "Reporte";  // the report's job title: the PDF's title and the name offered for it
};

bool previewPages(runtime::report::PreviewQueue& pages, util::INIClass& settings, const PreviewOptions& options = {});

}  // namespace reports
