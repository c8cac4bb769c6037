#include "qt_front_end/page_pixmap.h"

#include <QPainter>
#include <algorithm>

#include "runtime/report/page_file.h"
#include "runtime/report_render/page_painter.h"

namespace runtime::qt {
namespace {

const QColor kLeftOut(128, 128, 128);
const QColor kCurrentMark(0, 0, 160);

}  // namespace

QPixmap pagePixmap(const PageImage& page, QSize size, const DialogUnits& units) {
  QPixmap pixmap(size.expandedTo(QSize(1, 1)));
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  const QRect whole(0, 0, pixmap.width() - 1, pixmap.height() - 1);
  if (page.look == PageImage::Look::Frame) {
    painter.setPen(QPen(kLeftOut, 1));
    painter.drawRect(whole);
  } else {
    const report::Page sheet = report::readPageFile(page.file);
    painter.fillRect(pixmap.rect(), Qt::white);
    // Only the part of a large page that the control shows is drawn, so a high zoom costs no more memory.
    const bool part = page.whole.width > 0 && page.whole.height > 0;
    const QSize drawn = part ? QSize(units.x(page.whole.width), units.y(page.whole.height)) : pixmap.size();
    if (part) painter.translate(-units.x(page.whole.x), -units.y(page.whole.y));
    // The page's proportions match the control's within a dialog unit; the smaller scale keeps it whole.
    const double scale = std::min(static_cast<double>(drawn.width()) / std::max(1, sheet.size.width),
                                  static_cast<double>(drawn.height()) / std::max(1, sheet.size.height));
    painter.setRenderHint(QPainter::Antialiasing);
    report::drawPage(painter, sheet, scale);
    painter.resetTransform();
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(whole);
  }
  if (page.current) {
    painter.setPen(QPen(kCurrentMark, 2));
    painter.drawRect(whole.adjusted(1, 1, -1, -1));
  }
  return pixmap;
}

}  // namespace runtime::qt
