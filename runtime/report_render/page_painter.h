#pragma once
// Draws a report page with QPainter on any paint device. The preview at any zoom, PNG images, PDF files and
// printers all draw through here, so what is printed is what was previewed.

#include <QPainter>

#include "runtime/report/page.h"

namespace runtime::report {

// Draws page with its top-left corner at the painter's origin, at pixelsPerUnit device pixels per report unit
// (dots per inch × zoom / 1000). The painter may be translated but not scaled: bar-code bars are snapped to
// whole device pixels so that narrow and wide bars keep their ratio. The sheet is not filled; the caller
// paints the paper. Raises ReportError (Spanish) for an image it cannot decode or a bar code it cannot encode.
void drawPage(QPainter& painter, const Page& page, double pixelsPerUnit);

}  // namespace runtime::report
