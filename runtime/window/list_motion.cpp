/*
 * Moves a list's selection and first shown row, both 1-based, on a ListMotion. moveByKey either
 * moves the choice within the rows shown or returns a scroll event to deliver. scrollByDefault
 * applies that event when the list is not in page mode. showChoice pulls the choice back into view
 * after the rows or the choice change, and thumbOf maps the first row onto 0-100.
 */
#include "runtime/window/list_motion.h"

#include <algorithm>

#include "runtime/window/events.h"

namespace runtime {
namespace {

// Highest first row that still fills the view: 10 rows with 4 shown give 7. With fewer rows than
// are shown, it stays 1.
int lastTop(const ListMotion& m) { return std::max(1, m.rowCount - std::max(m.visibleRows, 1) + 1); }
// Last row on screen. A page-mode list counts all its rows as shown.
int lastShown(const ListMotion& m) { return m.pageMode ? m.rowCount : std::min(m.rowCount, m.top + m.visibleRows - 1); }

}  // namespace

int moveByKey(ListMotion& m, int key) {
  switch (key) {
    case Key::Up:
      if (m.choice > (m.pageMode ? 1 : m.top)) {
        --m.choice;
        return Event::NewSelection;
      }
      return m.pageMode || m.top > 1 ? Event::ScrollUp : 0;
    case Key::Down:
      // With no selection (0), Down selects the first row shown instead of moving.
      if (m.choice < lastShown(m) && m.choice > 0) {
        ++m.choice;
        return Event::NewSelection;
      }
      if (m.choice == 0 && m.rowCount > 0) {
        m.choice = m.top;
        return Event::NewSelection;
      }
      return m.pageMode || lastShown(m) < m.rowCount ? Event::ScrollDown : 0;
    case Key::PageUpKey: return Event::PageUp;
    case Key::PageDownKey: return Event::PageDown;
    case Key::Home:
    case Key::CtrlHome: return Event::ScrollTop;
    case Key::End:
    case Key::CtrlEnd: return Event::ScrollBottom;
    default: return 0;
  }
}

void scrollByDefault(ListMotion& m, int event, int thumb) {
  if (m.pageMode || m.rowCount == 0) return;
  const int page = std::max(m.visibleRows, 1);
  switch (event) {
    case Event::ScrollUp:
      --m.top;
      --m.choice;
      break;
    case Event::ScrollDown:
      ++m.top;
      ++m.choice;
      break;
    case Event::PageUp:
      m.top -= page;
      m.choice -= page;
      break;
    case Event::PageDown:
      m.top += page;
      m.choice += page;
      break;
    case Event::ScrollTop:
      m.top = 1;
      m.choice = 1;
      break;
    case Event::ScrollBottom:
      m.top = lastTop(m);
      m.choice = m.rowCount;
      break;
    // Thumb 50 on 10 rows with 4 shown gives 1 + 6*50/100 = 4. The clamp below then moves the
    // choice onto a shown row.
    case Event::ScrollDrag: m.top = 1 + (lastTop(m) - 1) * std::clamp(thumb, 0, 100) / 100; break;
    default: return;
  }
  // Clamping after each event keeps top in 1..lastTop and the choice on a shown row, so paging
  // past either end stops there.
  m.top = std::clamp(m.top, 1, lastTop(m));
  m.choice = std::clamp(m.choice, m.top, lastShown(m));
}

void showChoice(ListMotion& m) {
  // An empty list has no choice (0). Otherwise the choice is kept in 1..rowCount.
  m.choice = std::clamp(m.choice, m.rowCount > 0 ? 1 : 0, m.rowCount);
  if (m.pageMode) {
    m.top = 1;
    return;
  }
  if (m.choice > 0 && m.choice < m.top) m.top = m.choice;
  // A choice below the view becomes the last row shown: choice 12 with 4 rows shown gives top 9.
  if (m.choice > 0 && m.choice > m.top + m.visibleRows - 1) m.top = m.choice - std::max(m.visibleRows, 1) + 1;
  m.top = std::clamp(m.top, 1, lastTop(m));
}

int thumbOf(const ListMotion& m) {
  const int range = lastTop(m) - 1;
  // Top 4 with lastTop 7 gives (4-1)*100/6 = 50.
  return range <= 0 ? 0 : (m.top - 1) * 100 / range;
}

}  // namespace runtime
