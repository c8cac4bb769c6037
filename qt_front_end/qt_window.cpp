#include "qt_front_end/qt_window.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

#include "qt_front_end/qt_keys.h"
#include "runtime/report_render/qt_text.h"

namespace runtime::qt {
namespace {

// Menu texts may carry blanks that padded them on other screens; here they would only widen the bar.
QString actionText(const std::string& text) { return toQt(text).trimmed(); }

}  // namespace

QtWindow::QtWindow(std::shared_ptr<WindowLink> link, QMdiArea* frameArea)
    : link_(std::move(link)), font_(fontFor(link_->def().fontDef())), units_(font_) {
  main_ = new QMainWindow;
  main_->setFont(font_);
  main_->setObjectName(QStringLiteral("window%1").arg(link_->id()));
  main_->setAttribute(Qt::WA_DeleteOnClose, false);
  // A window without an icon of its own shows none, rather than the toolkit's.
  QPixmap blank(16, 16);
  blank.fill(Qt::transparent);
  const QString icon = toQt(link_->def().iconFile());
  main_->setWindowIcon(!icon.isEmpty() && QFile::exists(icon) ? QIcon(icon) : QIcon(blank));
  build();
  if (frameArea && !link_->def().isFrame()) {
    // Only a window that opens maximised can be maximised and restored: the others keep their designed size.
    Qt::WindowFlags flags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::WindowMinimizeButtonHint;
    if (link_->def().opensMaximized()) flags |= Qt::WindowMaximizeButtonHint;
    sub_ = frameArea->addSubWindow(main_, flags);
    sub_->setWindowIcon(main_->windowIcon());
    sub_->installEventFilter(this);
    sub_->show();
  } else {
    main_->installEventFilter(this);
    main_->show();
  }
  apply();
}

QtWindow::~QtWindow() {
  if (sub_)
    delete sub_;
  else
    delete main_;
}

QWidget* QtWindow::outer() const { return sub_ ? static_cast<QWidget*>(sub_) : main_; }

bool QtWindow::isActive() const {
  if (sub_) return sub_->mdiArea() && sub_->mdiArea()->currentSubWindow() == sub_;
  return main_->isActiveWindow();
}

void QtWindow::activate() {
  if (sub_ && sub_->mdiArea()) {
    sub_->mdiArea()->setActiveSubWindow(sub_);
  } else {
    main_->raise();
    main_->activateWindow();
  }
  if (const auto view = link_->view(); view && view->interactive && client_ && client_->isEnabled()) {
    focusModelControl(*view);
  }
}

std::string QtWindow::caption() const {
  auto view = link_->view();
  return view ? view->caption : std::string();
}

namespace {
InputTap inputTap;  // used on the GUI thread only
}  // namespace

void setInputTap(InputTap tap) { inputTap = std::move(tap); }

void QtWindow::send(Input input) {
  if (inputTap && inputTap(*this, input)) return;
  link_->send(std::move(input));
}

QPoint QtWindow::screenPoint(ControlId control, int x, int y) const {
  QWidget* base = control == 0 ? client_ : this->control(control);
  if (!base) base = client_ ? client_ : main_;
  return base->mapToGlobal(QPoint(units_.x(x), units_.y(y)));
}

// A maximised window takes all the room its frame (or the screen) gives it; a normal one has the size the
// model says. Qt's own state follows the model's, and the user's maximise and restore buttons tell the model.
void QtWindow::applyPlacement(const WindowView& view) {
  if (!client_) return;
  QWidget* window = outer();
  viewMaximized_ = view.maximized;
  viewPlace_ = view.place;
  normalPlace_ = view.normalPlace;
  if (view.maximized) {
    client_->setMinimumSize(0, 0);
    client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (!window->isMaximized()) window->showMaximized();
  } else {
    const QSize size(units_.x(view.place.width), units_.y(view.place.height));
    if (window->isMaximized()) window->showNormal();
    if (client_->size() != size || client_->minimumSize() != size) {
      client_->setFixedSize(size);
      window->adjustSize();
    }
    reported_ = QSize();
  }
  appliedMaximized_ = view.maximized;
}

void QtWindow::reportSize() {
  if (!client_ || !outer()->isMaximized()) return;
  const QSize units(units_.unitsX(client_->width()), units_.unitsY(client_->height()));
  if (units == reported_) return;
  reported_ = units;
  Input input = makeInput(Input::Kind::Resize, 0, 1);
  input.x = units.width();
  input.y = units.height();
  send(std::move(input));
}

void QtWindow::build() {
  const WindowDef& def = link_->def();
  const Rect& place = def.place();
  if (def.isFrame()) {
    area_ = new QMdiArea(main_);
    // A window larger than the room left (a small screen) is reached by scrolling the frame's work area.
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    main_->setCentralWidget(area_);
    placeFrame(place, def.opensMaximized());
  } else {
    client_ = new QWidget(main_);
    client_->setFixedSize(units_.x(place.width), units_.y(place.height));
    client_->installEventFilter(this);
    normalPlace_ = viewPlace_ = place;
    main_->setCentralWidget(client_);
  }
  buildMenus(def);
  if (!def.statusZones().empty()) {
    for (int width : def.statusZones()) {
      auto* zone = new QLabel(main_->statusBar());
      zone->setMinimumWidth(units_.x(width));
      main_->statusBar()->addWidget(zone);
      zones_.push_back(zone);
    }
  }
  const auto find = [this](ControlId id) -> ControlWidget* {
    const auto at = controls_.find(id);
    return at == controls_.end() ? nullptr : at->second.get();
  };
  QWidget* previousPrompt = nullptr;
  for (const ControlDef& c : def.controls()) {
    if (c.area != Area::Client || !client_) continue;
    auto control = makeControl(
        c, units_, [this](Input in) { send(std::move(in)); }, client_, find);
    if (!control) continue;
    if (QWidget* w = control->widget()) {
      w->setObjectName(QStringLiteral("ctl%1").arg(c.id));
      w->installEventFilter(this);
      widgetIds_[w] = c.id;
      for (QWidget* inner : w->findChildren<QWidget*>()) {
        inner->installEventFilter(this);
        widgetIds_[inner] = c.id;
      }
      if (auto* prompt = qobject_cast<QLabel*>(previousPrompt); prompt && w->focusPolicy() != Qt::NoFocus) {
        prompt->setBuddy(w);
      }
      previousPrompt = c.type == ControlType::Prompt ? w : nullptr;
    }
    controls_[c.id] = std::move(control);
  }
  stackContainers(def);
}

// Sheets, groups, panels and lines only frame other controls, which are their siblings here: they go below
// every control, the outer ones below the inner ones, so a click lands on the control the user sees.
void QtWindow::stackContainers(const WindowDef& def) {
  const auto& all = def.controls();
  for (auto c = all.rbegin(); c != all.rend(); ++c) {
    switch (c->type) {
      case ControlType::Sheet:
      case ControlType::Group:
      case ControlType::Panel:
      case ControlType::Line:
        if (QWidget* w = control(c->id)) w->lower();
        break;
      default: break;
    }
  }
}

// The frame goes where the model says (the place it was left at, from the settings), kept on the screen.
void QtWindow::placeFrame(const Rect& place, bool maximized) {
  QRect wanted(units_.x(place.x), units_.y(place.y), place.width > 0 ? units_.x(place.width) : 800,
               place.height > 0 ? units_.y(place.height) : 600);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect room = screen->availableGeometry();
    wanted.setSize(wanted.size().boundedTo(room.size()));
    wanted.moveLeft(std::clamp(wanted.left(), room.left(), room.right() - wanted.width() + 1));
    wanted.moveTop(std::clamp(wanted.top(), room.top(), room.bottom() - wanted.height() + 1));
  }
  main_->resize(wanted.size());
  main_->move(wanted.topLeft());
  if (maximized) main_->setWindowState(main_->windowState() | Qt::WindowMaximized);
  appliedMaximized_ = maximized;
}

