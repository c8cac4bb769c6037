/*
 * Shows a list from the rows each published view carries, and sends the user's keys, clicks, wheel
 * turns and scroll-bar actions as inputs through send_. The constructor builds a table beside its
 * own scroll bar, a header that can draw group headings, and a delegate that paints cells
 * unshortened. apply replaces rows, selection and thumb and keeps top_, the model row of the first
 * shown row, which each click adds to the table's row index.
 */
#include "qt_front_end/list_control.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include "qt_front_end/dialog_units.h"
#include "qt_front_end/qt_keys.h"
#include "runtime/report_render/qt_text.h"

namespace runtime::qt {
namespace {

// Zero-width columns are left out; table column i is the i-th pointer here, and apply puts a row's
// cell c into column c.
std::vector<const ColumnDef*> shownColumns(const ControlDef& def) {
  std::vector<const ColumnDef*> out;
  for (const auto& c : def.columns) {
    if (c.width > 0) out.push_back(&c);
  }
  return out;
}

// Decimal aligns right like Right; any other value aligns left.
Qt::Alignment alignmentOf(Align align) {
  switch (align) {
    case Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right:
    case Align::Decimal: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// Column headings in two lines when columns carry group headings: the group's text spans its columns.
class GroupedHeader : public QHeaderView {
 public:
  GroupedHeader(std::vector<const ColumnDef*> columns, int lineHeight, QWidget* parent)
      : QHeaderView(Qt::Horizontal, parent), columns_(std::move(columns)), lineHeight_(lineHeight) {
    // Any column with a group makes the whole header two lines high.
    grouped_ = std::any_of(columns_.begin(), columns_.end(), [](const ColumnDef* c) { return !c->group.empty(); });
    setSectionsClickable(false);
    setHighlightSections(false);
  }
  QSize sizeHint() const override { return {QHeaderView::sizeHint().width(), lineHeight_ * (grouped_ ? 2 : 1)}; }

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logical) const override {
    if (!grouped_) {
      QHeaderView::paintSection(painter, rect, logical);
      return;
    }
    // The usual heading goes in the lower line; the upper line is this section's share of the
    // group box.
    const QRect lower(rect.left(), rect.top() + lineHeight_, rect.width(), rect.height() - lineHeight_);
    painter->save();
    QHeaderView::paintSection(painter, lower, logical);
    const std::string& group = columns_[static_cast<std::size_t>(logical)]->group;
    QRect span(rect.left(), rect.top(), rect.width(), lineHeight_);
    if (!group.empty()) {
      // Walks over neighbours with the same group: with groups A, A, none, section 1 finds first 0
      // and last 1. A column without a group keeps a blank box of its own width.
      int first = logical, last = logical;
      while (first > 0 && columns_[static_cast<std::size_t>(first - 1)]->group == group) --first;
      while (last + 1 < static_cast<int>(columns_.size()) &&
             columns_[static_cast<std::size_t>(last + 1)]->group == group)
        ++last;
      span.setLeft(sectionViewportPosition(first));
      span.setRight(sectionViewportPosition(last) + sectionSize(last) - 1);
    }
    // Each section fills and letters the whole span but is clipped to its own top line, so a
    // group's sections together draw one box with the text centred across them.
    painter->setClipRect(QRect(rect.left(), rect.top(), rect.width(), lineHeight_));
    painter->fillRect(span, palette().button());
    painter->setPen(palette().mid().color());
    painter->drawRect(span.adjusted(0, 0, -1, -1));
    painter->setPen(palette().buttonText().color());
    painter->drawText(span, Qt::AlignCenter, toQt(group));
    painter->restore();
  }

 private:
  std::vector<const ColumnDef*> columns_;
  int lineHeight_;
  bool grouped_ = false;
};

// Cells as the designed column widths were made for: the text close to the cell's edges and never cut to an
// ellipsis (the style's own margins would hide the last digits of a figure in a narrow column).
class CellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString text = cell.text;
    // The style draws background, selection and focus without text, so its margins and ellipsis
    // never apply; the text is drawn by hand afterwards.
    cell.text.clear();
    const QWidget* view = cell.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
    painter->save();
    painter->setClipRect(cell.rect);
    painter->setFont(cell.font);
    const bool selected = cell.state & QStyle::State_Selected;
    painter->setPen(cell.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    constexpr int kMargin = 1;
    painter->drawText(cell.rect.adjusted(kMargin, 0, -kMargin, 0), static_cast<int>(cell.displayAlignment), text);
    painter->restore();
  }
};

}  // namespace

ListControl::ListControl(const ControlDef& def, const DialogUnits& units, Send send, QWidget* parent)
    : QWidget(parent), def_(def), send_(std::move(send)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  table_ = new QTableWidget(this);
  bar_ = new QScrollBar(Qt::Vertical, this);
  layout->addWidget(table_);
  layout->addWidget(bar_);
  const auto columns = shownColumns(def);
  auto* header = new GroupedHeader(columns, units.y(kListHeadingHeight), table_);
  table_->setHorizontalHeader(header);
  table_->setColumnCount(static_cast<int>(columns.size()));
  for (std::size_t i = 0; i < columns.size(); ++i) {
    auto* item = new QTableWidgetItem(toQt(columns[i]->header));
    item->setTextAlignment(alignmentOf(columns[i]->align));
    table_->setHorizontalHeaderItem(static_cast<int>(i), item);
    table_->setColumnWidth(static_cast<int>(i), units.x(columns[i]->width));
  }
  if (columns.empty()) header->hide();
  header->setStretchLastSection(true);
  table_->verticalHeader()->hide();
  // A minimum of 1 lets a designed row height below the header's default minimum take effect.
  table_->verticalHeader()->setMinimumSectionSize(1);
  table_->verticalHeader()->setDefaultSectionSize(units.y(kListRowHeight));
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setShowGrid(false);
  table_->setItemDelegate(new CellDelegate(table_));
  table_->setWordWrap(false);
  // The list takes the keyboard as a whole: keys typed when it opens reach its locator, and Tab leaves it for
  // the next control instead of walking its cells.
  setFocusProxy(table_);
  table_->setTabKeyNavigation(false);
  bar_->setFocusPolicy(Qt::NoFocus);
  // Rows are as many as the model shows in the list's height: a horizontal bar would hide the last of them.
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Keys reach the table itself, mouse presses and the wheel reach its viewport, so both are
  // filtered.
  table_->installEventFilter(this);
  table_->viewport()->installEventFilter(this);
  // The bar's scale is fixed at 0 to 100: apply sets its value from the view's thumb, and a drag
  // sends the slider position on that scale.
  bar_->setRange(0, 100);
  bar_->setPageStep(10);
  // With top_ 21, a click on the third shown row (index 2) sends row 23.
  connect(table_, &QTableWidget::cellClicked, this,
          [this](int row, int) { send_(makeInput(Input::Kind::SelectRow, def_.id, top_ + row)); });
  connect(table_, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { send_(makeInput(Input::Kind::OpenRow, def_.id, top_ + row)); });
  connect(bar_, &QScrollBar::actionTriggered, this, [this](int action) { scrollAction(action); });
}

void ListControl::scrollAction(int action) {
  Input input = makeInput(Input::Kind::Scroll, def_.id);
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: input.number = Event::ScrollUp; break;
    case QAbstractSlider::SliderSingleStepAdd: input.number = Event::ScrollDown; break;
    case QAbstractSlider::SliderPageStepSub: input.number = Event::PageUp; break;
    case QAbstractSlider::SliderPageStepAdd: input.number = Event::PageDown; break;
    case QAbstractSlider::SliderToMinimum: input.number = Event::ScrollTop; break;
    case QAbstractSlider::SliderToMaximum: input.number = Event::ScrollBottom; break;
    case QAbstractSlider::SliderMove:
      input.number = Event::ScrollDrag;
      input.x = bar_->sliderPosition();
      break;
    // Any other action sends nothing.
    default: return;
  }
  send_(std::move(input));
}

