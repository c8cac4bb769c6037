/*
 * Fills in the page count after a report ends. Each queued page flagged as showing the mark is
 * read, the mark is replaced in its text runs, and the page is written back through the queue's
 * replace.
 */
#include "runtime/report/page_count.h"

#include <string>
#include <variant>

namespace runtime::report {
namespace {

bool replaceMarks(std::string& text, std::string_view count) {
  bool replaced = false;
  for (std::size_t at = text.find(kPageCountMark); at != std::string::npos;
       at = text.find(kPageCountMark, at + count.size())) {
    text.replace(at, kPageCountMark.size(), count);
    replaced = true;
  }
  return replaced;
}

}  // namespace

void resolvePageCount(PreviewQueue& queue) {
  const std::string count = std::to_string(queue.size());
  for (std::size_t number = 1; number <= queue.size(); ++number) {
    if (!queue.showsPageCount(number)) continue;  // nothing to fill in: not read again
    Page page = queue.page(number);
    bool changed = false;
    for (PageItem& item : page.items) {
      // replaceMarks comes first, so the || never skips it on later items.
      if (auto* text = std::get_if<TextRun>(&item)) changed = replaceMarks(text->text, count) || changed;
    }
    if (changed) queue.replace(number, page);
  }
}

}  // namespace runtime::report
