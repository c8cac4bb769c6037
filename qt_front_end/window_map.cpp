/*
 * Writes a tab-separated map of what the user can click on screen to a file, rewriting it after
 * on-screen changes. WindowMap watches every widget event of the application through an event
 * filter. Any show, hide, move, resize, focus, title, enabled, key-release or stacking change
 * starts a 25 ms single-shot timer unless it is already running, so a burst of changes gives one
 * writing. When the timer fires, write() walks the visible top-level widgets (open menus, dialogs,
 * named main windows and the sub-windows of each MDI area) and hands each to a Writer, which
 * collects the lines after a serial line. The result goes through QSaveFile, so the file is
 * replaced whole on commit.
 */
#include "qt_front_end/window_map.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>

#include "qt_front_end/list_control.h"

namespace runtime::qt {
namespace {

// refreshWindowMap finds the map among the owner's direct children by this name, so the
// constructor's setObjectName must use the same value.
const QString kMapName = QStringLiteral("varnobcWindowMap");

// Fields are split by tabs and records by newlines, so a tab or line break inside a text would
// break its record; each becomes a blank, e.g. "Total\t12" is written as "Total 12".
QString field(QString text) {
  text.replace(QChar('\t'), QChar(' ')).replace(QChar('\n'), QChar(' ')).replace(QChar('\r'), QChar(' '));
  return text;
}

// Only the top-left corner is mapped to screen coordinates and the size is kept, giving the
// global-pixel rectangle the file uses.
QRect global(const QWidget* widget, const QRect& local) {
  return QRect(widget->mapToGlobal(local.topLeft()), local.size());
}

QRect global(const QWidget* widget) { return global(widget, widget->rect()); }

// Focus on a descendant also counts, so a composite control such as a spin box, whose inner line
// edit holds the focus, is reported as focused.
bool hasFocus(const QWidget* widget) {
  const QWidget* focused = QApplication::focusWidget();
  return focused && (focused == widget || widget->isAncestorOf(focused));
}

// Whether a click at the widget's centre would reach something else (a widget lying over it, another window).
bool covered(const QWidget* widget, const QRect& rect) {
  // A null result (nothing of this application at that point) counts as covered too.
  const QWidget* at = QApplication::widgetAt(rect.center());
  return !at || (at != widget && !widget->isAncestorOf(at));
}

// The program window a widget belongs to: its nearest main window named by the front end.
const QMainWindow* programWindowOf(const QWidget* widget) {
  // The search starts at the parent, so a main window is never its own program window; main
  // windows whose names lack the prefix are passed over and the walk goes on upward, so controls
  // nested in groups or sheets still reach their window.
  for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
    if (const auto* main = qobject_cast<const QMainWindow*>(up)) {
      if (main->objectName().startsWith(QStringLiteral("window"))) return main;
    }
  }
  return nullptr;
}

// Other widget types, such as a list, give an empty text; lists get their rows as separate lines
// instead.
QString controlText(const QWidget* widget) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) return spin->text();
  if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget)) return text->toPlainText();
  if (const auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
  return {};
}

// Collects the records in call order; the first is always the serial line, and text() ends the
// file with a newline.
class Writer {
 public:
  // The default QRect has x, y, width and height 0, so the serial line reads "serial - - N 0 0 0 0
  // -".
  explicit Writer(quint64 serial) { add(QStringLiteral("serial"), "-", "-", QString::number(serial), {}, {}); }
  QByteArray text() const { return lines_.join(QChar('\n')).toUtf8() + '\n'; }

  // Only the window and text pass through field(); the id is written as given, and an empty state
  // list becomes "-".
  void add(const QString& kind, const QString& window, const QString& id, const QString& text, const QRect& rect,
           const QStringList& state) {
    lines_ << QStringList{kind,
                          field(window),
                          id,
                          field(text),
                          QString::number(rect.x()),
                          QString::number(rect.y()),
                          QString::number(rect.width()),
                          QString::number(rect.height()),
                          state.isEmpty() ? QStringLiteral("-") : state.join(QChar(','))}
                  .join(QChar('\t'));
  }

  void menu(const QMenu* menu) {
    const QString title = menu->title().isEmpty() ? QStringLiteral("-") : menu->title();
    for (QAction* action : menu->actions()) {
      if (action->isSeparator() || !action->isVisible()) continue;
      // The rectangle is relative to the menu and is mapped to global coordinates below; an action
      // with no area on the menu cannot be clicked and is left out.
      const QRect rect = menu->actionGeometry(action);
      if (rect.isEmpty()) continue;
      QStringList state;
      if (!action->isEnabled()) state << QStringLiteral("disabled");
      if (action->isChecked()) state << QStringLiteral("checked");
      if (menu->activeAction() == action) state << QStringLiteral("focus");
      add(QStringLiteral("item"), title, "-", action->text(), global(menu, rect), state);
    }
  }

