/*
 * Lays a report's bands onto pages and hands each finished page to the preview queue. print lays a
 * band's items first. It then ends the open page when the band would pass flowBottom, starts a
 * page when none is open (form, header, cursor at flowTop), and shifts the items down to the
 * cursor. endPage adds the footer to a copy of the open page before writing it. close ends the
 * last page once.
 */
#include "runtime/report/report_job.h"

#include <iterator>
#include <string>
#include <utility>

#include "runtime/process/assertion.h"
#include "runtime/report/band_layout.h"
#include "runtime/values/text.h"

namespace runtime::report {
namespace {

// A band the report does not declare takes no room.
Units heightOf(const std::optional<Band>& band) { return band ? band->height : 0; }

void appendItems(Page& page, std::vector<PageItem> items) {
  page.items.insert(page.items.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
}

}  // namespace

ReportJob::ReportJob(const ReportDef& report, const std::filesystem::path& tempParent)
    : report_(&report), pages_(tempParent) {
  // Example: on A4 (height 11693) with 500 margins, a header of 1000 and a footer of 800 give
  // flowTop 1500 and flowBottom 10393.
  frameworkAssert(flowBottom() >= flowTop(), Module::REPORTMGR,
                  "El encabezado y el pie de página no caben entre los márgenes del reporte"_cp);
}

Units ReportJob::flowTop() const { return report_->page.margins.top + heightOf(report_->pageHeader); }

Units ReportJob::flowBottom() const {
  return report_->page.size.height - report_->page.margins.bottom - heightOf(report_->pageFooter);
}

void ReportJob::print(const Band& band) {
  frameworkAssert(!closed_, Module::REPORTMGR, "Se imprime una banda en un reporte ya cerrado");
  frameworkAssert(band.kind == BandKind::Detail || band.kind == BandKind::Totals, Module::REPORTMGR,
                  "Sólo se imprimen bandas de detalle o de totales; las demás las pone cada página"_cp);
  frameworkAssert(band.height <= flowBottom() - flowTop(), Module::REPORTMGR,
                  "Una banda del reporte es más alta que el lugar entre el encabezado y el pie de página"_cp);
  // Values are read before anything moves, so a value that cannot be shown leaves the page untouched.
  std::vector<PageItem> items = layBand(band, {report_->page.margins.left, 0});
  // A band that reaches flowBottom exactly still fits: cursor 9393 plus height 1000 is 10393,
  // which is not greater.
  if (pageOpen_ && cursor_ + band.height > flowBottom()) endPage();
  if (!pageOpen_) startPage();
  // The band was laid at y = 0, so it is shifted down to the cursor.
  moveItems(items, {0, cursor_});
  appendItems(page_, std::move(items));
  cursor_ += band.height;
}

// Pages are built aside and taken on only when complete, so a failure leaves the job as it was.
void ReportJob::startPage() {
  // The number is counted before the bands are laid, and restored below if laying throws.
  ++pageNumber_;  // the header may show the number of its page
  Page page{report_->page.size, {}};
  const Point topLeft{report_->page.margins.left, report_->page.margins.top};
  try {
    if (report_->form) appendItems(page, layBand(*report_->form, topLeft));
    if (report_->pageHeader) appendItems(page, layBand(*report_->pageHeader, topLeft));
  } catch (...) {
    --pageNumber_;
    throw;
  }
  page_ = std::move(page);
  pageOpen_ = true;
  cursor_ = flowTop();
}

void ReportJob::endPage() {
  if (!pageOpen_) return;
  // The footer goes on a copy: if laying it or writing the page throws, the open page stays as it
  // was.
  Page finished = page_;
  if (report_->pageFooter) {
    appendItems(finished, layBand(*report_->pageFooter, {report_->page.margins.left, flowBottom()}));
  }
  pages_.add(finished);
  page_ = Page{};
  pageOpen_ = false;
}

void ReportJob::close() {
  if (closed_) return;
  endPage();
  closed_ = true;
}

}  // namespace runtime::report
