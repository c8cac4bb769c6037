/*
 * Pure geometry for the preview. It converts a sheet's size into dialog units, splits the page
 * area into a grid of thumbnail cells, and shrinks a page into a cell while keeping its
 * proportions. It also places a zoomed page, deriving the scroll offset from a centre of interest.
 * interestAt undoes the offset that scrolled computes, so a stored interest and the scroll bars'
 * values describe the same position.
 */
#include "report_preview/preview_layout.h"

#include <algorithm>
#include <cmath>

namespace reports {
namespace {

// The gap between cells, and also between the outer cells and the area's edges.
constexpr int kGap = 3;

// Where a page `size` long starts in an area `room` long so that `interest` percent of it is near the centre.
int scrolled(int start, int room, int size, double interest) {
  // A page that fits is not scrolled; it sits at the area's start.
  if (size <= room) return start;
  // This is the offset into the page that puts the interest point at the area's middle, clamped so
  // no blank shows past either edge. Example: size 400, room 100, interest 50 gives 200 - 50 =
  // 150, so the page starts 150 units before start.
  const long wanted = std::lround(size * std::clamp(interest, 0.0, 100.0) / 100.0 - room / 2.0);
  return start - static_cast<int>(std::clamp<long>(wanted, 0, size - room));
}

}  // namespace

runtime::Rect naturalSize(runtime::report::Size sheet) {
  // Dividing by 1000 treats sheet sizes as thousandths of an inch. A sheet of 8500 x 11000 gives
  // 544 x 649 dialog units.
  return {0, 0, static_cast<int>(std::lround(sheet.width * kDialogUnitsPerInchX / 1000.0)),
          static_cast<int>(std::lround(sheet.height * kDialogUnitsPerInchY / 1000.0))};
}

double aspectRatio(runtime::report::Size sheet) {
  const runtime::Rect natural = naturalSize(sheet);
  // A zero-width sheet falls back to a square ratio instead of dividing by zero.
  return natural.width > 0 ? static_cast<double>(natural.height) / natural.width : 1.0;
}

runtime::Rect thumbnailCell(const runtime::Rect& area, int across, int down, int index) {
  across = std::max(1, across);
  down = std::max(1, down);
  // Each row holds `across` gaps plus one more at the far edge. Example: width 300 with across 2
  // gives (300 - 6 - 3) / 2 = 145 per cell, with the cells at x 3 and x 151.
  const int width = std::max(1, (area.width - kGap * across - kGap) / across);
  const int height = std::max(1, (area.height - kGap * down - kGap) / down);
  const int column = index % across;
  const int row = index / across;
  return {area.x + kGap + column * (width + kGap), area.y + kGap + row * (height + kGap), width, height};
}

runtime::Rect fitted(const runtime::Rect& cell, double ratio) {
  runtime::Rect page = cell;
  // When the cell is flatter than the page, the height limits the fit and the width shrinks;
  // otherwise the height shrinks. Example: a 100 x 100 cell with ratio 1.3 gives width 76.
  if (static_cast<double>(cell.height) / cell.width < ratio) {
    page.width = std::max(1, static_cast<int>(cell.height / ratio));
  } else {
    page.height = std::max(1, static_cast<int>(cell.width * ratio));
  }
  return page;
}

// A zero size gives 0 instead of dividing by zero. Example: offset 150, room 100, size 400 gives
// 50, the interest that scrolled turns back into offset 150.
double interestAt(int offset, int room, int size) { return size > 0 ? (offset + room / 2.0) * 100.0 / size : 0.0; }

runtime::Rect zoomed(const runtime::Rect& area, const runtime::Rect& natural, double percent, double interestX,
                     double interestY) {
  // Each side is at least one unit, even at very small percentages.
  const int width = std::max(1, static_cast<int>(std::lround(natural.width * percent / 100.0)));
  const int height = std::max(1, static_cast<int>(std::lround(natural.height * percent / 100.0)));
  return {scrolled(area.x, area.width, width, interestX), scrolled(area.y, area.height, height, interestY), width,
          height};
}

}  // namespace reports
