/*
 * Sends the error manager's boxes through message(); a history becomes one box whose rows are
 * joined by '|', which message() shows as line breaks.
 */
#include "runtime/window/window_message_boxes.h"

#include "runtime/window/window_runtime.h"

namespace runtime {

int WindowMessageBoxes::showMessage(const MessageBoxRequest& request) {
  return message(request.text, request.caption, request.icon, request.buttons, request.defaultButton);
}

int WindowMessageBoxes::showHistory(const HistoryWindowRequest& request) {
  std::string text;
  for (const HistoryRow& row : request.rows) {
    // The bar goes only between rows, so an empty history gives an empty text.
    if (!text.empty()) text += '|';
    text += row.text;
    if (!row.category.empty()) text += " [" + row.category + "]";
  }
  return message(text, request.caption, request.icon, request.buttons, request.defaultButton);
}

}  // namespace runtime