  void dialog(const QDialog* dialog) {
    const QString caption = dialog->windowTitle();
    // A message box line carries its message; any other dialog repeats its caption as the text.
    if (const auto* box = qobject_cast<const QMessageBox*>(dialog)) {
      add(QStringLiteral("box"), caption, "-", box->text(), global(box), {});
    } else {
      add(QStringLiteral("dialog"), caption, "-", caption, global(dialog), {});
    }
    // findChildren searches all descendants, so buttons nested inside inner widgets are listed
    // too; hidden ones are skipped.
    for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
      if (!button->isVisible()) continue;
      QStringList state;
      if (!button->isEnabled()) state << QStringLiteral("disabled");
      if (button->isDefault()) state << QStringLiteral("default");
      if (hasFocus(button)) state << QStringLiteral("focus");
      add(QStringLiteral("button"), caption, "-", button->text(), global(button), state);
    }
    for (const QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
      if (!edit->isVisible()) continue;
      QStringList state;
      if (hasFocus(edit)) state << QStringLiteral("focus");
      if (!edit->isEnabled()) state << QStringLiteral("disabled");
      add(QStringLiteral("entry"), caption, edit->objectName().isEmpty() ? QStringLiteral("-") : edit->objectName(),
          edit->text(), global(edit), state);
    }
  }

  void programWindow(const QMainWindow* main) {
    const QString caption = main->windowTitle();
    // Inside the frame, the main window's parent is the sub-window that draws the title bar, so
    // the outer rectangle and the active state come from it. Here active means the area's current
    // sub-window.
    const auto* sub = qobject_cast<const QMdiSubWindow*>(main->parentWidget());
    const QWidget* outer = sub ? static_cast<const QWidget*>(sub) : main;
    const bool active = sub ? sub->mdiArea() && sub->mdiArea()->currentSubWindow() == sub : main->isActiveWindow();
    add(QStringLiteral("window"), caption, "-", caption, global(outer),
        active ? QStringList{QStringLiteral("active")} : QStringList{});

    // If the menu widget is not a QMenuBar, no menu lines are written; a disabled bar marks every
    // entry disabled.
    if (const auto* bar = qobject_cast<const QMenuBar*>(main->menuWidget()); bar && bar->isVisible()) {
      for (QAction* action : bar->actions()) {
        if (action->isSeparator() || !action->isVisible()) continue;
        const QRect rect = bar->actionGeometry(action);
        if (rect.isEmpty()) continue;
        QStringList state;
        if (!action->isEnabled() || !bar->isEnabled()) state << QStringLiteral("disabled");
        add(QStringLiteral("menu"), caption, "-", action->text(), global(bar, rect), state);
      }
    }
    // Only direct children are taken, so toolbars of procedure windows nested in the frame's area
    // are not counted as the frame's.
    for (const QToolBar* toolbar : main->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (!toolbar->isVisible()) continue;
      for (QAction* action : toolbar->actions()) {
        const QWidget* button = toolbar->widgetForAction(action);
        if (!button || !button->isVisible()) continue;
        QStringList state;
        if (!action->isEnabled()) state << QStringLiteral("disabled");
        add(QStringLiteral("tool"), caption, "-", action->text(), global(button), state);
      }
    }

    // This search is recursive and also reaches procedure windows inside the frame; the
    // programWindowOf test keeps only controls whose nearest named main window is this one.
    for (const QWidget* widget : main->findChildren<QWidget*>()) {
      const QString name = widget->objectName();
      if (!name.startsWith(QStringLiteral("ctl")) || !widget->isVisible() || programWindowOf(widget) != main) continue;
      bool numbered = false;
      // For example, "ctl42" gives id 42, while "ctlBar" fails the number check and is skipped.
      const int id = name.mid(3).toInt(&numbered);
      if (!numbered) continue;
      const QRect rect = global(widget);
      QStringList state;
      if (hasFocus(widget)) state << QStringLiteral("focus");
      if (!widget->isEnabled()) state << QStringLiteral("disabled");
      if (covered(widget, rect)) state << QStringLiteral("covered");
      if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && button->isChecked()) {
        state << QStringLiteral("checked");
      }
      add(QStringLiteral("control"), caption, QString::number(id), controlText(widget), rect, state);
      if (const auto* list = dynamic_cast<const ListControl*>(widget)) rows(caption, id, list->table());
      // A sheet is recognized by a direct QTabBar child; each tab is recorded under the sheet's
      // id, and the current tab is marked "checked".
      if (const auto* tabs = widget->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        for (int i = 0; i < tabs->count(); ++i) {
          QStringList tabState;
          if (i == tabs->currentIndex()) tabState << QStringLiteral("checked");
          if (!tabs->isTabEnabled(i)) tabState << QStringLiteral("disabled");
          add(QStringLiteral("tab"), caption, QString::number(id), tabs->tabText(i), global(tabs, tabs->tabRect(i)),
              tabState);
        }
      }
    }
  }

 private:
  // A row's rectangle is the union of its cells in visible columns, clipped to the viewport. The
  // cells' texts are joined, e.g. "12" and "Ana" give "12 | Ana".
  void rows(const QString& caption, int id, const QTableWidget* table) {
    const QWidget* viewport = table->viewport();
    for (int r = 0; r < table->rowCount(); ++r) {
      QStringList cells;
      QRect rect;
      for (int c = 0; c < table->columnCount(); ++c) {
        if (table->isColumnHidden(c) || table->columnWidth(c) == 0) continue;
        // visualRect is in viewport coordinates, which is why the clip and the global mapping both
        // use the viewport.
        rect |= table->visualRect(table->model()->index(r, c));
        if (const QTableWidgetItem* item = table->item(r, c)) cells << item->text().trimmed();
      }
      rect &= viewport->rect();
      // A row scrolled out of view has an empty clipped rectangle and is skipped, as is a row
      // whose visible cells are all empty.
      if (cells.join(QString()).isEmpty() || rect.isEmpty()) continue;
      QStringList state;
      if (table->selectionModel() && table->selectionModel()->isRowSelected(r, QModelIndex())) {
        state << QStringLiteral("checked");
      }
      add(QStringLiteral("row"), caption, QString::number(id), cells.join(QStringLiteral(" | ")),
          global(viewport, rect), state);
    }
  }

  QStringList lines_;
};

