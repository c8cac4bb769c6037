/*
 * Keeps one open window's per-control state beside its shared definition and runs its event loop
 * on the thread that opened it. accept() is that loop. It first runs the default processing of the
 * event it last returned. It then hands back queued events, accept-all steps, timer ticks and the
 * events that inputs taken from the thread produce, and waits on the thread when none is ready.
 * Controls are addressed by id through the definition's index, and each change goes through
 * changed(), which moves the control's serial and marks the window dirty. display() and update()
 * carry values between bound variables and controls in opposite directions.
 */
#include "runtime/window/window.h"

#include <algorithm>
#include <atomic>

#include "runtime/process/threads.h"
#include "runtime/window/window_thread.h"

namespace runtime {
namespace {

// Deadline reported while no timer is set.
constexpr auto kNever = std::chrono::steady_clock::time_point::max();

// Types whose definition text is their label. The constructor copies it into text only for these.
bool showsLabel(ControlType type) {
  switch (type) {
    case ControlType::Prompt:
    case ControlType::Button:
    case ControlType::Check:
    case ControlType::Tab:
    case ControlType::Group:
    case ControlType::Image:
    case ControlType::String:
    case ControlType::Menu:
    case ControlType::MenuItem: return true;
    default: return false;
  }
}

// First 0 means every control, and last 0 means first alone. Otherwise the range is inclusive:
// first 5 with last 0 touches control 5 only.
bool inRange(ControlId id, ControlId first, ControlId last) {
  if (first == 0) return true;
  if (last == 0) return id == first;
  return id >= first && id <= last;
}

}  // namespace

// Counts up from 1 across all threads. The atomic keeps ids distinct when windows open on several
// threads at once.
std::uint64_t nextLinkId() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

// Builds each control's state from its definition, then registers with the thread. It fills the
// controls from their variables and picks the first focusable control. OpenWindow and Sized are
// queued so they are the first events accept returns.
Window::Window(WindowDef def, Window* owner)
    : def_(std::make_shared<const WindowDef>(std::move(def))), thread_(WindowThread::current()) {
  caption_ = def_->caption();
  place_ = normal_ = def_->place();
  maximized_ = def_->opensMaximized();
  status_.resize(def_->statusZones().size());
  states_.resize(def_->controls().size());
  for (std::size_t i = 0; i < states_.size(); ++i) {
    const ControlDef& c = def_->controls()[i];
    ControlState& s = states_[i];
    s.place = c.place;
    s.hidden = c.isHidden;
    s.disabled = c.isDisabled;
    s.readOnly = c.isReadOnly;
    s.required = c.isRequired;
    s.isDefault = c.isDefault;
    s.tip = c.tip;
    s.alerts = c.alerts;
    s.picture = EntryPicture(c.picture);
    if (showsLabel(c.type)) s.text = s.shownText = c.text;
    // A sheet starts on tab 1, the number tabNumber gives its first tab.
    if (c.type == ControlType::Sheet) s.value = 1;
    s.list.pageMode = c.pageMode;
    // Rows that fit the height. rowCount is filled later, when display() reaches refreshList.
    s.list.visibleRows = visibleRowsOf(c, c.place.height);
    if (c.type == ControlType::ScrollBar) s.scrollMaximum = std::max<std::int64_t>(0, c.high);
  }
  link_ = std::make_shared<WindowLink>(nextLinkId(), thread_, def_, owner ? owner->link_ : nullptr);
  // The window below loses the top, so it is marked for redraw.
  if (Window* below = thread_->top()) below->markDirty();
  thread_->opened(this);
  // Reads every bound variable and list source into the control states.
  display();
  // Focus goes to the first focusable control in definition order. focus_ stays 0 when there is
  // none.
  for (std::size_t i = 0; i < states_.size() && focus_ == 0; ++i) {
    if (focusable(def_->controls()[i], states_[i])) focus_ = def_->controls()[i].id;
  }
  lastTick_ = std::chrono::steady_clock::now();
  queue({Event::OpenWindow});
  queue({Event::Sized});
  publish();
  if (FrontEnd* front = frontEnd()) front->opened(link_);
}

Window::~Window() { close(); }

int Window::thread() const { return thread_->number(); }

// Runs once, since open_ guards the later call from the destructor. Queued events and this
// window's pending inputs are dropped so nothing reaches a closed window, and the window now on
// top is redrawn and gets GainFocus.
void Window::close() {
  if (!open_) return;
  open_ = false;
  pass_.active = false;
  events_.clear();
  link_->markClosed();
  thread_->closed(this);
  thread_->dropInputsFor(link_->id());
  if (FrontEnd* front = frontEnd()) front->closed(link_);
  if (Window* below = thread_->top()) {
    below->markDirty();
    below->queue({Event::GainFocus});
  }
}

void Window::queue(WindowEvent event) { events_.push_back(event); }

// Accepted also carries the control in its third field, as acceptText queues it.
void Window::post(int event, ControlId control) { queue({event, control, event == Event::Accepted ? control : 0}); }

void Window::pressKey(int key) { takeInput(makeInput(Input::Kind::Key, focus_, key)); }

// The default processing of the event last returned runs only at the start of the next call, after
// the program has had its turn. Returns false once the window closes.
bool Window::accept(WindowEvent& event) {
  if (!open_) return false;
  runDefault();
  while (open_) {
    // An abandoned thread closes the window, and accept returns false.
    if (thread_->abandoned()) {
      close();
      break;
    }
    const int round = thread_->closeDownRound();
    // closeDownRound_ remembers the round already answered, so each new round queues CloseDown
    // once.
    if (round != 0 && closeDownRound_ != round) {
      closeDownRound_ = round;
      // What the user did before the program was asked to close counts: an entry left on the way (its text
      // sent as the menu or close box was used) reaches its variable first, so the window asks about it.
      takeQueuedInputs();
      if (!open_) break;
      // push_front puts CloseDown ahead of everything already queued.
      events_.push_front({Event::CloseDown});
    }
    if (nextReady(event)) {
      current_ = event;
      defaultPending_ = true;
      return true;
    }
    if (!open_) break;
    // Blocks until an input arrives or the timer deadline passes. The filter lets every input
    // through.
    thread_->wait(nextTimer(), timerHundredths_ > 0, [](const Input&) { return true; });
  }
  return false;
}

void Window::takeQueuedInputs() {
  Input input;
  while (open_ && thread_->take(input, [](const Input&) { return true; })) {
    // Inputs for other windows are taken off the thread and dropped, except posts.
    if (input.window == link_->id() || input.kind == Input::Kind::Post) takeInput(input);
  }
}

// Precedence is queued events first, then the accept-all pass, then a due timer, then one input
// from the thread. An input may queue events, so the loop goes round again. Returns false only
// when the thread has no input or the window closed.
bool Window::nextReady(WindowEvent& event) {
  for (;;) {
    if (!events_.empty()) {
      event = events_.front();
      events_.pop_front();
      return true;
    }
    if (pass_.active) {
      stepPass();
      continue;
    }
    if (timerHundredths_ > 0 && std::chrono::steady_clock::now() >= nextTimer()) {
      // The tick restarts from now rather than adding the period, so a late tick delays the next
      // one instead of bunching ticks.
      lastTick_ = std::chrono::steady_clock::now();
      event = {Event::Timer};
      return true;
    }
    Input input;
    if (!thread_->take(input, [](const Input&) { return true; })) return false;
    // Inputs for a window below this one, and answers to boxes no longer shown, come too late to count.
    if (input.window == link_->id() || input.kind == Input::Kind::Post) takeInput(input);
    if (!open_) return false;
  }
}

void Window::runDefault() {
  if (!defaultPending_) {
    // A CloseDown whose default is no longer pending counts as this thread refusing, which the
    // frame's closeDownOthers waits for.
    if (current_.code == Event::CloseDown) thread_->refuseCloseDown();
    return;
  }
  defaultPending_ = false;
  switch (current_.code) {
    case Event::CloseWindow:
    case Event::CloseDown: closeByDefault(); return;
    case Event::ScrollUp:
    case Event::ScrollDown:
    case Event::PageUp:
    case Event::PageDown:
    case Event::ScrollTop:
    case Event::ScrollBottom:
    case Event::ScrollDrag: {
      ControlState* s = state(current_.control);
      // Only lists that scroll themselves. A page-mode list leaves the event to the program.
      if (!s || type(current_.control) != ControlType::List || s->list.pageMode) return;
      const int before = s->list.choice;
      scrollByDefault(s->list, current_.code, current_.thumb);
      changed(*s);
      // A scroll that moved the choice reports it as a NewSelection carrying the new row.
      if (s->list.choice != before) queue({Event::NewSelection, current_.control, 0, 0, 0, s->list.choice});
      return;
    }
    default: return;
  }
}

void Window::closeByDefault() {
  // The frame closes only once every other thread's windows have closed. A refusal keeps it open.
  if (isFrame() && !closeDownOthers()) return;
  close();
}

// The frame asks every other thread's windows to close and waits, keeping its own thread's front end
// running, until they have closed and their threads ended; when one of them refuses (the user chose to keep
// it), everything stays open.
bool Window::closeDownOthers() {
  std::vector<std::shared_ptr<WindowThread>> others;
  for (auto& other : WindowThread::all()) {
    if (other != thread_ && other->openWindows() > 0) others.push_back(other);
  }
  // Each thread with windows open is asked to close down.
  for (auto& other : others) other->setClosingDown(true);
  // The frame is busy meanwhile (never idle); the user's actions on it wait until the others have answered.
  const auto pause = [this] {
    thread_->wait(std::chrono::steady_clock::now() + std::chrono::milliseconds(20), true,
                  [](const Input&) { return false; });
  };
  // Each thread settles by closing all its windows or by refusing; only then is the outcome known.
  const auto settled = [](const auto& o) { return o->openWindows() == 0 || o->refusedCloseDown(); };
  while (!std::all_of(others.begin(), others.end(), settled)) pause();
  // A thread still holding windows refused. The request is withdrawn from every asked thread, and
  // the frame stays open.
  if (std::any_of(others.begin(), others.end(), [](const auto& o) { return o->openWindows() > 0; })) {
    for (auto& other : others) other->setClosingDown(false);
    return false;
  }
  // When this thread is itself one that runningThreads counts, the wait stops at one instead of
  // zero.
  const std::size_t mine = isStartedThread() ? 1 : 0;
  while (runningThreads() > mine) pause();
  return true;
}

// ---- controls

Window::ControlState* Window::state(ControlId control) {
  // An id missing from the definition gives null, and each getter below turns that into an empty
  // or zero answer.
  const int index = def_->indexOf(control);
  return index < 0 ? nullptr : &states_[static_cast<std::size_t>(index)];
}

const Window::ControlState* Window::state(ControlId control) const {
  const int index = def_->indexOf(control);
  return index < 0 ? nullptr : &states_[static_cast<std::size_t>(index)];
}

// Expects an existing id, so callers check exists() or state() first.
const ControlDef& Window::defOf(ControlId control) const { return *def_->control(control); }

// Every change to a control's state passes here: its serial moves and the window is marked dirty.
void Window::changed(ControlState& s) {
  ++s.serial;
  dirty_ = true;
}

template <class Change>
void Window::forRange(ControlId first, ControlId last, Change change) {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (inRange(def_->controls()[i].id, first, last)) change(def_->controls()[i], states_[i]);
  }
}

