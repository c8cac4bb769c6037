#pragma once
// The picture of an image control that shows a report page (the print preview): the page file drawn by the
// report renderer at the control's size, or the grey frame of a page left out, marked when current.

#include <QPixmap>
#include <QSize>

#include "qt_front_end/dialog_units.h"
#include "runtime/window/window_def.h"

namespace runtime::qt {

// The picture for a control of `size` pixels. Raises report::ReportError (Spanish) when the page file cannot
// be read or drawn.
QPixmap pagePixmap(const PageImage& page, QSize size, const DialogUnits& units);

}  // namespace runtime::qt
