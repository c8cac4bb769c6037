#pragma once
// "Página 1 de 3": how many pages a report has is known only when it ends, after its first pages are written.
// A text printed with kPageCountMark in it (a page footer's "de " + mark, say) carries the mark on the page
// until resolvePageCount replaces it with the number of pages, when the report has ended and before any of
// its pages is shown or printed.

#include <string_view>

#include "runtime/report/preview_queue.h"

namespace runtime::report {

// Control characters, which no text of a record or of the program holds.
inline constexpr std::string_view kPageCountMark = "\x1b#PAGINAS#\x1b";

// Rewrites the pages of queue that show the mark with the queue's page count in its place; the others are
// left untouched. ReportError when a page cannot be read or written (pages already rewritten stay so).
void resolvePageCount(PreviewQueue& queue);

}  // namespace runtime::report