// The user moved, sized, maximised or restored the frame: the model keeps its place for the next start.
void QtWindow::reportFrameGeometry() {
  const bool maximized = main_->isMaximized();
  if (!maximized) {
    Input move = makeInput(Input::Kind::Move);
    move.x = units_.unitsX(main_->x());
    move.y = units_.unitsY(main_->y());
    send(std::move(move));
  }
  Input size = makeInput(Input::Kind::Resize, 0, maximized ? 1 : 0);
  size.x = units_.unitsX(main_->width());
  size.y = units_.unitsY(main_->height());
  send(std::move(size));
}

bool QtWindow::takesTab(const ControlDef& c) const {
  switch (c.type) {
    case ControlType::Entry:
    case ControlType::Button:
    case ControlType::Check:
    case ControlType::Text:
    case ControlType::List:
    case ControlType::Spin:
    case ControlType::Sheet: break;
    default: return false;
  }
  QWidget* w = control(c.id);
  return w && client_ && w->isVisibleTo(client_) && w->isEnabled();
}

// Tab and Shift+Tab walk the window's controls in the order they were designed in, and stay in the window
// (inside the frame Qt's own chain would go on into other windows).
QWidget* QtWindow::nextInTabOrder(ControlId from, bool back) const {
  std::vector<const ControlDef*> order;
  for (const ControlDef& c : link_->def().controls()) {
    if (c.area == Area::Client && takesTab(c)) order.push_back(&c);
  }
  if (order.empty()) return nullptr;
  const auto at = std::find_if(order.begin(), order.end(), [from](const ControlDef* c) { return c->id == from; });
  const auto count = static_cast<std::ptrdiff_t>(order.size());
  std::ptrdiff_t index = at == order.end() ? (back ? 0 : -1) : at - order.begin();
  index = ((index + (back ? -1 : 1)) % count + count) % count;
  return control(order[static_cast<std::size_t>(index)]->id);
}

