#include "runtime/report_render/page_painter.h"

#include <QFont>
#include <QImage>
#include <QPen>
#include <QString>
#include <atomic>
#include <cmath>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "runtime/report/font_names.h"
#include "runtime/report/report_error.h"
#include "runtime/report_render/bar_code_painter.h"
#include "runtime/report_render/plain_text.h"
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
QString cutToWidth(QPainter& painter, PlainText& plain, const QFont& font, const QRectF& at, const QString& text) {
  if (const std::optional<qsizetype> fits = plain.fitting(painter, font, text, at.width())) return text.left(*fits);
  painter.setFont(font);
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

// The Qt font of each report font of a page, made once for the page.
class QtFonts {
 public:
  const QFont& of(const Font& font) {
    for (const auto& [known, made] : fonts_) {
      if (known == font) return made;
    }
    return fonts_.emplace_back(font, qFont(font)).second;
  }

 private:
  std::deque<std::pair<Font, QFont>> fonts_;
};

struct ItemPainter {
  QPainter& painter;
  PlainText& plain;
  QtFonts& fonts;

  void operator()(const TextRun& t) const {
    const QFont& font = fonts.of(t.font);
    const QRectF at = qRect(t.at);
    QString text = toQt(t.text);
    if (t.cut) text = cutToWidth(painter, plain, font, at, text);
    if (plain.draw(painter, font, qColor(t.color), at, qAlign(t.align), text)) return;
    plain.flush(painter);
    painter.setFont(font);
    painter.setPen(qColor(t.color));
    painter.drawText(at, static_cast<int>(qAlign(t.align) | kTextFlags), text);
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

std::atomic<std::int64_t> drawnPages{0};

}  // namespace

std::int64_t pagesDrawn() { return drawnPages.load(); }

void drawPage(QPainter& painter, const Page& page, double pixelsPerUnit) {
  PlainText plain;
  drawPage(painter, page, pixelsPerUnit, plain);
}

void drawPage(QPainter& painter, const Page& page, double pixelsPerUnit, PlainText& plain) {
  ++drawnPages;
  painter.save();
  painter.scale(pixelsPerUnit, pixelsPerUnit);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  QtFonts fonts;
  try {
    for (const PageItem& item : page.items) {
      // Texts in a row are drawn together; whatever else comes is drawn over them, as the page orders it.
      if (!std::holds_alternative<TextRun>(item)) plain.flush(painter);
      std::visit(ItemPainter{painter, plain, fonts}, item);
    }
    plain.flush(painter);
  } catch (...) {
    plain.flush(painter);  // what was drawn before the failure, as it would have been
    painter.restore();
    throw;
  }
  painter.restore();
}

}  // namespace runtime::report
