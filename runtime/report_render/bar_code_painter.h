#pragma once
// Draws a Code 39 bar code as bars from the symbology's table (runtime/report/code39.h), centred in its place
// with the quiet zones left blank on each side.

#include <QPainter>
#include <QRectF>
#include <string_view>

namespace runtime::report {

// place is in the painter's current coordinates; bars are laid in device pixels, each narrow bar a whole
// number of pixels wherever the place is at least one pixel per module wide.
void drawCode39(QPainter& painter, const QRectF& place, std::string_view text);

}  // namespace runtime::report