class WindowMap : public QObject {
 public:
  // Naming comes first so refreshWindowMap can find the map. The final refresh makes the first
  // file appear shortly after start even if no widget event follows.
  WindowMap(QString file, QObject* owner) : QObject(owner), file_(std::move(file)) {
    setObjectName(kMapName);
    timer_.setSingleShot(true);
    timer_.setInterval(25);
    connect(&timer_, &QTimer::timeout, this, [this] { write(); });
    qApp->installEventFilter(this);
    refresh();
  }

  // Several changes in a row make one writing, at most a few hundredths of a second after the first.
  void refresh() {
    if (!timer_.isActive()) timer_.start();
  }

 protected:
  // Always returns false, so every event still reaches its target; the map only watches. Key
  // releases are included because typing changes what entries show.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::FocusIn:
      case QEvent::WindowActivate:
      case QEvent::WindowTitleChange:
      case QEvent::EnabledChange:
      case QEvent::KeyRelease:
      case QEvent::ZOrderChange: refresh(); break;
      default: break;
    }
    return false;
  }

 private:
  void write() {
    // The serial is incremented before writing, so the first file says 1; a failed open still uses
    // up a number.
    Writer writer(++serial_);
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!top->isVisible()) continue;
      if (const auto* menu = qobject_cast<const QMenu*>(top)) {
        writer.menu(menu);
        continue;
      }
      if (const auto* dialog = qobject_cast<const QDialog*>(top)) {
        writer.dialog(dialog);
        continue;
      }
      // There is no continue after this call, so the MDI search below also runs for this window,
      // and for any other top-level widget.
      if (const auto* main = qobject_cast<const QMainWindow*>(top);
          main && main->objectName().startsWith(QStringLiteral("window"))) {
        writer.programWindow(main);
      }
      // Procedure windows inside the frame, in the frame's order of sub-windows.
      for (const QMdiArea* area : top->findChildren<QMdiArea*>()) {
        // StackingOrder lists the bottom-most sub-window first and the topmost last.
        for (const QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder)) {
          const auto* main = qobject_cast<const QMainWindow*>(sub->widget());
          if (sub->isVisible() && main && main->objectName().startsWith(QStringLiteral("window"))) {
            writer.programWindow(main);
          }
        }
      }
    }
    QSaveFile out(file_);
    // If the file cannot be opened, this writing is dropped; the next change triggers another
    // attempt.
    if (!out.open(QIODevice::WriteOnly)) return;
    out.write(writer.text());
    out.commit();
  }

  QString file_;
  QTimer timer_;
  quint64 serial_ = 0;
};

}  // namespace

// Does nothing when the variable is unset or empty, or when there is no owner. The map is created
// as the owner's QObject child, so the owner deletes it.
void startWindowMap(QObject* owner) {
  const QByteArray file = qgetenv("VARNOBC_WINDOW_MAP");
  if (file.isEmpty() || !owner) return;
  new WindowMap(QString::fromLocal8Bit(file), owner);
}

void refreshWindowMap(QObject* owner) {
  if (!owner) return;
  // Only a direct child with the map's name is used; dynamic_cast yields null for any other object
  // with that name, and with no map nothing happens.
  if (auto* map = dynamic_cast<WindowMap*>(owner->findChild<QObject*>(kMapName, Qt::FindDirectChildrenOnly))) {
    map->refresh();
  }
}

}  // namespace runtime::qt