bool Window::exists(ControlId control) const { return def_->indexOf(control) >= 0; }
ControlType Window::type(ControlId control) const {
  // An unknown id answers Prompt, which none of the list, sheet, spin or scroll-bar checks below
  // accept.
  return exists(control) ? defOf(control).type : ControlType::Prompt;
}

// Moving focus ends any accept-all pass and drops the input already queued for the window, then
// queues Selected.
void Window::select(ControlId control) {
  if (!exists(control)) return;
  pass_.active = false;
  focus_ = control;
  ++focusSerial_;
  dirty_ = true;
  dropQueuedInput();
  queue({Event::Selected, control});
}

void Window::dropQueuedInput() {
  thread_->dropInputsFor(link_->id());
  ++generation_;
  dirty_ = true;
}

bool Window::focusable(const ControlDef& def, const ControlState& s) const {
  switch (def.type) {
    case ControlType::Entry:
    case ControlType::Button:
    case ControlType::Check:
    case ControlType::Text:
    case ControlType::List:
    case ControlType::Spin:
    case ControlType::Sheet: break;
    default: return false;
  }
  // Only client-area controls take focus, and only when enabled and shown through every parent and
  // tab.
  return def.area == Area::Client && !s.disabled && shown(def_->indexOf(def.id));
}

