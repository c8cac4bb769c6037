/*
 * Maps a window's font description to a QFont and converts between dialog units and pixels for
 * that font. The constructor measures the font once; x, y and rect scale units to pixels, and
 * unitsX and unitsY turn pixels back into units.
 */
#include "qt_front_end/dialog_units.h"

#include <QFontMetricsF>
#include <cmath>

namespace runtime::qt {

QFont fontFor(const FontDef& font) {
  static const std::pair<const char*, const char*> substitutes[] = {{"Arial", "Liberation Sans"},
                                                                    {"MS Sans Serif", "Liberation Sans"},
                                                                    {"Microsoft Sans Serif", "Liberation Sans"},
                                                                    {"Verdana", "DejaVu Sans"},
                                                                    {"Times New Roman", "Liberation Serif"},
                                                                    {"Courier New", "Liberation Mono"}};
  QString family = QString::fromStdString(font.name);
  for (const auto& [name, free] : substitutes) {
    // Family names in the table match regardless of case.
    if (family.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) family = QLatin1String(free);
  }
  QFont out(family);
  // A size of zero or less falls back to 8 points.
  out.setPointSize(font.points > 0 ? font.points : 8);
  return out;
}

DialogUnits::DialogUnits(const QFont& font) {
  const QFontMetricsF metrics(font);
  // Average advance over the 52 letters of both cases: a total width of 312 px gives baseX_ = 6.
  baseX_ = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
  baseY_ = metrics.height();
}

// With baseX_ = 6, 10 units are 10 * 6 / 4 = 15 px; with baseY_ = 16, y turns 10 units into 10 *
// 16 / 8 = 20 px.
int DialogUnits::x(int units) const { return static_cast<int>(std::lround(units * baseX_ / 4.0)); }
int DialogUnits::y(int units) const { return static_cast<int>(std::lround(units * baseY_ / 8.0)); }
QRect DialogUnits::rect(const Rect& r) const { return QRect(x(r.x), y(r.y), x(r.width), y(r.height)); }
// To the nearest unit, so that a size or place shown and read back (a window's kept placement) stays the same.
int DialogUnits::unitsX(int pixels) const { return static_cast<int>(std::lround(pixels * 4.0 / baseX_)); }
int DialogUnits::unitsY(int pixels) const { return static_cast<int>(std::lround(pixels * 8.0 / baseY_)); }

}  // namespace runtime::qt
