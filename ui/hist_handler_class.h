#pragma once
// HistHandlerClass: the list of the message window, fed with the error history: one row per recorded error,
// its message in the first column and its category in the second.

#include <vector>

#include "runtime/process/message_box.h"
#include "runtime/window/list_source.h"
#include "ui/window_component.h"

namespace ui {

class HistHandlerClass : public WindowComponent {
 public:
  // What the list control shows: rows served on request from History.
  runtime::ListSource source() const;

  std::vector<runtime::HistoryRow> History;
};

}  // namespace ui