// Walks up the parents. A hidden control or ancestor hides it, as does a tab that is not its
// sheet's selected one.
bool Window::shown(int index) const {
  while (index >= 0) {
    const ControlDef& c = def_->controls()[static_cast<std::size_t>(index)];
    if (states_[static_cast<std::size_t>(index)].hidden) return false;
    if (c.parent == 0) return true;
    const int parent = def_->indexOf(c.parent);
    const ControlDef& p = def_->controls()[static_cast<std::size_t>(parent)];
    if (p.type == ControlType::Tab && tabNumber(parent) != selectedTab(p.parent)) return false;
    index = parent;
  }
  return true;
}

// A tab's number is its 1-based place among the tabs of its sheet, in definition order.
int Window::tabNumber(int tabIndex) const {
  const ControlId sheetId = def_->controls()[static_cast<std::size_t>(tabIndex)].parent;
  int number = 0;
  for (int i = 0; i <= tabIndex; ++i) {
    const ControlDef& c = def_->controls()[static_cast<std::size_t>(i)];
    if (c.type == ControlType::Tab && c.parent == sheetId) ++number;
  }
  return number;
}

void Window::display(ControlId first, ControlId last) {
  forRange(first, last, [this](const ControlDef& def, ControlState& s) { displayControl(def, s); });
}

