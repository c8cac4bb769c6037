/*
 * Turns each control definition of a window into a Qt widget behind the ControlWidget interface.
 * makeControl picks the widget for the control type. apply copies a ControlView onto the widget:
 * geometry in dialog units, enabled state, tip and visibility, plus the type's own text or value.
 * The widgets send user actions back through the Send callback as Input records. Line, plain-text
 * and spin entries share EditBox, which remembers the last text the program applied, so only a
 * real change is sent as a Commit. Sheets own a tab bar, and each tab is a separate TabControl
 * added to that bar.
 */
#include "qt_front_end/control_widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>

#include "qt_front_end/dialog_units.h"
#include "qt_front_end/list_control.h"
#include "qt_front_end/page_pixmap.h"
#include "runtime/report/report_error.h"
#include "runtime/report_render/qt_text.h"
#include "runtime/window/entry_picture.h"

namespace runtime::qt {

// Shared by every Simple control, by sheets and by lists. units.rect converts the dialog-unit
// place into pixels.
void applyCommon(QWidget* widget, const ControlView& view, const DialogUnits& units) {
  widget->setGeometry(units.rect(view.place));
  widget->setEnabled(view.enabled);
  widget->setToolTip(toQt(view.tip));
  widget->setVisible(view.visible);
}

namespace {

// Builds an Input for one control; the text stays empty for focus, key, press and other non-text
// inputs.
Input inputFor(Input::Kind kind, ControlId id, std::string text = {}) {
  Input in = makeInput(kind, id);
  in.text = std::move(text);
  return in;
}

// What an entry on screen can do for the window around it: send the text the user has not left yet.
class PendingEntry {
 public:
  virtual ~PendingEntry() = default;
  virtual void commit() = 0;
};

// Text the user edits: it reports the focus and, when left with a change, the text.
template <class Base>
class EditBox : public Base, public PendingEntry {
 public:
  EditBox(ControlId id, ControlWidget::Send send, QWidget* parent) : Base(parent), id_(id), send_(std::move(send)) {}
  // Consider a user who has typed "abc" while the view still holds "ab": the differing view is
  // skipped and applied_ keeps its old value. The program's answer "ABC" matches ignoring case, so
  // it is taken and shown.
  void setApplied(const QString& text) {
    // While the user types in an entry that sends each change, a view may still show an older text: only
    // the program's answer to what is typed now (its capitals, say) replaces it.
    if (immediate_ && this->hasFocus() && text.compare(current(), Qt::CaseInsensitive) != 0) return;
    applied_ = text;
    // The widget is rewritten only when it shows something other than the applied text.
    if (current() != text) setCurrent(text);
  }
  void setImmediate(bool on) { immediate_ = on; }
  // applied_ is updated before sending, so a second commit with no new typing sends nothing. This
  // happens, for example, on focus-out right after Enter already committed.
  void commit() override {
    if (current() != applied_) {
      applied_ = current();
      send_(inputFor(Input::Kind::Commit, id_, fromQt(applied_)));
    }
  }

 protected:
  virtual QString current() const = 0;
  virtual void setCurrent(const QString& text) = 0;
  // The base handler runs first; then the window is told this control now has focus.
  void focusInEvent(QFocusEvent* event) override {
    Base::focusInEvent(event);
    send_(inputFor(Input::Kind::Focus, id_));
  }
  // Leaving the entry sends its text if it changed since the program last applied one.
  void focusOutEvent(QFocusEvent* event) override {
    Base::focusOutEvent(event);
    commit();
  }
  ControlId id_;
  ControlWidget::Send send_;
  QString applied_;
  bool immediate_ = false;
};

class LineEdit : public EditBox<QLineEdit> {
 public:
  LineEdit(ControlId id, ControlWidget::Send send, QWidget* parent, bool immediate)
      : EditBox(id, std::move(send), parent) {
    setImmediate(immediate);
    // Qt emits textEdited only for user edits, not for setText, so each keystroke commits but the
    // program's own updates do not echo back.
    if (immediate) connect(this, &QLineEdit::textEdited, this, [this] { commit(); });
  }
  void keyPressEvent(QKeyEvent* event) override {
    // The pending text is committed before the Enter key is sent, so the window sees the text
    // first. The key is not passed on to QLineEdit.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      commit();
      Input enter = inputFor(Input::Kind::Key, id_);
      enter.number = Key::Enter;
      send_(std::move(enter));
      return;
    }
    QLineEdit::keyPressEvent(event);
  }

