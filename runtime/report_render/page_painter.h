#pragma once
// Draws a report page with QPainter on any paint device. The preview at any zoom, PNG images, PDF files and
// printers all draw through here, so what is printed is what was previewed.
//
// Fonts are drawn without hinting: hinting would fit the glyphs to each device's pixels, so a text would take
// another width on screen, in an image and on paper. A text marked cut shows only the whole characters that fit
// its width as this device measures them.

#include <QPainter>

#include "runtime/report/page.h"

namespace runtime::report {

// Draws page with its top-left corner at the painter's origin, at pixelsPerUnit device pixels per report unit
// (dots per inch × zoom / 1000). The painter may be translated but not scaled: bar-code bars are snapped to
// whole device pixels so that narrow and wide bars keep their ratio. The sheet is not filled; the caller
// paints the paper. Raises ReportError (Spanish) for an image it cannot decode or a bar code it cannot encode.
void drawPage(QPainter& painter, const Page& page, double pixelsPerUnit);

}  // namespace runtime::report
