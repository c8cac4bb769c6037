#pragma once
// One control of a window on screen: the widget that shows it, how a published view updates it, and the
// inputs its widget sends. Controls are placed in dialog units of the window's font.

#include <QWidget>
#include <functional>
#include <memory>

#include "runtime/window/front_end.h"
#include "runtime/window/window_def.h"
#include "runtime/window/window_view.h"

namespace runtime::qt {

class DialogUnits;

class ControlWidget {
 public:
  using Send = std::function<void(Input)>;
  virtual ~ControlWidget() = default;
  // The widget to place, or none (tabs live on their sheet's tab bar).
  virtual QWidget* widget() const = 0;
  virtual void apply(const ControlView& view) = 0;
};

// The control for a client-area description; `sheetOf` finds the widget of a tab's sheet.
std::unique_ptr<ControlWidget> makeControl(const ControlDef& def, const DialogUnits& units, ControlWidget::Send send,
                                           QWidget* parent, const std::function<ControlWidget*(ControlId)>& find);

// The entry the user is typing in, wherever it is (the keyboard's widget or the widget it stands for) sends its
// text now: every way of leaving a window or the program (menu, toolbar, close box) takes what was typed first.
void commitFocusedEntry();

// Place, visibility, state and tip that every control shares.
void applyCommon(QWidget* widget, const ControlView& view, const DialogUnits& units);

}  // namespace runtime::qt