void Window::displayControl(const ControlDef& def, ControlState& s) {
  if (def.type == ControlType::List) {
    refreshList(def, s);
    return;
  }
  // Other controls without a bound variable keep what they show.
  if (!def.use) return;
  const ControlValue value = def.use.get();
  switch (def.type) {
    // A check shows 1 for any value that is not zero or blank.
    case ControlType::Check: s.value = isZeroOrBlank(value) ? 0 : 1; break;
    case ControlType::Progress: s.value = toWhole(value); break;
    // A spin keeps the whole number and also shows the formatted text.
    case ControlType::Spin: s.value = toWhole(value); [[fallthrough]];
    default: s.text = s.shownText = s.picture.format(value); break;
  }
  changed(s);
}

// Copies the screen into the variables. A check sends 0 or 1, and entries, texts and spins send
// their text read through the picture. Other types are skipped.
void Window::update(ControlId first, ControlId last) {
  forRange(first, last, [](const ControlDef& def, ControlState& s) {
    if (!def.use) return;
    try {
      if (def.type == ControlType::Check) {
        def.use.set(std::int64_t{s.value});
        return;
      }
      if (def.type != ControlType::Entry && def.type != ControlType::Text && def.type != ControlType::Spin) return;
      auto read = s.picture.read(s.text);
      // A read that gives a reason instead of a value sends nothing.
      if (const auto* value = std::get_if<ControlValue>(&read)) def.use.set(*value);
    } catch (const ValueError&) {
      // Text the variable cannot hold stays on screen; leaving the entry reports it as rejected.
    }
  });
}

void Window::refreshList(const ControlDef& def, ControlState& s) {
  if (!def.source) return;
  // The version kept here lets setChoice notice rows that changed since.
  s.listVersion = def.source.version();
  s.list.rowCount = static_cast<int>(def.source.count());
  // Recomputed because setPosition may have changed the height.
  s.list.visibleRows = visibleRowsOf(def, s.place.height);
  showChoice(s.list);
  changed(s);
}

void Window::enable(ControlId first, ControlId last) {
  forRange(first, last, [this](const ControlDef&, ControlState& s) {
    s.disabled = false;
    changed(s);
  });
}
void Window::disable(ControlId first, ControlId last) {
  forRange(first, last, [this](const ControlDef&, ControlState& s) {
    s.disabled = true;
    changed(s);
  });
}
void Window::hide(ControlId first, ControlId last) {
  forRange(first, last, [this](const ControlDef&, ControlState& s) {
    s.hidden = true;
    changed(s);
  });
}
void Window::show(ControlId first, ControlId last) {
  forRange(first, last, [this](const ControlDef&, ControlState& s) {
    s.hidden = false;
    changed(s);
  });
}

bool Window::enabled(ControlId control) const {
  const auto* s = state(control);
  return s && !s->disabled;
}
// Shown through every parent and tab, not just by the control's own hidden flag.
bool Window::visible(ControlId control) const { return exists(control) && shown(def_->indexOf(control)); }
bool Window::readOnly(ControlId control) const {
  const auto* s = state(control);
  return s && s->readOnly;
}
bool Window::required(ControlId control) const {
  const auto* s = state(control);
  return s && s->required;
}
bool Window::isDefault(ControlId control) const {
  const auto* s = state(control);
  return s && s->isDefault;
}
std::string Window::text(ControlId control) const {
  const auto* s = state(control);
  return s ? s->text : std::string();
}
std::string Window::picture(ControlId control) const {
  const auto* s = state(control);
  return s ? s->picture.text() : std::string();
}
std::int64_t Window::value(ControlId control) const {
  const auto* s = state(control);
  return s ? s->value : 0;
}
std::string Window::tip(ControlId control) const {
  const auto* s = state(control);
  return s ? s->tip : std::string();
}
Rect Window::position(ControlId control) const {
  const auto* s = state(control);
  return s ? s->place : Rect{};
}
std::string Window::rejection(ControlId control) const {
  const auto* s = state(control);
  return s ? s->rejection : std::string();
}

