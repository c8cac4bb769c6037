#pragma once
// What the report manager asks of a print preview: show the report's pages and answer whether to print. The
// pages the user leaves out of printing are taken out of the queue before Display returns, so what is left
// is what gets printed.

#include <string_view>

#include "runtime/report/preview_queue.h"

namespace reports {

class ReportPreview {
 public:
  virtual ~ReportPreview() = default;
  // zoom as the preview's zoom settings have it (-1: page width); title: the report's job title. True when the
  // user chose to print.
  virtual bool Display(runtime::report::PreviewQueue& pages, int zoom, std::string_view title) = 0;
};

}  // namespace reports
