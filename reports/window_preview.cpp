/*
 * Shows the report's pages in the preview window, using a copy of the stored options with the
 * report's zoom and, when one is given, its title.
 */
#include "reports/window_preview.h"

#include "util/ini_mgr.h"

namespace reports {

bool WindowPreview::Display(runtime::report::PreviewQueue& pages, int zoom, std::string_view title) {
  PreviewOptions options = options_;
  options.Zoom = static_cast<std::int16_t>(zoom);
  if (!title.empty()) options.Title = std::string(title);
  return previewPages(pages, ::INIMgr, options);
}

}  // namespace reports
