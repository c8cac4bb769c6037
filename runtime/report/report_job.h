#pragma once
// The runtime's report service: one report being printed. Opening it makes its preview queue; print lays a
// band below the previous one, starting a page when needed (form, then page header) and ending the page when
// the band does not fit above the page footer; endPage finishes the page (its footer, then its page file);
// close ends the last page. Pages live until the job is destroyed, whatever the outcome.
//
// Page layout: the form band is placed at the top-left margin; the page header at the top margin; the
// page footer so that it ends at the bottom margin; detail and totals bands fill the room between header and
// footer. A page is started only when a band is printed on it, so a report that prints nothing has no pages.

#include <filesystem>

#include "runtime/report/page.h"
#include "runtime/report/preview_queue.h"
#include "runtime/report/report_def.h"

namespace runtime::report {

class ReportJob {
 public:
  // report must outlive the job. A header and footer taller than the room between the margins are a
  // programming error of the report (REPORTMGR). Pages go to a new folder under tempParent (the system's
  // temporary folder when empty); ReportError when it cannot be made.
  explicit ReportJob(const ReportDef& report, const std::filesystem::path& tempParent = {});

  // Prints a detail or totals band. Any other kind, a band taller than the room between header and footer, and
  // printing after close are programming errors (REPORTMGR). ValueError or ReportError from the band's values
  // leave the page as it was.
  void print(const Band& band);
  // Ends the current page, if one is started: lays the page footer and writes the page file.
  void endPage();
  // Ends the current page; the job takes no more bands. Closing twice is harmless.
  void close();

  // Number of the page being filled, or of the last finished page between pages; 0 before the first.
  int pageNumber() const { return pageNumber_; }
  bool closed() const { return closed_; }
  const ReportDef& report() const { return *report_; }
  PreviewQueue& pages() { return pages_; }
  const PreviewQueue& pages() const { return pages_; }

 private:
  void startPage();
  Units flowTop() const;
  Units flowBottom() const;

  const ReportDef* report_;
  PreviewQueue pages_;
  Page page_;
  bool pageOpen_ = false;
  bool closed_ = false;
  int pageNumber_ = 0;
  Units cursor_ = 0;  // where the next detail or totals band goes
};

}  // namespace runtime::report
