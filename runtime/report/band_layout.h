#pragma once
// Lays a band on a page: each control becomes a page item at the band's origin, with bound values read and
// formatted at this moment. Raises ValueError when a picture cannot show its value and ReportError when a bar
// code cannot be printed; nothing is laid then.

#include <vector>

#include "runtime/report/page.h"
#include "runtime/report/report_def.h"

namespace runtime::report {

std::vector<PageItem> layBand(const Band& band, Point origin);

// Moves laid items by offset.
void moveItems(std::vector<PageItem>& items, Point offset);

}  // namespace runtime::report