void Window::setReadOnly(ControlId control, bool on) {
  if (auto* s = state(control)) {
    s->readOnly = on;
    changed(*s);
  }
}
void Window::setRequired(ControlId control, bool on) {
  if (auto* s = state(control)) {
    s->required = on;
    changed(*s);
  }
}
void Window::setText(ControlId control, std::string_view text) {
  if (auto* s = state(control)) {
    s->text = text;
    changed(*s);
  }
}
void Window::setPicture(ControlId control, std::string_view picture) {
  if (auto* s = state(control)) {
    s->picture = EntryPicture(picture);
    changed(*s);
  }
}
void Window::setValue(ControlId control, std::int64_t value) {
  auto* s = state(control);
  if (!s) return;
  s->value = value;
  // A spin's text follows its value through the picture.
  if (type(control) == ControlType::Spin) s->text = s->shownText = s->picture.format(value);
  changed(*s);
}
void Window::setTip(ControlId control, std::string_view tip) {
  if (auto* s = state(control)) {
    s->tip = tip;
    changed(*s);
  }
}
void Window::setDefault(ControlId control, bool on) {
  if (auto* s = state(control)) {
    s->isDefault = on;
    changed(*s);
  }
}
void Window::setPosition(ControlId control, Rect place) {
  auto* s = state(control);
  if (!s) return;
  s->place = place;
  // A list's visible rows depend on its height, so a new place refreshes its rows and choice.
  if (type(control) == ControlType::List) refreshList(defOf(control), *s);
  changed(*s);
}

void Window::alert(ControlId control, int key) {
  // Control 0 stands for the whole window.
  if (control == 0) {
    windowAlerts_.push_back(key);
    dirty_ = true;
  } else if (auto* s = state(control)) {
    s->alerts.push_back(key);
    changed(*s);
  }
}

void Window::clearAlerts(ControlId control) {
  if (control == 0) {
    windowAlerts_.clear();
    dirty_ = true;
  } else if (auto* s = state(control)) {
    s->alerts.clear();
    changed(*s);
  }
}

bool Window::alerted(const ControlState* s, int key) const {
  const auto has = [key](const std::vector<int>& keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  };
  // A key alerted on the window counts for every control, even when s is null.
  return (s && has(s->alerts)) || has(windowAlerts_);
}

int Window::selectedTab(ControlId sheet) const {
  const auto* s = state(sheet);
  // Anything but a sheet answers 0, which no tab number matches.
  return s && type(sheet) == ControlType::Sheet ? static_cast<int>(s->value) : 0;
}
void Window::setSelectedTab(ControlId sheet, int tab) {
  auto* s = state(sheet);
  if (!s || type(sheet) != ControlType::Sheet) return;
  s->value = tab;
  changed(*s);
}

int Window::choice(ControlId list) const {
  const auto* s = state(list);
  return s ? s->list.choice : 0;
}
void Window::setChoice(ControlId list, int row) {
  auto* s = state(list);
  if (!s || type(list) != ControlType::List) return;
  // Rows added since the list was last shown count: the choice is kept within the rows it has now, not the
  // ones it had.
  const ControlDef& def = defOf(list);
  if (def.source && def.source.version() != s->listVersion) refreshList(def, *s);
  s->list.choice = row;
  showChoice(s->list);
  changed(*s);
}
int Window::visibleRows(ControlId list) const {
  const auto* s = state(list);
  return s ? s->list.visibleRows : 0;
}
int Window::rowCount(ControlId list) const {
  const auto* s = state(list);
  // Reads the source directly, so the answer can differ from the count the list last showed.
  if (!s || !exists(list) || !defOf(list).source) return 0;
  return static_cast<int>(defOf(list).source.count());
}
int Window::top(ControlId list) const {
  const auto* s = state(list);
  return s ? s->list.top : 0;
}
void Window::setThumb(ControlId list, int position) {
  if (auto* s = state(list)) {
    // Kept in the thumb's 0-100 range.
    s->thumb = std::clamp(position, 0, 100);
    changed(*s);
  }
}
void Window::setScrollBar(ControlId list, bool shown) {
  if (auto* s = state(list)) {
    s->scrollBar = shown;
    changed(*s);
  }
}

