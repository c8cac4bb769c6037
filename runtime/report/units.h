#pragma once
// Positions and sizes on a report page, in report units of 1/1000 inch, measured from the top-left corner of
// the sheet (x to the right, y downwards). Whole units keep layouts exact and page files free of rounding.

#include <cstdint>

namespace runtime::report {

using Units = std::int32_t;

inline constexpr Units kUnitsPerInch = 1000;

// Millimetres to report units, rounded to the nearest unit (210 mm = 8268 units).
constexpr Units mm(double millimetres) {
  const double units = millimetres * kUnitsPerInch / 25.4;
  return static_cast<Units>(units < 0 ? units - 0.5 : units + 0.5);
}

struct Point {
  Units x = 0;
  Units y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  Units width = 0;
  Units height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  Units x = 0;
  Units y = 0;
  Units width = 0;
  Units height = 0;

  Rect movedBy(Point offset) const { return {x + offset.x, y + offset.y, width, height}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

inline constexpr Size kA4{mm(210), mm(297)};

}  // namespace runtime::report
