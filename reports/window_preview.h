#pragma once
// The preview a report procedure hands to its ReportManager: the print preview window over the report's
// pages, with its placement kept in the program's settings (INIMgr).

#include "report_preview/preview_pages.h"
#include "reports/report_preview.h"

namespace reports {

class WindowPreview : public ReportPreview {
 public:
  WindowPreview() = default;
  explicit WindowPreview(const PreviewOptions& options) : options_(options) {}

  // zoom and title: the report's; they take the place of the options' own.
  bool Display(runtime::report::PreviewQueue& pages, int zoom, std::string_view title) override;

 private:
  PreviewOptions options_;
};

}  // namespace reports
