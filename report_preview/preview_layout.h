#pragma once
// Where the print preview puts pages, in dialog units of its page area: a block of thumbnails, each fitted
// into its cell with the page's proportions, or one page at a zoom factor, scrolled to a point of interest.

#include <cstdint>

#include "runtime/report/units.h"
#include "runtime/window/window_def.h"

namespace reports {

// A page shown at 100 % takes as many dialog units as a 96 dpi screen shows it with the windows' font.
constexpr int kDialogUnitsPerInchX = 64;
constexpr int kDialogUnitsPerInchY = 59;

// The page's natural size on screen, in dialog units.
runtime::Rect naturalSize(runtime::report::Size sheet);
// Height over width of the page as shown (dialog units are not square).
double aspectRatio(runtime::report::Size sheet);

// Cell `index` (0-based, row by row) of a block of across x down cells filling the area, 3 units apart and
// from its edges.
runtime::Rect thumbnailCell(const runtime::Rect& area, int across, int down, int index);
// The largest rectangle of the cell's top-left corner with the page's ratio (height / width).
runtime::Rect fitted(const runtime::Rect& cell, double ratio);

// The page at `percent` of its natural size placed in the area; when it is larger than the area it is moved
// so that the point of interest (percent of its width and height) is as near the area's centre as the page
// allows.
runtime::Rect zoomed(const runtime::Rect& area, const runtime::Rect& natural, double percent, double interestX,
                     double interestY);
// The point of interest (percent of the page's size) that puts the page's part starting `offset` units in
// the middle of `room` units: the inverse of zoomed's scrolling.
double interestAt(int offset, int room, int size);

}  // namespace reports
