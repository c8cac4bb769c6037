// How the user's inputs become events of the window on top of the procedure's thread.

#include <algorithm>

#include "runtime/window/window.h"
#include "runtime/window/window_thread.h"

namespace runtime {

// Window-level inputs (post, close, activate, resize, move) are handled before any control lookup.
// Keys go to keyPressed even without a control, and every other kind needs a control the user can
// reach.
void Window::takeInput(const Input& input) {
  using Kind = Input::Kind;
  if (input.kind == Kind::Post) {
    // A posted CloseDown is dropped here; every other number goes through post() just as the
    // program's own would.
    if (input.number != Event::CloseDown) post(input.number, input.control);
    return;
  }
  if (input.kind == Kind::Close) {
    queue({Event::CloseWindow});
    return;
  }
  if (input.kind == Kind::Activate) {
    queue({Event::GainFocus});
    return;
  }
  if (input.kind == Kind::Resize) {
    resizeBy(input);
    return;
  }
  if (input.kind == Kind::Move) {
    // Where a maximised window would go back to is its normal place, which a move does not change.
    if (!maximized_ && (place_.x != input.x || place_.y != input.y)) {
      place_.x = input.x;
      place_.y = input.y;
      dirty_ = true;
    }
    return;
  }
  ControlState* s = state(input.control);
  // Both pointers stay null for control 0 or a number the window lacks.
  const ControlDef* def = s ? &defOf(input.control) : nullptr;
  if (input.kind == Kind::Key) {
    // Keys skip the disabled and hidden check below; keyPressed falls back to the focus when def
    // is null.
    keyPressed(def, s, input);
    return;
  }
  // The user cannot reach a control that is disabled or not shown; a late input for one counts for nothing.
  if (!s || s->disabled || (def->area == Area::Client && !shown(def_->indexOf(def->id)))) return;
  switch (input.kind) {
    case Kind::Focus:
      // A repeated focus report for the control that already has the focus queues nothing.
      if (input.control != focus_ && focusable(*def, *s)) {
        focus_ = input.control;
        dirty_ = true;
        queue({Event::Selected, input.control});
      }
      return;
    case Kind::Commit:
      // Text equal to shownText accepts nothing. Refused text drops the user's actions still
      // queued behind it, as select() does.
      if ((def->type == ControlType::Entry || def->type == ControlType::Text || def->type == ControlType::Spin) &&
          !s->readOnly && input.text != s->shownText && !acceptText(*def, *s, input.text)) {
        dropQueuedInput();
      }
      return;
    case Kind::Press: pressControl(*def, *s); return;
    case Kind::SelectTab:
      // Tabs are 1-based, and choosing the tab already selected queues nothing.
      if (def->type == ControlType::Sheet && input.number >= 1 && input.number != s->value) {
        s->value = input.number;
        changed(*s);
        queue({Event::NewSelection, input.control});
      }
      return;
    case Kind::SelectRow:
      if (def->type == ControlType::List) chooseRow(*def, *s, input.number);
      return;
    case Kind::OpenRow:
      if (def->type != ControlType::List) return;
      chooseRow(*def, *s, input.number);
      // A double click first selects the row, then gives AlertKey when the list alerts on that key
      // and Accepted otherwise; both carry the chosen row.
      if (alerted(s, Key::MouseLeft2))
        queue({Event::AlertKey, input.control, 0, Key::MouseLeft2, 0, s->list.choice});
      else
        queue({Event::Accepted, input.control, input.control, Key::MouseLeft2, 0, s->list.choice});
      return;
    case Kind::Scroll:
      // For a list, the input's number is itself the scroll event, passed on with the current
      // choice and input.x; accept()'s default processing does the scrolling.
      if (def->type == ControlType::List) queue({input.number, input.control, 0, 0, 0, s->list.choice, input.x});
      if (def->type == ControlType::ScrollBar) scrollBy(*def, *s, input);
      return;
    case Kind::Spin:
      if (def->type == ControlType::Spin && !s->readOnly) spinBy(*def, *s, input.number);
      return;
    case Kind::Click: {
      WindowEvent click{Event::MouseDown, input.control, 0, input.number};
      click.x = input.x;
      click.y = input.y;
      queue(click);
      return;
    }
    default: return;
  }
}

void Window::chooseRow(const ControlDef& def, ControlState& s, int row) {
  // Rows are 1-based up to the source's count, so a list without a source takes no row; choosing
  // the current row again queues nothing.
  if (row < 1 || row > static_cast<int>(def.source ? def.source.count() : 0)) return;
  if (row == s.list.choice) return;
  s.list.choice = row;
  showChoice(s.list);
  changed(s);
  queue({Event::NewSelection, def.id, 0, 0, 0, row});
}

void Window::pressControl(const ControlDef& def, ControlState& s) {
  switch (def.type) {
    case ControlType::Check:
      if (s.readOnly) return;
      // A check toggles and stores 0 or 1 in its variable, then falls through so that it also
      // comes as Accepted; a read-only check returns first and queues nothing.
      s.value = s.value ? 0 : 1;
      if (def.use) def.use.set(std::int64_t{s.value});
      changed(s);
      [[fallthrough]];
    case ControlType::Button:
    case ControlType::MenuItem: queue({Event::Accepted, def.id, def.id}); return;
    default: return;
  }
}

void Window::spinBy(const ControlDef& def, ControlState& s, int steps) {
  // Example: value 5, step 2 and -3 steps give -1, clamped to 0 for a range of 0 to 10. When high
  // is not above low there is no clamping.
  std::int64_t value = s.value + steps * def.step;
  if (def.high > def.low) value = std::clamp(value, def.low, def.high);
  if (value == s.value) return;
  s.value = value;
  if (def.use) def.use.set(value);
  // shownText matches the new text, so a later Commit of the same text accepts nothing.
  s.text = s.shownText = s.picture.format(value);
  changed(s);
  queue({Event::NewSelection, def.id});
}

void Window::resizeBy(const Input& input) {
  const bool maximized = input.number != 0;
  // normal_ is saved only on the change into maximised, so repeated maximised sizes keep the
  // original normal place.
  if (maximized && !maximized_) normal_ = place_;
  maximized_ = maximized;
  const Rect before = place_;
  place_.width = input.x;
  place_.height = input.y;
  dirty_ = true;
  // Only the size comes from this input; Sized is queued only when it actually changed.
  if (place_ != before) queue({Event::Sized});
}

void Window::scrollBy(const ControlDef& def, ControlState& s, const Input& input) {
  // A line is a tenth of the page, at least 1: a page of 45 scrolls 4 per line and 45 per page,
  // and a page of 0 scrolls 1 for either.
  const std::int64_t line = std::max(1, s.scrollPage / 10);
  const std::int64_t page = std::max(1, s.scrollPage);
  std::int64_t offset = s.value;
  switch (input.number) {
    case Event::ScrollUp: offset -= line; break;
    case Event::ScrollDown: offset += line; break;
    case Event::PageUp: offset -= page; break;
    case Event::PageDown: offset += page; break;
    case Event::ScrollTop: offset = 0; break;
    case Event::ScrollBottom: offset = s.scrollMaximum; break;
    case Event::ScrollDrag: offset = input.x; break;  // a scroll bar's thumb carries the offset itself
    default: return;
  }
  // The offset is kept within 0 to the maximum, and an unchanged offset queues nothing.
  offset = std::clamp<std::int64_t>(offset, 0, s.scrollMaximum);
  if (offset == s.value) return;
  s.value = offset;
  changed(s);
  queue({Event::NewSelection, def.id});
}

void Window::keyPressed(const ControlDef* def, ControlState* s, const Input& input) {
  const ControlId control = def ? def->id : focus_;
  // An alerted key takes precedence over everything else; it is reported on the control, or on the
  // focus when the input has none.
  if (alerted(s, input.number)) {
    queue({Event::AlertKey, control, 0, input.number, input.character, s ? s->list.choice : 0});
    return;
  }
  if (def && s && def->type == ControlType::List && !s->disabled) {
    const int before = s->list.choice;
    // NewSelection means the choice moved. Any other nonzero event restores the earlier choice and
    // passes that event on with the old row.
    const int event = moveByKey(s->list, input.number);
    if (event == Event::NewSelection) {
      changed(*s);
      queue({Event::NewSelection, control, 0, input.number, 0, s->list.choice});
    } else if (event != 0) {
      s->list.choice = before;
      queue({event, control, 0, input.number, 0, before});
    } else if (input.number != Key::Enter && input.number != Key::Escape) {
      // A key that does not move the list goes to the program (its locators) with the choice unchanged.
      queue({Event::NewSelection, control, 0, input.number, input.character, before});
    }
    // Enter and Escape that the list did not use go on to the default and cancel buttons.
    if (event != 0 || (input.number != Key::Enter && input.number != Key::Escape)) return;
  }
  const bool isDefaultKey = input.number == Key::Enter;
  if (!isDefaultKey && input.number != Key::Escape) return;
  // Enter presses the first shown, enabled button whose current default flag is set (setDefault
  // counts); Escape presses the first cancel button of the definition. With no such button Escape
  // closes the window, while Enter does nothing.
  for (std::size_t i = 0; i < states_.size(); ++i) {
    const ControlDef& candidate = def_->controls()[i];
    const bool wanted = isDefaultKey ? states_[i].isDefault : candidate.isCancel;
    if (wanted && candidate.type == ControlType::Button && !states_[i].disabled && shown(static_cast<int>(i))) {
      queue({Event::Accepted, candidate.id, candidate.id, input.number});
      return;
    }
  }
  if (!isDefaultKey) queue({Event::CloseWindow, 0, 0, input.number});
}

}  // namespace runtime
