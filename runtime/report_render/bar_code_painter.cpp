#include "runtime/report_render/bar_code_painter.h"

#include <cmath>
#include <vector>

#include "runtime/report/code39.h"

namespace runtime::report {

void drawCode39(QPainter& painter, const QRectF& place, std::string_view text) {
  const std::vector<bool> elements = code39::encode(text);
  const std::size_t length = code39::dataOf(text).size();
  const QRectF device = painter.worldTransform().mapRect(place);
  const double fitted = device.width() / code39::modulesWithQuietZones(length);
  // Whole pixels keep every narrow bar equal and every wide bar exactly three of them; below one pixel per
  // module (a thumbnail) the bars are only a picture and keep their proportions instead.
  const double narrow = fitted >= 1.0 ? std::floor(fitted) : fitted;
  const double symbolWidth = narrow * code39::symbolModules(length);
  double x = device.left() + (device.width() - symbolWidth) / 2;
  if (fitted >= 1.0) x = std::round(x);
  const double top = std::round(device.top());
  const double height = std::round(device.bottom()) - top;

  painter.save();
  painter.resetTransform();
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const double width = elements[i] ? narrow * code39::kWideToNarrow : narrow;
    if (i % 2 == 0) painter.fillRect(QRectF(x, top, width, height), Qt::black);
    x += width;
  }
  painter.restore();
}

}  // namespace runtime::report