 protected:
  QString current() const override { return text(); }
  void setCurrent(const QString& t) override {
    // The cursor keeps its place, clamped to the new length: a cursor at 5 over new text "ab"
    // lands at 2. This happens only while the entry has focus.
    const int at = cursorPosition();
    setText(t);
    if (hasFocus()) setCursorPosition(std::min(at, static_cast<int>(t.size())));
  }
};

class TextEdit : public EditBox<QPlainTextEdit> {
 public:
  using EditBox::EditBox;

 protected:
  QString current() const override { return toPlainText(); }
  void setCurrent(const QString& t) override { setPlainText(t); }
};

class SpinEdit : public EditBox<QSpinBox> {
 public:
  using EditBox::EditBox;
  // The value is not changed here. The step count is sent, and the spin box shows whatever value
  // and text the next apply brings.
  void stepBy(int steps) override {
    Input spin = inputFor(Input::Kind::Spin, id_);
    spin.number = steps;
    send_(std::move(spin));
  }

 protected:
  // The text is the one displayed in the inner line edit, including what the user typed, rather
  // than the numeric value.
  QString current() const override { return lineEdit()->text(); }
  void setCurrent(const QString& t) override { lineEdit()->setText(t); }
};

template <class W>
class Simple : public ControlWidget {
 public:
  // The widget is created with a Qt parent, which owns it; Simple only holds the pointer. The
  // DialogUnits reference must outlive the control.
  Simple(W* widget, const DialogUnits& units, std::function<void(W*, const ControlView&)> update = {})
      : widget_(widget), units_(units), update_(std::move(update)) {}
  QWidget* widget() const override { return widget_; }
  void apply(const ControlView& view) override {
    applyCommon(widget_, view, units_);
    if (update_) update_(widget_, view);
  }

 protected:
  W* widget_;
  const DialogUnits& units_;
  std::function<void(W*, const ControlView&)> update_;
};

// An image control's picture: a file, or one of the system's message-box icons.
QPixmap pixmapOf(const std::string& text) {
  // Texts that standardIconOf names as one of the four message icons become a 32×32 style icon.
  // Any other text is loaded as a file path.
  QStyle::StandardPixmap standard;
  switch (standardIconOf(text)) {
    case Icon::Hand: standard = QStyle::SP_MessageBoxCritical; break;
    case Icon::Question: standard = QStyle::SP_MessageBoxQuestion; break;
    case Icon::Exclamation: standard = QStyle::SP_MessageBoxWarning; break;
    case Icon::Information: standard = QStyle::SP_MessageBoxInformation; break;
    default: return QPixmap(toQt(text));
  }
  return QApplication::style()->standardIcon(standard).pixmap(32, 32);
}

// An image control: a picture file, a system icon, or a report page drawn at the control's size.
class ImageLabel : public QLabel {
 public:
  ImageLabel(ControlId id, const DialogUnits& units, ControlWidget::Send send, QWidget* parent)
      : QLabel(parent), id_(id), units_(units), send_(std::move(send)) {}
  void showImage(const std::string& text) {
    // Applying the same text again neither reloads the file nor redraws the page.
    if (text == text_) return;
    text_ = text;
    refresh();
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    Input click = inputFor(Input::Kind::Click, id_);
    click.number = event->button() == Qt::RightButton ? Key::MouseRight : Key::MouseLeft;
    // The click position is sent in dialog units, not pixels.
    click.x = units_.unitsX(static_cast<int>(event->position().x()));
    click.y = units_.unitsY(static_cast<int>(event->position().y()));
    send_(std::move(click));
  }
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    // Only report pages are redrawn at the new size; files and icons are stretched by scaled
    // contents.
    if (pageImageOf(text_)) refresh();
  }

 private:
  void refresh() {
    const auto page = pageImageOf(text_);
    // Pages are drawn at the label's exact size, so scaling is turned off for them.
    setScaledContents(!page);
    if (!page) {
      setPixmap(pixmapOf(text_));
      return;
    }
    try {
      // A ReportError replaces the picture with its message, word-wrapped.
      setPixmap(pagePixmap(*page, size(), units_));
    } catch (const report::ReportError& error) {
      // The page cannot be shown: the user reads why in its place.
      setWordWrap(true);
      setText(toQt(error.what()));
    }
  }

  ControlId id_;
  const DialogUnits& units_;
  ControlWidget::Send send_;
  std::string text_;
};