bool ListControl::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched == table_) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const int code = keyCodeOf(*key);
    // A key with no code, and Tab, go on to Qt, where Tab moves focus; every other key is
    // consumed, so the table never moves its own current cell.
    if (code == 0 || Key::code(code) == Key::Tab) return false;
    Input input = makeInput(Input::Kind::Key, def_.id, code);
    input.character = keyCharOf(*key);
    send_(std::move(input));
    return true;
  }
  if (event->type() == QEvent::MouseButtonPress && watched == table_->viewport()) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      // A right click chooses the row under the pointer, then opens the list's popup menu.
      table_->setFocus(Qt::MouseFocusReason);
      const int row = table_->rowAt(static_cast<int>(mouse->position().y()));
      // Below the last row rowAt gives -1: no row is chosen, but the right-click key is still
      // sent.
      if (row >= 0) send_(makeInput(Input::Kind::SelectRow, def_.id, top_ + row));
      send_(makeInput(Input::Kind::Key, def_.id, Key::MouseRight));
      return true;
    }
  }
  if (event->type() == QEvent::Wheel) {
    const auto* wheel = static_cast<QWheelEvent*>(event);
    // Each wheel event is one step whatever its size: up for a positive vertical delta, down
    // otherwise, a purely horizontal turn included.
    send_(makeInput(Input::Kind::Scroll, def_.id, wheel->angleDelta().y() > 0 ? Event::ScrollUp : Event::ScrollDown));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void ListControl::apply(const ControlView& view) {
  top_ = view.top;
  // top_ is stored first so clicks map onto the rows being shown; the blockers keep these changes
  // from emitting the table's and bar's signals.
  const QSignalBlocker blockTable(table_);
  table_->setRowCount(static_cast<int>(view.rows.size()));
  const auto columns = shownColumns(def_);
  for (std::size_t r = 0; r < view.rows.size(); ++r) {
    // Cells beyond the shown columns are dropped.
    for (std::size_t c = 0; c < view.rows[r].size() && c < columns.size(); ++c) {
      auto* item = new QTableWidgetItem(toQt(view.rows[r][c]));
      item->setTextAlignment(alignmentOf(columns[c]->align));
      table_->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  // In page mode view.choice counts from the first shown row; otherwise it is a model row: choice
  // 25 with top 21 gives 25 - 21 + 1 = 5, table row 4. A choice outside the shown rows selects
  // nothing.
  const int shownChoice = def_.pageMode ? view.choice : view.choice - view.top + 1;
  if (shownChoice >= 1 && shownChoice <= static_cast<int>(view.rows.size()))
    table_->selectRow(shownChoice - 1);
  else
    table_->clearSelection();
  const QSignalBlocker blockBar(bar_);
  bar_->setVisible(view.scrollBar);
  // The bar clamps a thumb outside 0 to 100.
  bar_->setValue(view.thumb);
  setToolTip(toQt(view.tip));
}

}  // namespace runtime::qt
