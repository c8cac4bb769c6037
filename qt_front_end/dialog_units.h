#pragma once
// Dialog units to pixels. A window is laid out in dialog units of its font: a quarter of the font's average
// character width across and an eighth of its height down, so a window keeps its proportions whatever the
// screen. The fonts the windows name are mapped to metric-compatible free fonts that the set-up installs.

#include <QFont>
#include <QRect>

#include "runtime/window/window_def.h"

namespace runtime::qt {

QFont fontFor(const FontDef& font);

class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);
  int x(int units) const;
  int y(int units) const;
  QRect rect(const Rect& units) const;
  // Pixels back to dialog units (rounded down), for sizes the user gives a window.
  int unitsX(int pixels) const;
  int unitsY(int pixels) const;

 private:
  double baseX_;
  double baseY_;
};

}  // namespace runtime::qt
