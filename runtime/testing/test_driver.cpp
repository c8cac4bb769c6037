/*
 * Installs the driver as the front end and keeps the open windows that window threads report
 * through opened and closed, in opening order. Each action picks the current window and checks the
 * control in that window's published view. It then sends Input and lets waitIdle poll until every
 * window thread is idle. The callbacks ask, choosePrinter, popup and chooseSaveFile run on
 * procedure threads, use up the answer queues under mutex_, and leave an unexpected text for
 * waitIdle to throw.
 */
#include "runtime/testing/test_driver.h"

#include <algorithm>
#include <thread>

#include "runtime/process/threads.h"
#include "runtime/window/window_thread.h"

namespace runtime {
namespace {

// view() is null until the window thread has published a view. Every read and every reachability
// check goes through here, so they all fail the same way.
std::shared_ptr<const WindowView> viewOf(const std::shared_ptr<WindowLink>& window) {
  auto view = window->view();
  if (!view) throw DriverError("La ventana todavía no se mostró.");
  return view;
}

}  // namespace

// From here on, windows, boxes and dialogs report to this driver through the overrides below.
TestDriver::TestDriver(std::chrono::milliseconds patience) : patience_(patience) { setFrontEnd(this); }

// Procedures end first so that no thread calls back into a driver being destroyed. The front end
// is cleared only if it is still this driver.
TestDriver::~TestDriver() {
  endProcedures();
  if (frontEnd() == this) setFrontEnd(nullptr);
}

// Each window thread is abandoned before the join, so that procedures waiting on a window can
// return instead of blocking joinAllThreads.
void TestDriver::endProcedures() {
  for (auto& thread : WindowThread::all()) thread->abandon();
  joinAllThreads();
}

void TestDriver::start(std::function<void()> procedure) {
  startThread(std::move(procedure));
  waitIdle();
}

// Polls every millisecond and fails once patience_ has passed (twenty seconds by default). A
// procedure that never settles therefore fails the action instead of hanging the test.
void TestDriver::waitIdle() {
  const auto deadline = std::chrono::steady_clock::now() + patience_;
  while (!WindowThread::allIdle()) {
    if (std::chrono::steady_clock::now() > deadline) {
      throw DriverError("Los procedimientos no quedaron esperando una acción del usuario.");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The unexpected text is read only after the threads are idle, so it covers everything the
  // action set off. It is cleared as it is thrown, so one stray dialog fails one action only.
  std::lock_guard lock(mutex_);
  if (!unexpected_.empty()) {
    const std::string text = unexpected_;
    unexpected_.clear();
    throw DriverError(text);
  }
}

// True once no thread started by startThread is still running.
bool TestDriver::finished() const { return runningThreads() == 0; }

void TestDriver::use(std::string_view caption) {
  std::lock_guard lock(mutex_);
  chosen_ = caption;
}

std::vector<std::string> TestDriver::captions() const {
  std::vector<std::shared_ptr<WindowLink>> open;
  {
    std::lock_guard lock(mutex_);
    open = windows_;
  }
  std::vector<std::string> out;
  for (const auto& window : open) out.push_back(viewOf(window)->caption);
  return out;
}

// With no open window, every action and read throws here.
std::shared_ptr<WindowLink> TestDriver::current() const {
  std::lock_guard lock(mutex_);
  if (windows_.empty()) throw DriverError("No hay ninguna ventana abierta.");
  // The search runs from the newest window, so of several windows with the chosen caption the last
  // opened wins. Windows without a view are skipped. When no caption matches, the code falls back
  // to the last opened window.
  if (!chosen_.empty()) {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
      if (auto view = (*it)->view(); view && view->caption == chosen_) return *it;
    }
  }
  return windows_.back();
}

std::shared_ptr<const WindowView> TestDriver::currentView() const { return viewOf(current()); }

// A linear search of the view's controls by id. A missing id throws with the window's caption.
const ControlView& TestDriver::control(const WindowView& view, ControlId id) const {
  const auto at =
      std::find_if(view.controls.begin(), view.controls.end(), [id](const ControlView& c) { return c.id == id; });
  if (at == view.controls.end()) {
    throw DriverError("La ventana \"" + view.caption + "\" no tiene el control " + std::to_string(id) + ".");
  }
  return *at;
}

std::shared_ptr<WindowLink> TestDriver::reachable(ControlId id, bool editable) const {
  auto window = current();
  const auto view = viewOf(window);
  const ControlView& c = control(*view, id);
  std::string why;
  // The checks run in a fixed order and the first failure is the one reported. For example, a
  // control that is both hidden and disabled reports that it is not in view.
  if (!view->interactive)
    why = "la ventana está inactiva";
  else if (!c.visible)
    why = "el control no está a la vista";
  else if (!c.enabled)
    why = "el control está deshabilitado";
  else if (editable && c.readOnly)
    why = "el control es de sólo lectura";
  if (!why.empty()) throw DriverError("No se puede usar el control " + std::to_string(id) + ": " + why + ".");
  return window;
}

// Every public action ends here, so it returns only after the procedures wait for input again. It
// can also throw for a dialog that nobody announced while it ran.
void TestDriver::act(const std::shared_ptr<WindowLink>& window, Input input) {
  window->send(std::move(input));
  waitIdle();
}

void TestDriver::type(ControlId entry, std::string_view text) {
  auto window = reachable(entry, true);
  // Focus is sent without waiting, so both inputs are queued before the single waitIdle. The
  // Commit input then carries the text that replaces the entry's.
  window->send(makeInput(Input::Kind::Focus, entry));
  Input commit = makeInput(Input::Kind::Commit, entry);
  commit.text = text;
  act(window, std::move(commit));
}

void TestDriver::press(ControlId control) {
  auto window = reachable(control);
  const ControlType type = this->control(*viewOf(window), control).type;
  // Only buttons and check boxes take focus before the press. Menu items and toolbar buttons are
  // pressed without moving it.
  if (type == ControlType::Button || type == ControlType::Check) window->send(makeInput(Input::Kind::Focus, control));
  act(window, makeInput(Input::Kind::Press, control));
}

void TestDriver::selectTab(ControlId sheet, int tab) {
  act(reachable(sheet), makeInput(Input::Kind::SelectTab, sheet, tab));
}

void TestDriver::selectRow(ControlId list, int row) {
  act(reachable(list), makeInput(Input::Kind::SelectRow, list, row));
}

// The row is selected before OpenRow arrives, and only the second input waits for idleness.
void TestDriver::doubleClick(ControlId list, int row) {
  auto window = reachable(list);
  window->send(makeInput(Input::Kind::SelectRow, list, row));
  act(window, makeInput(Input::Kind::OpenRow, list, row));
}

// The scroll event travels as the input's number and the thumb position in x.
void TestDriver::scroll(ControlId list, int scrollEvent, int thumb) {
  Input input = makeInput(Input::Kind::Scroll, list, scrollEvent);
  input.x = thumb;
  act(reachable(list), std::move(input));
}

void TestDriver::pressKey(ControlId control, int key, char character) {
  Input input = makeInput(Input::Kind::Key, control, key);
  input.character = character;
  // Control 0 addresses the window itself and skips every reachability check, including whether
  // the window is interactive.
  act(control == 0 ? current() : reachable(control), std::move(input));
}

void TestDriver::spin(ControlId control, int steps) {
  act(reachable(control, true), makeInput(Input::Kind::Spin, control, steps));
}

void TestDriver::click(ControlId image, int mouseKey, int x, int y) {
  Input input = makeInput(Input::Kind::Click, image, mouseKey);
  input.x = x;
  input.y = y;
  act(reachable(image), std::move(input));
}

// Window-level inputs such as Close and Resize address control 0.
void TestDriver::closeWindow() { act(current(), makeInput(Input::Kind::Close, 0)); }

void TestDriver::resize(int width, int height) {
  Input input = makeInput(Input::Kind::Resize, 0);
  input.x = width;
  input.y = height;
  act(current(), std::move(input));
}

// The screen size is copied under the lock so that the lock is not held while act waits on
// procedures that may call back into the driver.
void TestDriver::maximize() {
  int width = 0, height = 0;
  {
    std::lock_guard lock(mutex_);
    width = screenWidth_;
    height = screenHeight_;
  }
  // A third argument of 1 marks the resize as a maximise, and restore sends 0. With the default
  // screen the window is given 640 by 400.
  Input input = makeInput(Input::Kind::Resize, 0, 1);
  input.x = width;
  input.y = height;
  act(current(), std::move(input));
}

void TestDriver::restore() {
  auto window = current();
  const auto view = viewOf(window);
  // Only a maximised window can be restored, because the size to return to comes from its
  // normalPlace.
  if (!view->maximized) throw DriverError("La ventana \"" + view->caption + "\" no está maximizada.");
  // The model keeps the normal place; the driver, like a screen, gives the window that size back.
  Input input = makeInput(Input::Kind::Resize, 0, 0);
  input.x = view->normalPlace.width;
  input.y = view->normalPlace.height;
  act(window, std::move(input));
}

void TestDriver::setScreen(int width, int height) {
  std::lock_guard lock(mutex_);
  screenWidth_ = width;
  screenHeight_ = height;
}

bool TestDriver::maximized() const { return currentView()->maximized; }

void TestDriver::answerNext(int button) {
  std::lock_guard lock(mutex_);
  answers_.push_back(button);
}

void TestDriver::answerPrinterSetup(std::optional<std::string> printer) {
  std::lock_guard lock(mutex_);
  printerAnswers_.push_back(std::move(printer));
}

std::string TestDriver::caption() const { return currentView()->caption; }
std::string TestDriver::text(ControlId id) const { return control(*currentView(), id).text; }
std::int64_t TestDriver::value(ControlId id) const { return control(*currentView(), id).value; }
Rect TestDriver::place(ControlId id) const { return control(*currentView(), id).place; }
bool TestDriver::enabled(ControlId id) const { return control(*currentView(), id).enabled; }
bool TestDriver::visible(ControlId id) const { return control(*currentView(), id).visible; }
bool TestDriver::readOnly(ControlId id) const { return control(*currentView(), id).readOnly; }
bool TestDriver::isDefault(ControlId id) const { return control(*currentView(), id).isDefault; }
std::string TestDriver::tip(ControlId id) const { return control(*currentView(), id).tip; }
Rect TestDriver::windowPlace() const { return currentView()->place; }
std::string TestDriver::status(int zone) const {
  auto view = currentView();
  // Zones are 1-based and out-of-range ones give an empty text instead of throwing. With two
  // zones, both status(0) and status(3) return "".
  if (zone < 1 || static_cast<std::size_t>(zone) > view->status.size()) return {};
  return view->status[static_cast<std::size_t>(zone) - 1];
}
ControlId TestDriver::focus() const { return currentView()->focus; }
bool TestDriver::interactive() const { return currentView()->interactive; }
std::vector<std::vector<std::string>> TestDriver::rows(ControlId list) const {
  return control(*currentView(), list).rows;
}
int TestDriver::choice(ControlId list) const { return control(*currentView(), list).choice; }
int TestDriver::rowCount(ControlId list) const { return control(*currentView(), list).rowCount; }
int TestDriver::top(ControlId list) const { return control(*currentView(), list).top; }

// The thumb position is reported only while the control shows a scroll bar.
std::optional<int> TestDriver::thumb(ControlId list) const {
  const ControlView& shown = control(*currentView(), list);
  return shown.scrollBar ? std::optional<int>(shown.thumb) : std::nullopt;
}

std::vector<ShownMessage> TestDriver::messages() const {
  std::lock_guard lock(mutex_);
  return shown_;
}

int TestDriver::beeps() const {
  std::lock_guard lock(mutex_);
  return beeps_;
}

// Called from window threads. Appending keeps windows_ in opening order, which current relies on
// for its fallback.
void TestDriver::opened(const std::shared_ptr<WindowLink>& window) {
  std::lock_guard lock(mutex_);
  windows_.push_back(window);
}

void TestDriver::changed(const std::shared_ptr<WindowLink>& window) {
  // Like a screen, the driver gives a window the program maximised all its room, and says so.
  const auto view = window->view();
  int width = 0, height = 0;
  {
    std::lock_guard lock(mutex_);
    width = screenWidth_;
    height = screenHeight_;
  }
  // Nothing is sent when the window is not maximised or already has the screen's size. So once the
  // resize has taken effect, later changed calls for that window send nothing more.
  if (!view || !view->maximized || (view->place.width == width && view->place.height == height)) return;
  Input input = makeInput(Input::Kind::Resize, 0, 1);
  input.x = width;
  input.y = height;
  // This uses send rather than act because a callback on a window thread must not wait for the
  // threads to go idle.
  window->send(std::move(input));
}

// Removes the window by shared-pointer equality. A window that is not in the list leaves windows_
// unchanged.
void TestDriver::closed(const std::shared_ptr<WindowLink>& window) {
  std::lock_guard lock(mutex_);
  windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

// shown.answer starts as the request's default value, which is the reply whenever no usable answer
// is queued. Every box is recorded in shown_, and the box is answered only after the lock is
// released.
void TestDriver::ask(const std::shared_ptr<MessageLink>& box) {
  const MessageRequest& request = box->request();
  ShownMessage shown{request.caption, request.text, request.icon, {}, request.defaultValue};
  for (const auto& [label, value] : request.buttons) shown.buttons.push_back(label);
  const auto offers = [&](int value) {
    return std::any_of(request.buttons.begin(), request.buttons.end(),
                       [value](const auto& b) { return b.second == value; });
  };
  {
    std::lock_guard lock(mutex_);
    // With nothing queued, only the first unexpected text is kept, so waitIdle reports the
    // earliest stray box.
    if (answers_.empty()) {
      if (unexpected_.empty()) unexpected_ = "Mensaje inesperado: \"" + request.caption + "\" " + request.text;
    } else if (!offers(answers_.front())) {
      // A queued button the box does not offer is used up and replaces any earlier unexpected
      // text. For example, buttons valued 6 and 7 with 2 queued fail the action, and the box takes
      // its default.
      unexpected_ = "El mensaje \"" + request.text + "\" no tiene el botón " + std::to_string(answers_.front()) + ".";
      answers_.pop_front();
    } else {
      shown.answer = answers_.front();
      answers_.pop_front();
    }
    shown_.push_back(shown);
  }
  box->answer(shown.answer);
}

std::vector<std::string> TestDriver::printerSetups() const {
  std::lock_guard lock(mutex_);
  return printerSetups_;
}

void TestDriver::choosePrinter(const std::shared_ptr<PrinterSetupLink>& setup) {
  std::optional<std::string> answer;
  {
    std::lock_guard lock(mutex_);
    printerSetups_.push_back(setup->current());
    // The printer offered is recorded before the answer is looked up. A missing answer cancels the
    // set-up and also fails the next action.
    if (printerAnswers_.empty()) {
      if (unexpected_.empty()) unexpected_ = "Configuración de impresora inesperada.";
    } else {
      answer = std::move(printerAnswers_.front());
      printerAnswers_.pop_front();
    }
  }
  // The set-up is answered outside the lock, like the other dialogs.
  if (answer)
    setup->choose(*answer);
  else
    setup->cancel();
}

void TestDriver::answerPopup(std::optional<std::string> item) {
  std::lock_guard lock(mutex_);
  popupAnswers_.push_back(std::move(item));
}

void TestDriver::answerSaveFile(std::optional<std::filesystem::path> file) {
  std::lock_guard lock(mutex_);
  fileAnswers_.push_back(std::move(file));
}

std::vector<ShownPopup> TestDriver::popups() const {
  std::lock_guard lock(mutex_);
  return popups_;
}

std::vector<SaveFileRequest> TestDriver::saveFileDialogs() const {
  std::lock_guard lock(mutex_);
  return fileDialogs_;
}

// Popups follow the same queue discipline as message boxes. A queued nullopt dismisses the menu
// without any error.
void TestDriver::popup(const std::shared_ptr<PopupLink>& menu) {
  const PopupRequest& request = menu->request();
  ShownPopup shown{request.items, request.atPointer, request.control, request.x, request.y, 0};
  {
    std::lock_guard lock(mutex_);
    if (popupAnswers_.empty()) {
      if (unexpected_.empty()) unexpected_ = "Menú emergente inesperado.";
    } else if (const std::optional<std::string> wanted = popupAnswers_.front(); wanted) {
      popupAnswers_.pop_front();
      const auto at = std::find_if(request.items.begin(), request.items.end(),
                                   [&](const PopupItem& item) { return !item.separator && item.text == *wanted; });
      // A missing or disabled item leaves chosen at 0, so the menu is dismissed and the next
      // action fails.
      if (at == request.items.end() || !at->enabled) {
        if (unexpected_.empty()) unexpected_ = "El menú emergente no ofrece \"" + *wanted + "\".";
      } else {
        // The 1-based index counts separators too. For items Copiar, a separator and Pegar,
        // choosing Pegar gives 3.
        shown.chosen = static_cast<int>(at - request.items.begin()) + 1;
      }
    } else {
      popupAnswers_.pop_front();
    }
    popups_.push_back(shown);
  }
  menu->choose(shown.chosen);
}

// Every dialog's request is recorded. A missing answer cancels the dialog and also fails the next
// action.
void TestDriver::chooseSaveFile(const std::shared_ptr<SaveFileLink>& dialog) {
  std::optional<std::filesystem::path> answer;
  {
    std::lock_guard lock(mutex_);
    fileDialogs_.push_back(dialog->request());
    if (fileAnswers_.empty()) {
      if (unexpected_.empty()) unexpected_ = "Diálogo de archivo inesperado: " + dialog->request().title;
    } else {
      answer = std::move(fileAnswers_.front());
      fileAnswers_.pop_front();
    }
  }
  if (answer)
    dialog->choose(*answer);
  else
    dialog->cancel();
}

// Frequency and duration are ignored, and each beep only adds to the count.
void TestDriver::beep(int, int) {
  std::lock_guard lock(mutex_);
  ++beeps_;
}

}  // namespace runtime
