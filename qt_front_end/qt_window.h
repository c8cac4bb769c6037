#pragma once
// One window of the model on screen: a main window with the description's menu bar, toolbar, status bar
// and controls (inside the frame when there is one), updated from each published view. The user's actions
// go back to the window's thread as inputs; closing it from its close box asks the model, which decides.
//
// What a person reaches is what is drawn: sheets, groups, panels and lines go below every other control (the
// outer below the inner), so a click lands on the control the user sees. Tab and Shift+Tab walk the window's
// controls in the order they were designed in and stay in the window; the control the program selects takes the
// keyboard, an entry with its text selected so that typing replaces it; the wheel over a report page scrolls
// the window's vertical scroll bar. A window larger than the frame's room (a small screen) is reached by
// scrolling the frame's work area.

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "qt_front_end/control_widgets.h"
#include "qt_front_end/dialog_units.h"
#include "runtime/window/front_end.h"

class QAction;

namespace runtime::qt {

class QtWindow : public QObject {
 public:
  // frameArea: where procedure windows go, none for a top-level window.
  QtWindow(std::shared_ptr<WindowLink> link, QMdiArea* frameArea);
  ~QtWindow() override;

  void apply();
  // Draws the whole published view again, whatever the widgets show now.
  void refresh();
  const std::shared_ptr<WindowLink>& link() const { return link_; }
  QMainWindow* main() const { return main_; }
  // What a picture of the window shows: the sub-window with its title inside the frame, or the window itself.
  QWidget* outer() const;
  QMdiArea* area() const { return area_; }  // a frame's area for procedure windows
  QWidget* control(ControlId id) const;
  // The control a widget of this window belongs to (its own widget or one inside it), 0 for none.
  ControlId controlOf(const QObject* widget) const;
  QAction* action(ControlId id) const;
  std::string caption() const;
  // Whether the user works in this window (the frame's current sub-window, or the active top-level window).
  bool isActive() const;
  void activate();
  // A point of a control (dialog units within it; control 0: the client area) on the screen.
  QPoint screenPoint(ControlId control, int x, int y) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void buildMenus(const WindowDef& def);
  void send(Input input);
  void stackContainers(const WindowDef& def);
  void placeFrame(const Rect& place, bool maximized);
  void reportFrameGeometry();
  QWidget* wheelTarget(QObject* watched) const;
  bool takesTab(const ControlDef& c) const;
  QWidget* nextInTabOrder(ControlId from, bool back) const;
  void applyPlacement(const WindowView& view);
  void reportSize();
  void focusModelControl(const WindowView& view);

  std::shared_ptr<WindowLink> link_;
  QFont font_;
  DialogUnits units_;
  QMainWindow* main_ = nullptr;
  QMdiSubWindow* sub_ = nullptr;
  QMdiArea* area_ = nullptr;
  QWidget* client_ = nullptr;
  std::map<ControlId, std::unique_ptr<ControlWidget>> controls_;
  std::map<ControlId, QAction*> actions_;
  std::vector<QLabel*> zones_;
  std::map<ControlId, std::uint64_t> appliedSerials_;
  std::map<ControlId, bool> appliedVisible_;
  std::uint64_t appliedGeneration_ = 0;
  std::uint64_t appliedFocus_ = 0;
  bool appliedMaximized_ = false;  // Qt's state as this window last set or saw it
  bool viewMaximized_ = false;     // the model's state, place and normal place last applied
  Rect viewPlace_;
  Rect normalPlace_;
  QSize reported_;  // the maximised client size last sent to the model, in dialog units
  std::vector<int> windowAlerts_;
  std::map<QObject*, ControlId> widgetIds_;
  std::map<ControlId, std::vector<int>> alerts_;
};

// For tests of the screen itself: every input a window is about to send goes through the tap first, which
// may keep it from the window's thread (true) so that clicking every control changes nothing.
using InputTap = std::function<bool(const QtWindow& window, const Input& input)>;
void setInputTap(InputTap tap);

}  // namespace runtime::qt
