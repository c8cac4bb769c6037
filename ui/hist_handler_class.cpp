#include "ui/hist_handler_class.h"

namespace ui {

// Builds the list control's source from three callbacks: the row count, the cell value and a third
// that always returns 0.
runtime::ListSource HistHandlerClass::source() const {
  // The callbacks capture this and read History on each call, so the source must not outlive the
  // handler. Rows added later show without rebuilding it.
  return runtime::ListSource{[this] { return History.size(); },
                             [this](std::size_t row, std::size_t column) -> runtime::ControlValue {
                               // Rows are numbered from 1, so row 1 reads History[0]. A row
                               // outside 1..size, or row 0, shows an empty cell instead of reading
                               // out of range.
                               if (row < 1 || row > History.size()) return std::string();
                               const runtime::HistoryRow& entry = History[row - 1];
                               // Column 0 is the message text; any other column number gets the
                               // category.
                               return column == 0 ? entry.text : entry.category;
                             },
                             [] { return std::uint64_t{0}; }};
}

}  // namespace ui