ControlId QtWindow::controlOf(const QObject* widget) const {
  const auto at = widgetIds_.find(const_cast<QObject*>(widget));
  return at == widgetIds_.end() ? 0 : at->second;
}

// The wheel over a picture (a report page) scrolls what it shows: the window's vertical scroll bar takes it.
QWidget* QtWindow::wheelTarget(QObject* watched) const {
  const auto id = widgetIds_.find(watched);
  if (id == widgetIds_.end()) return nullptr;
  const auto& all = link_->def().controls();
  const auto of = [&all](ControlId c) {
    return std::find_if(all.begin(), all.end(), [c](const ControlDef& d) { return d.id == c; });
  };
  if (const auto over = of(id->second); over == all.end() || over->type != ControlType::Image) return nullptr;
  for (const ControlDef& c : all) {
    if (c.type != ControlType::ScrollBar || !c.vertical) continue;
    QWidget* bar = control(c.id);
    if (bar && bar->isVisible() && bar->isEnabled()) return bar;
  }
  return nullptr;
}

void QtWindow::buildMenus(const WindowDef& def) {
  std::map<ControlId, QMenu*> menus;
  QToolBar* toolbar = nullptr;
  for (const ControlDef& c : def.controls()) {
    if (c.area == Area::Client) continue;
    const QString text = actionText(c.text);
    if (c.area == Area::Toolbar) {
      if (!toolbar) {
        toolbar = main_->addToolBar(QString());
        toolbar->setMovable(false);
      }
      QAction* action = toolbar->addAction(text);
      action->setToolTip(toQt(c.tip));
      connect(action, &QAction::triggered, this, [this, id = c.id] {
        commitFocusedEntry();
        send(makeInput(Input::Kind::Press, id));
      });
      actions_[c.id] = action;
      continue;
    }
    QMenu* parentMenu = c.parent != 0 && menus.count(c.parent) ? menus[c.parent] : nullptr;
    if (c.type == ControlType::Menu) {
      QMenu* menu = parentMenu ? parentMenu->addMenu(text) : main_->menuBar()->addMenu(text);
      menus[c.id] = menu;
      actions_[c.id] = menu->menuAction();
      continue;
    }
    if (c.type == ControlType::Separator) {
      if (parentMenu) parentMenu->addSeparator();
      continue;
    }
    QAction* action = parentMenu ? parentMenu->addAction(text) : main_->menuBar()->addAction(text);
    action->setStatusTip(toQt(c.status));
    connect(action, &QAction::triggered, this, [this, id = c.id] {
      commitFocusedEntry();
      send(makeInput(Input::Kind::Press, id));
    });
    actions_[c.id] = action;
  }
}

QWidget* QtWindow::control(ControlId id) const {
  const auto at = controls_.find(id);
  return at == controls_.end() ? nullptr : at->second->widget();
}

QAction* QtWindow::action(ControlId id) const {
  const auto at = actions_.find(id);
  return at == actions_.end() ? nullptr : at->second;
}

void QtWindow::refresh() {
  appliedGeneration_ = ~std::uint64_t{0};  // no view has it: everything is drawn again
  apply();
}

