#include "runtime/report_render/page_painter.h"

#include <QFont>
#include <QImage>
#include <QPen>
#include <QString>
#include <cmath>
#include <string>

#include "runtime/report/font_names.h"
#include "runtime/report/report_error.h"
#include "runtime/report_render/bar_code_painter.h"
#include "runtime/report_render/qt_text.h"
#include "runtime/values/text.h"

namespace runtime::report {
namespace {

QRectF qRect(const Rect& r) { return QRectF(r.x, r.y, r.width, r.height); }

QColor qColor(const Color& c) { return QColor(c.red, c.green, c.blue); }

QPen qPen(Units width, const Color& color) {
  if (width <= 0) return QPen(Qt::NoPen);
  QPen pen(qColor(color), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  return pen;
}

// Sizes are in report units (the painter is scaled to them). Hinting would fit glyphs to the pixels of each
// device and change the width of texts between preview, image and paper; without it a text takes the same
// room everywhere.
QFont qFont(const Font& font) {
  QFont qfont(toQt(freeFontFamily(font.family)));
  qfont.setPixelSize(static_cast<int>(std::lround(font.points * kUnitsPerInch / 72.0)));
  qfont.setBold(font.bold);
  qfont.setItalic(font.italic);
  qfont.setUnderline(font.underline);
  qfont.setHintingPreference(QFont::PreferNoHinting);
  return qfont;
}

Qt::Alignment qAlign(Align align) {
  switch (align) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Left: break;
  }
  return Qt::AlignLeft;
}

constexpr int kTextFlags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;

// The longest beginning of text whose characters fit the rectangle's width as the painter draws them.
QString cutToWidth(QPainter& painter, const QRectF& at, const QString& text) {
  const auto width = [&](qsizetype characters) {
    return painter.boundingRect(at, kTextFlags, text.left(characters)).width();
  };
  if (width(text.size()) <= at.width()) return text;
  qsizetype fits = 0;
  qsizetype over = text.size();
  while (over - fits > 1) {
    const qsizetype middle = (fits + over) / 2;
    (width(middle) <= at.width() ? fits : over) = middle;
  }
  return text.left(fits);
}

struct ItemPainter {
  QPainter& painter;

  void operator()(const TextRun& t) const {
    painter.setFont(qFont(t.font));
    painter.setPen(qColor(t.color));
    const QRectF at = qRect(t.at);
    const QString text = toQt(t.text);
    painter.drawText(at, static_cast<int>(qAlign(t.align) | kTextFlags), t.cut ? cutToWidth(painter, at, text) : text);
  }
  void operator()(const BoxItem& b) const {
    painter.setPen(qPen(b.penWidth, b.pen));
    painter.setBrush(b.filled ? QBrush(qColor(b.fill)) : QBrush(Qt::NoBrush));
    if (b.cornerRadius > 0) {
      painter.drawRoundedRect(qRect(b.at), b.cornerRadius, b.cornerRadius);
    } else {
      painter.drawRect(qRect(b.at));
    }
  }
  void operator()(const LineItem& l) const {
    painter.setPen(qPen(l.penWidth, l.pen));
    painter.drawLine(QPointF(l.from.x, l.from.y), QPointF(l.to.x, l.to.y));
  }
  void operator()(const ImageItem& i) const {
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(i.data.data()), static_cast<int>(i.data.size()))) {
      throw ReportError(
          std::string("Una imagen de la página del reporte no se puede mostrar: su formato no se reconoce."_cp));
    }
    painter.drawImage(qRect(i.at), image);
  }
  void operator()(const BarCodeItem& b) const {
    if (!b.text.empty()) drawCode39(painter, qRect(b.at), b.text);
  }
};

}  // namespace

void drawPage(QPainter& painter, const Page& page, double pixelsPerUnit) {
  painter.save();
  painter.scale(pixelsPerUnit, pixelsPerUnit);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  try {
    for (const PageItem& item : page.items) std::visit(ItemPainter{painter}, item);
  } catch (...) {
    painter.restore();
    throw;
  }
  painter.restore();
}

}  // namespace runtime::report