// A sheet: a panel with a tab bar along its top; its tabs' controls are children of the window and shown
// or hidden by the model as tabs are chosen.
class SheetControl : public ControlWidget {
 public:
  SheetControl(const ControlDef& def, const DialogUnits& units, ControlWidget::Send send, QWidget* parent)
      : units_(units) {
    // The bar sits inside a framed panel, and focus given to the panel passes to the bar.
    frame_ = new QFrame(parent);
    frame_->setFrameShape(QFrame::StyledPanel);
    bar_ = new QTabBar(frame_);
    bar_->setDrawBase(false);
    frame_->setFocusProxy(bar_);
    // Qt tab indexes start at 0 while the model counts from 1, so the first tab sends 1.
    QObject::connect(bar_, &QTabBar::currentChanged, bar_, [id = def.id, send](int index) {
      Input select = inputFor(Input::Kind::SelectTab, id);
      select.number = index + 1;
      send(std::move(select));
    });
  }
  QWidget* widget() const override { return frame_; }
  QTabBar* bar() const { return bar_; }
  void apply(const ControlView& view) override {
    applyCommon(frame_, view, units_);
    // Signals are blocked, so setting the model's tab does not send a SelectTab back. A view value
    // of 1 selects index 0.
    const QSignalBlocker block(bar_);
    bar_->setCurrentIndex(static_cast<int>(view.value) - 1);
    // The bar is resized on each apply to span the frame's current width at its preferred height.
    bar_->setGeometry(0, 0, frame_->width(), bar_->sizeHint().height());
  }

 private:
  const DialogUnits& units_;
  QFrame* frame_;
  QTabBar* bar_;
};

class TabControl : public ControlWidget {
 public:
  // A tab has no widget of its own; it edits its entry in the sheet's shared bar by index.
  TabControl(QTabBar* bar, int index) : bar_(bar), index_(index) {}
  QWidget* widget() const override { return nullptr; }
  void apply(const ControlView& view) override {
    const QSignalBlocker block(bar_);
    bar_->setTabText(index_, toQt(view.text));
    bar_->setTabEnabled(index_, view.enabled);
    bar_->setTabToolTip(index_, toQt(view.tip));
  }

 private:
  QTabBar* bar_;
  int index_;
};

// The list widget handles the whole view itself after the common geometry and state are applied.
class ListAdapter : public Simple<ListControl> {
 public:
  using Simple::Simple;
  void apply(const ControlView& view) override {
    applyCommon(widget_, view, units_);
    widget_->apply(view);
  }
};

Qt::Alignment entryAlignment(const ControlDef& def) {
  // Numeric entry pictures are right-aligned; every other picture is left-aligned.
  return EntryPicture(def.picture).numeric() ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
}

template <class Box>
void applyText(Box* box, const ControlView& view) {
  box->setApplied(toQt(view.text));
  box->setReadOnly(view.readOnly);
}

std::unique_ptr<ControlWidget> makeSheetPart(const ControlDef& def, const DialogUnits& units, ControlWidget::Send send,
                                             QWidget* parent, const std::function<ControlWidget*(ControlId)>& find) {
  // A tab needs its sheet created first. find must return a SheetControl for def.parent, otherwise
  // no tab is made. Tab order follows the order the tabs are created.
  if (def.type == ControlType::Sheet) return std::make_unique<SheetControl>(def, units, std::move(send), parent);
  auto* sheet = dynamic_cast<SheetControl*>(find(def.parent));
  if (!sheet) return nullptr;
  const int index = sheet->bar()->addTab(toQt(def.text));
  return std::make_unique<TabControl>(sheet->bar(), index);
}

}  // namespace

void commitFocusedEntry() {
  // Walks from the focused widget up through its parents, so an entry is found even when focus
  // sits on a child of it. With no focus, nothing is sent.
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
    if (auto* entry = dynamic_cast<PendingEntry*>(w)) {
      entry->commit();
      return;
    }
    // The walk stops at the top-level window, so an entry in an enclosing window is never
    // committed.
    if (w->isWindow()) return;
  }
}