void QtWindow::apply() {
  auto view = link_->view();
  if (!view) return;
  const bool everything = view->generation != appliedGeneration_;
  appliedGeneration_ = view->generation;
  const QString caption = toQt(view->caption);
  main_->setWindowTitle(caption);
  if (sub_) sub_->setWindowTitle(caption);
  windowAlerts_ = view->alerts;
  for (std::size_t i = 0; i < zones_.size(); ++i)
    zones_[i]->setText(i < view->status.size() ? toQt(view->status[i]) : QString());
  main_->setCursor(view->cursor == Cursor::Wait ? Qt::WaitCursor : Qt::ArrowCursor);
  if (QWidget* outer = sub_ ? static_cast<QWidget*>(sub_) : main_; outer->isVisible() != view->shown) {
    outer->setVisible(view->shown);
  }
  // Disabling the controls under a window of the same thread took the keyboard from them; it comes back to
  // the focused control with the window, when the user works in it.
  const bool regained = view->interactive && client_ && !client_->isEnabled() && isActive();
  if (client_) client_->setEnabled(view->interactive);
  main_->menuBar()->setEnabled(view->interactive);
  if (everything || view->maximized != viewMaximized_ || view->place != viewPlace_ ||
      view->normalPlace != normalPlace_) {
    applyPlacement(*view);
  }
  for (const ControlView& c : view->controls) {
    if (!everything && appliedSerials_[c.id] == c.serial && appliedVisible_[c.id] == c.visible) continue;
    appliedSerials_[c.id] = c.serial;
    appliedVisible_[c.id] = c.visible;
    alerts_[c.id] = c.alerts;
    if (const auto at = controls_.find(c.id); at != controls_.end()) at->second->apply(c);
    if (QAction* act = action(c.id)) {
      act->setText(actionText(c.text));
      act->setToolTip(toQt(c.tip));
      act->setEnabled(c.enabled);
      act->setVisible(c.visible);
      // A menu item's value is its tick (the preview's zoom menu ticks the zoom in use).
      if (c.type == ControlType::MenuItem) {
        act->setCheckable(c.value != 0 || act->isCheckable());
        act->setChecked(c.value != 0);
      }
    }
  }
  if ((everything || regained || view->focusSerial != appliedFocus_) && view->interactive) {
    appliedFocus_ = view->focusSerial;
    focusModelControl(*view);
  }
}

// The control the program chose takes the keyboard; an entry's text is selected, so that typing replaces it
// (after a refused value or a validation message the user types the value again).
void QtWindow::focusModelControl(const WindowView& view) {
  QWidget* focused = control(view.focus);
  if (!focused) return;
  focused->setFocus(Qt::OtherFocusReason);
  QWidget* keyboard = focused->focusProxy() ? focused->focusProxy() : focused;
  if (auto* edit = qobject_cast<QLineEdit*>(keyboard))
    edit->selectAll();
  else if (auto* spin = qobject_cast<QAbstractSpinBox*>(keyboard))
    spin->selectAll();
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close && (watched == sub_ || watched == main_)) {
    event->ignore();
    commitFocusedEntry();
    send(makeInput(Input::Kind::Close));
    return true;
  }
  if (event->type() == QEvent::Wheel) {
    if (QWidget* bar = wheelTarget(watched)) {
      QCoreApplication::sendEvent(bar, event);
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
  if (event->type() == QEvent::FocusIn) {
    // The model follows the keyboard to lists, buttons and tabs too, not only to entries.
    if (const auto id = widgetIds_.find(watched); id != widgetIds_.end())
      send(makeInput(Input::Kind::Focus, id->second));
    return QObject::eventFilter(watched, event);
  }
  if (area_ && watched == main_ &&
      (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
       event->type() == QEvent::WindowStateChange)) {
    reportFrameGeometry();
    return QObject::eventFilter(watched, event);
  }
  if (watched == client_ && event->type() == QEvent::Resize) {
    reportSize();
    return QObject::eventFilter(watched, event);
  }
  if (watched == outer() && event->type() == QEvent::WindowStateChange) {
    const bool maximized = outer()->isMaximized();
    if (maximized && !appliedMaximized_) {
      // The user maximised it: the client grows with the window and its size goes to the model.
      client_->setMinimumSize(0, 0);
      client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      appliedMaximized_ = true;
      reportSize();
    } else if (!maximized && appliedMaximized_ && client_) {
      // The user restored it: back to the place the model keeps.
      appliedMaximized_ = false;
      reported_ = QSize();
      client_->setFixedSize(units_.x(normalPlace_.width), units_.y(normalPlace_.height));
      Input input = makeInput(Input::Kind::Resize, 0, 0);
      input.x = normalPlace_.width;
      input.y = normalPlace_.height;
      send(std::move(input));
    }
    return QObject::eventFilter(watched, event);
  }
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
      !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && widgetIds_.count(watched)) {
    const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    if (QWidget* next = nextInTabOrder(widgetIds_.at(watched), back))
      next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
  }
  const int code = keyCodeOf(*key);
  const auto id = widgetIds_.find(watched);
  const ControlId control = id == widgetIds_.end() ? 0 : id->second;
  const auto& own = alerts_[control];
  const bool alerted = std::find(own.begin(), own.end(), code) != own.end() ||
                       std::find(windowAlerts_.begin(), windowAlerts_.end(), code) != windowAlerts_.end();
  if (code == 0 || !(alerted || code == Key::Escape)) return QObject::eventFilter(watched, event);
  commitFocusedEntry();
  Input input = makeInput(Input::Kind::Key, control, code);
  input.character = keyCharOf(*key);
  send(std::move(input));
  return true;
}

}  // namespace runtime::qt
