// The window's published view: what the front ends draw.

#include "runtime/window/window.h"
#include "runtime/window/window_thread.h"

namespace runtime {
namespace {

// Formats only the rows the list shows, using each column's picture. Columns of width 0 are
// skipped, so a row can have fewer cells than the definition has columns. A list without a source
// gets no rows.
std::vector<std::vector<std::string>> shownRows(const ControlDef& def, const ListMotion& motion) {
  std::vector<std::vector<std::string>> rows;
  if (!def.source) return rows;
  std::vector<EntryPicture> pictures;
  for (const auto& column : def.columns) pictures.emplace_back(column.picture);
  // In page mode every row from 1 to rowCount is sent. Otherwise the rows run from top over
  // visibleRows and stop at the last row: top 5, 10 visible and 12 rows gives rows 5 to 12.
  const int last = motion.pageMode ? motion.rowCount : std::min(motion.rowCount, motion.top + motion.visibleRows - 1);
  for (int row = motion.pageMode ? 1 : motion.top; row <= last; ++row) {
    std::vector<std::string> cells;
    for (std::size_t column = 0; column < def.columns.size(); ++column) {
      if (def.columns[column].width == 0) continue;
      cells.push_back(pictures[column].format(def.source.cell(static_cast<std::size_t>(row), column)));
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

}  // namespace

void Window::publish() {
  if (!open_) return;
  for (std::size_t i = 0; i < states_.size(); ++i) {
    const ControlDef& def = def_->controls()[i];
    // A list whose source version has moved since its last refresh is refreshed first, so the view
    // built below carries its current rows and counts.
    if (def.type == ControlType::List && def.source && def.source.version() != states_[i].listVersion) {
      refreshList(def, states_[i]);
    }
  }
  // A window is interactive only while it is on top of its thread and no box is open. A change in
  // that alone is enough to publish a new view.
  const bool interactive = thread_->top() == this && !thread_->inMessage();
  if (interactive != lastInteractive_) {
    lastInteractive_ = interactive;
    dirty_ = true;
  }
  // When nothing changed, nothing is published and the front end is not told.
  if (!dirty_) return;
  dirty_ = false;
  link_->publish(buildView());
  if (FrontEnd* front = frontEnd()) front->changed(link_);
}

std::shared_ptr<const WindowView> Window::buildView() const {
  auto view = std::make_shared<WindowView>();
  view->generation = generation_;
  view->caption = caption_;
  view->place = place_;
  view->maximized = maximized_;
  view->normalPlace = normalPlace();
  view->focus = focus_;
  view->focusSerial = focusSerial_;
  view->cursor = cursor_;
  view->shown = shown_;
  view->interactive = lastInteractive_;
  view->status = status_;
  view->alerts = windowAlerts_;
  view->controls.reserve(states_.size());
  for (std::size_t i = 0; i < states_.size(); ++i) {
    const ControlDef& def = def_->controls()[i];
    const ControlState& s = states_[i];
    ControlView c;
    c.id = def.id;
    c.type = def.type;
    c.serial = s.serial;
    c.place = s.place;
    c.text = s.text;
    c.value = s.value;
    c.enabled = !s.disabled;
    c.visible = shown(static_cast<int>(i));
    c.readOnly = s.readOnly;
    c.isDefault = s.isDefault;
    c.tip = s.tip;
    c.alerts = s.alerts;
    if (def.type == ControlType::List) {
      c.rows = shownRows(def, s.list);
      c.rowCount = s.list.rowCount;
      c.top = s.list.top;
      c.choice = s.list.choice;
      c.visibleRows = s.list.visibleRows;
      // Outside page mode, the thumb and bar follow from the list's motion: the bar shows only
      // when the rows outnumber the visible ones.
      c.thumb = s.list.pageMode ? s.thumb : thumbOf(s.list);
      c.scrollBar = s.list.pageMode ? s.scrollBar : s.list.rowCount > s.list.visibleRows;
    }
    if (def.type == ControlType::ScrollBar) {
      c.scrollMaximum = s.scrollMaximum;
      c.scrollPage = s.scrollPage;
    }
    view->controls.push_back(std::move(c));
  }
  return view;
}

}  // namespace runtime