std::unique_ptr<ControlWidget> makeControl(const ControlDef& def, const DialogUnits& units, ControlWidget::Send send,
                                           QWidget* parent, const std::function<ControlWidget*(ControlId)>& find) {
  const ControlId id = def.id;
  switch (def.type) {
    case ControlType::Prompt:
    case ControlType::String: {
      auto* label = new QLabel(parent);
      label->setTextFormat(Qt::PlainText);
      return std::make_unique<Simple<QLabel>>(label, units,
                                              [](QLabel* l, const ControlView& v) { l->setText(toQt(v.text)); });
    }
    case ControlType::Entry: {
      auto* edit = new LineEdit(id, std::move(send), parent, def.isImmediate);
      edit->setAlignment(entryAlignment(def));
      return std::make_unique<Simple<LineEdit>>(edit, units, applyText<LineEdit>);
    }
    case ControlType::Text:
      return std::make_unique<Simple<TextEdit>>(new TextEdit(id, std::move(send), parent), units, applyText<TextEdit>);
    case ControlType::Spin: {
      auto* spin = new SpinEdit(id, std::move(send), parent);
      // When high is not above low, the upper limit becomes 999999999; low 0 and high 0 give 0 to
      // 999999999.
      spin->setRange(static_cast<int>(def.low), static_cast<int>(def.high > def.low ? def.high : 999999999));
      return std::make_unique<Simple<SpinEdit>>(spin, units, [](SpinEdit* s, const ControlView& v) {
        const QSignalBlocker block(s);
        // The value is set before the applied text, because setValue rewrites the inner line edit.
        // The model's text is then laid over it.
        s->setValue(static_cast<int>(v.value));
        s->setApplied(toQt(v.text));
        s->setReadOnly(v.readOnly);
      });
    }
    case ControlType::Button: {
      auto* button = new QPushButton(parent);
      // clicked fires for user clicks, not for the model's setDefault or setChecked, so apply
      // sends no Press.
      QObject::connect(button, &QPushButton::clicked, button, [id, send] { send(inputFor(Input::Kind::Press, id)); });
      return std::make_unique<Simple<QPushButton>>(button, units, [](QPushButton* b, const ControlView& v) {
        b->setText(toQt(v.text));
        b->setDefault(v.isDefault);
      });
    }
    case ControlType::Check: {
      auto* box = new QCheckBox(parent);
      // The box's state after a click is set again from the view's value on the next apply.
      QObject::connect(box, &QCheckBox::clicked, box, [id, send] { send(inputFor(Input::Kind::Press, id)); });
      return std::make_unique<Simple<QCheckBox>>(box, units, [](QCheckBox* b, const ControlView& v) {
        b->setText(toQt(v.text));
        b->setChecked(v.value != 0);
      });
    }
    case ControlType::List:
      return std::make_unique<ListAdapter>(new ListControl(def, units, std::move(send), parent), units);
    case ControlType::Sheet:
    case ControlType::Tab: return makeSheetPart(def, units, std::move(send), parent, find);
    case ControlType::Group:
      return std::make_unique<Simple<QGroupBox>>(new QGroupBox(parent), units,
                                                 [](QGroupBox* g, const ControlView& v) { g->setTitle(toQt(v.text)); });
    case ControlType::Panel:
    case ControlType::Line: {
      auto* frame = new QFrame(parent);
      const bool isLine = def.type == ControlType::Line;
      return std::make_unique<Simple<QFrame>>(frame, units, [isLine](QFrame* f, const ControlView& v) {
        // The orientation follows the place's shape: 312 wide by 1 high gives a horizontal line.
        if (isLine)
          f->setFrameShape(v.place.width >= v.place.height ? QFrame::HLine : QFrame::VLine);
        else
          f->setFrameShape(QFrame::Box);
        f->setFrameShadow(QFrame::Sunken);
      });
    }
    case ControlType::Image: {
      auto* image = new ImageLabel(id, units, std::move(send), parent);
      return std::make_unique<Simple<ImageLabel>>(image, units,
                                                  [](ImageLabel* l, const ControlView& v) { l->showImage(v.text); });
    }
    case ControlType::Progress: {
      auto* bar = new QProgressBar(parent);
      // The range is fixed from the definition when the bar is created; apply changes only the
      // value.
      bar->setRange(static_cast<int>(def.low), static_cast<int>(def.high));
      return std::make_unique<Simple<QProgressBar>>(
          bar, units, [](QProgressBar* b, const ControlView& v) { b->setValue(static_cast<int>(v.value)); });
    }
    case ControlType::ScrollBar: {
      auto* bar = new QScrollBar(def.vertical ? Qt::Vertical : Qt::Horizontal, parent);
      // The offset travels in x with number ScrollDrag. Apply blocks signals, so only user moves
      // are sent.
      QObject::connect(bar, &QScrollBar::valueChanged, bar, [id, send](int offset) {
        Input scroll = inputFor(Input::Kind::Scroll, id);
        scroll.number = Event::ScrollDrag;
        scroll.x = offset;
        send(std::move(scroll));
      });
      return std::make_unique<Simple<QScrollBar>>(bar, units, [](QScrollBar* b, const ControlView& v) {
        const QSignalBlocker block(b);
        b->setRange(0, static_cast<int>(v.scrollMaximum));
        // The page step is at least 1 and the single step is a tenth of it, also at least 1: a
        // page of 25 steps by 2, a page of 5 by 1.
        b->setPageStep(std::max(1, v.scrollPage));
        b->setSingleStep(std::max(1, v.scrollPage / 10));
        b->setValue(static_cast<int>(v.value));
      });
    }
    // Other control types get no widget, and a null pointer is returned.
    default: return nullptr;
  }
}

}  // namespace runtime::qt
