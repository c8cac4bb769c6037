#pragma once
// A list control on screen: the rows the model says are shown, its own scroll bar and the column headings
// (with group headings above them when the columns have groups). It moves nothing by itself: keys, clicks,
// the wheel and the scroll bar become inputs, and the model answers with the rows to show.
//
// The list takes the keyboard as a whole (Tab leaves it for the next control instead of walking its cells), so
// keys typed as it opens reach the procedure's locator. A right click chooses the row under the pointer and
// then presses the right-click key (a browse's popup menu). Cells draw their text one pixel from the edges and
// never shorten it to an ellipsis, so the figures of a narrow column show whole at the designed widths.

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QWidget>
#include <functional>

#include "runtime/window/front_end.h"
#include "runtime/window/window_def.h"
#include "runtime/window/window_view.h"

namespace runtime::qt {

class DialogUnits;

class ListControl : public QWidget {
 public:
  using Send = std::function<void(Input)>;
  ListControl(const ControlDef& def, const DialogUnits& units, Send send, QWidget* parent);
  void apply(const ControlView& view);
  QTableWidget* table() const { return table_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void scrollAction(int action);

  const ControlDef& def_;
  Send send_;
  QTableWidget* table_;
  QScrollBar* bar_;
  int top_ = 1;
};

}  // namespace runtime::qt