void Window::setScrollRange(ControlId scrollBar, std::int64_t maximum, int page) {
  auto* s = state(scrollBar);
  if (!s || type(scrollBar) != ControlType::ScrollBar) return;
  s->scrollMaximum = std::max<std::int64_t>(0, maximum);
  s->scrollPage = std::max(0, page);
  // The value is pulled into the new range: maximum 50 with value 80 leaves 50.
  s->value = std::clamp<std::int64_t>(s->value, 0, s->scrollMaximum);
  changed(*s);
}

void Window::setMaximized(bool on) {
  if (on == maximized_) return;
  // Maximizing saves the current place for restoring and queues nothing here. Restoring puts the
  // place back and queues Sized.
  if (on) {
    normal_ = place_;
  } else {
    place_ = normal_;
    queue({Event::Sized});
  }
  maximized_ = on;
  dirty_ = true;
}

void Window::setCaption(std::string_view caption) {
  caption_ = caption;
  dirty_ = true;
}
void Window::setCursor(Cursor cursor) {
  cursor_ = cursor;
  dirty_ = true;
}
void Window::setShown(bool shown) {
  shown_ = shown;
  dirty_ = true;
}
void Window::setStatus(int zone, std::string_view text) {
  if (zone < 1) return;
  // Zones past the current ones are added as needed: zone 5 on three zones grows the list to five.
  if (status_.size() < static_cast<std::size_t>(zone)) status_.resize(static_cast<std::size_t>(zone));
  status_[static_cast<std::size_t>(zone) - 1] = text;
  dirty_ = true;
}

void Window::setTimer(int hundredths) {
  timerHundredths_ = std::max(0, hundredths);
  // Restarting the count from now puts the first tick a full period away.
  lastTick_ = std::chrono::steady_clock::now();
}

std::chrono::steady_clock::time_point Window::nextTimer() const {
  if (timerHundredths_ <= 0) return kNever;
  // Hundredths become milliseconds: 25 gives a tick 250 ms after the last one.
  return lastTick_ + std::chrono::milliseconds(10 * timerHundredths_);
}

// nextReady runs the pass one step per loop, so the events a step queues come out before the next
// step.
void Window::startAcceptAll() {
  pass_.active = true;
  pass_.next = 0;
}

// One step of the accept-all pass: the next entry in tab order that the user could edit is validated.
void Window::stepPass() {
  const auto& controls = def_->controls();
  while (pass_.next < controls.size()) {
    const std::size_t index = pass_.next++;
    const ControlDef& def = controls[index];
    ControlState& s = states_[index];
    const bool editable =
        def.type == ControlType::Entry || def.type == ControlType::Text || def.type == ControlType::Spin;
    // Skipped: controls that are not editable, or are disabled, read-only or hidden.
    if (!editable || s.disabled || s.readOnly || !shown(static_cast<int>(index))) continue;
    if (s.required) {
      const auto read = s.picture.read(s.text);
      const auto* value = std::get_if<ControlValue>(&read);
      if (!value || isZeroOrBlank(*value)) {
        select(def.id);
        return;
      }
    }
    // Only text that differs from what was last shown is accepted, one control per step.
    if (s.text != s.shownText) {
      if (!acceptText(def, s, s.text)) pass_.active = false;
      return;
    }
  }
  pass_.active = false;
  queue({Event::Completed});
}

// Leaving an entry: the text goes through the control's picture into the bound variable.
bool Window::acceptText(const ControlDef& def, ControlState& s, std::string_view text) {
  s.text = text;
  changed(s);
  auto read = s.picture.read(text);
  if (auto* reason = std::get_if<std::string>(&read)) {
    s.rejection = *reason;
    queue({Event::Rejected, def.id});
    return false;
  }
  const ControlValue& value = std::get<ControlValue>(read);
  try {
    if (def.use) def.use.set(value);
  } catch (const ValueError& e) {
    s.rejection = e.what();
    queue({Event::Rejected, def.id});
    return false;
  }
  s.rejection.clear();
  // Formatted from the variable after setting, so the screen shows what it holds. Without a
  // variable, the read value is used.
  s.text = s.shownText = s.picture.format(def.use ? def.use.get() : value);
  if (def.type == ControlType::Spin) s.value = toWhole(value);
  queue({Event::Accepted, def.id, def.id});
  return true;
}

}  // namespace runtime
