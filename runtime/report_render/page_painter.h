#pragma once
// Draws a report page with QPainter on any paint device. The preview at any zoom, PNG images, PDF files and
// printers all draw through here, so what is printed is what was previewed.
//
// Fonts are drawn without hinting: hinting would fit the glyphs to each device's pixels, so a text would take
// another width on screen, in an image and on paper. A text marked cut shows only the whole characters that fit
// its width as this device measures them. Texts go through PlainText (plain_text.h) where it can place them,
// which draws them where drawText would, without laying out each one.

#include <QPainter>
#include <cstdint>

#include "runtime/report/page.h"
#include "runtime/report_render/plain_text.h"

namespace runtime::report {

// Draws page with its top-left corner at the painter's origin, at pixelsPerUnit device pixels per report unit
// (dots per inch × zoom / 1000). The painter may be translated but not scaled: bar-code bars are snapped to
// whole device pixels so that narrow and wide bars keep their ratio. The sheet is not filled; the caller
// paints the paper. Raises ReportError (Spanish) for an image it cannot decode or a bar code it cannot encode.
void drawPage(QPainter& painter, const Page& page, double pixelsPerUnit);
// The same, keeping what it learns of the fonts in plain for the next pages of the same output.
void drawPage(QPainter& painter, const Page& page, double pixelsPerUnit, PlainText& plain);

// How many pages drawPage has drawn in this process, on any device: what shows that a preview draws only the
// pages it shows.
std::int64_t pagesDrawn();

}  // namespace runtime::report
