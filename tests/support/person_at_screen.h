#pragma once
// A person at the screen of the Qt front end: mouse clicks go to the top-level window at window coordinates,
// so Qt's own hit-testing picks the widget that gets them, and keys go to whatever widget holds the keyboard.
// Nothing is handed to a widget the test chose. Also the stepping of a script that plays the user while the
// program's frame runs its own event loop.

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "qt_front_end/list_control.h"
#include "qt_front_end/qt_front_end.h"
#include "runtime/values/text.h"
#include "runtime/window/front_end.h"

namespace testing_support {

// What the user looks for is not on the screen: the script stops at that step.
struct Missed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The program's Qt front end, and waiting until the screen shows what every procedure published.
inline runtime::qt::QtFrontEnd& qtFront() {
  auto* qt = dynamic_cast<runtime::qt::QtFrontEnd*>(runtime::frontEnd());
  if (!qt) throw Missed("no Qt front end");
  return *qt;
}

inline void settle() {
  if (!qtFront().settle()) throw Missed("the program did not settle");
}

// The window shown with that caption (UTF-8), the last opened one when several share it.
inline runtime::qt::QtWindow* shownWindow(const char* captionUtf8) {
  runtime::qt::QtWindow* shown = qtFront().window(runtime::fromUtf8(captionUtf8));
  if (!shown) throw Missed(std::string("no window \"") + captionUtf8 + "\"");
  return shown;
}

// The top-level window a widget is shown in, and the widget's point in that window's coordinates.
inline QWindow* windowOf(const QWidget* widget) {
  QWindow* window = widget->window()->windowHandle();
  if (!window) throw Missed("the widget is not on screen");
  return window;
}

inline QPoint windowPoint(const QWidget* widget, QPoint local) { return widget->mapTo(widget->window(), local); }

// What the window system finds under a point of a widget's area: the widget a click there reaches.
inline QWidget* widgetUnder(const QWidget* widget, QPoint local) {
  QWidget* top = widget->window();
  return top->childAt(windowPoint(widget, local));
}

enum class Press { Left, Double, Right };

// A click where the widget is shown (its centre unless a point is given).
inline void clickAt(const QWidget* widget, Press press = Press::Left, QPoint local = QPoint(-1, -1)) {
  if (local == QPoint(-1, -1)) local = widget->rect().center();
  QWindow* window = windowOf(widget);
  const QPoint at = windowPoint(widget, local);
  // A click on a window gives it the keyboard, as the window manager does (the offscreen screen has none).
  if (window->type() != Qt::Popup && QGuiApplication::focusWindow() != window) window->requestActivate();
  switch (press) {
    case Press::Left: QTest::mouseClick(window, Qt::LeftButton, {}, at); break;
    case Press::Right: QTest::mouseClick(window, Qt::RightButton, {}, at); break;
    case Press::Double:
      QTest::mouseClick(window, Qt::LeftButton, {}, at);
      QTest::mouseDClick(window, Qt::LeftButton, {}, at);
      break;
  }
}

// The wheel turned over a point: the widget the window system finds there gets it.
inline void wheelAt(const QWidget* widget, int notches, QPoint local = QPoint(-1, -1)) {
  if (local == QPoint(-1, -1)) local = widget->rect().center();
  QWidget* under = widgetUnder(widget, local);
  if (!under) throw Missed("nothing under the pointer");
  const QPoint global = widget->mapToGlobal(local);
  QWheelEvent wheel(QPointF(under->mapFromGlobal(global)), QPointF(global), QPoint(), QPoint(0, 120 * notches),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(under, &wheel);
}

// The window that has the keyboard: where the window system sends key presses.
inline QWindow* keyboardWindow() {
  QWindow* window = QGuiApplication::focusWindow();
  if (!window) throw Missed("no window has the keyboard");
  return window;
}

inline void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(keyboardWindow(), key, modifiers);
}

// Typed as keys (accented letters too), to whichever widget has the keyboard.
inline void typeText(const QString& text) {
  for (const QChar c : text) {
    const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Click, keyboardWindow(), key, QString(c), Qt::NoModifier);
  }
}

// Opens a menu of the menu bar and chooses an item of it, with the mouse, as the user does.
inline void chooseMenu(QMenuBar* bar, const QString& title, const QString& item = {}) {
  QAction* found = nullptr;
  for (QAction* action : bar->actions()) {
    if (action->text().trimmed() == title) found = action;
  }
  if (!found) throw Missed("no menu " + title.toStdString());
  clickAt(bar, Press::Left, bar->actionGeometry(found).center());
  if (item.isEmpty()) return;
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!popup) throw Missed("the menu " + title.toStdString() + " did not open");
  for (QAction* action : popup->actions()) {
    if (action->text().trimmed() == item) {
      clickAt(popup, Press::Left, popup->actionGeometry(action).center());
      return;
    }
  }
  throw Missed("no item " + item.toStdString() + " in " + title.toStdString());
}

// The program's frame on the screen.
inline QMainWindow* shownFrame() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* main = qobject_cast<QMainWindow*>(top);
    if (main && main->isVisible() && main->findChild<QMdiArea*>()) return main;
  }
  throw Missed("no frame on screen");
}

// The widget of a control the window shows.
inline QWidget* shownControl(runtime::qt::QtWindow* in, runtime::ControlId id) {
  QWidget* found = in->control(id);
  if (!found || !found->isVisible())
    throw Missed("control " + std::to_string(id) + " is not shown in " + in->caption());
  return found;
}

// The table of a list control the window shows.
inline QTableWidget* shownList(runtime::qt::QtWindow* in, runtime::ControlId list) {
  auto* control = dynamic_cast<runtime::qt::ListControl*>(shownControl(in, list));
  if (!control) throw Missed("control " + std::to_string(list) + " is not a list");
  return control->table();
}

// Clicks into an entry, replaces what it holds by typing, and leaves it with Tab.
inline void typeInto(runtime::qt::QtWindow* in, runtime::ControlId entry, const QString& text) {
  clickAt(shownControl(in, entry));
  pressKey(Qt::Key_A, Qt::ControlModifier);
  typeText(text);
  pressKey(Qt::Key_Tab);
  settle();
}

// Plays the user while the program runs its own loop: each step runs when the previous one is done and
// returns true once it is. A step that misses what it looks for stops the script, which then runs `stop`
// (closing the program, so the test can report the step).
class Script {
 public:
  using Step = std::function<bool()>;
  Script(std::vector<Step> steps, std::function<void()> stop) : steps_(std::move(steps)), stop_(std::move(stop)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { next(); });
    timer_.start(50);
  }
  bool finished() const { return next_ == steps_.size(); }
  const std::string& failure() const { return failure_; }

 private:
  void next() {
    if (finished() || running_) return;
    running_ = true;
    try {
      if (steps_[next_]()) ++next_;
    } catch (const Missed& missed) {
      failure_ = "step " + std::to_string(next_ + 1) + ": " + missed.what();
      std::fprintf(stderr, "%s\n", failure_.c_str());  // seen even when closing the program hangs
      next_ = steps_.size() + 1;
      timer_.stop();
      if (stop_) stop_();
    }
    running_ = false;
  }

  std::vector<Step> steps_;
  std::function<void()> stop_;
  std::size_t next_ = 0;
  bool running_ = false;
  std::string failure_;
  QTimer timer_;
};

}  // namespace testing_support
