/*
 * Carries out the thread-level window calls. Each box, dialog or popup menu is wrapped in a link
 * with a fresh id and handed to the front end. The calling thread then waits in awaitAnswer for an
 * Answer input carrying that id. Without a front end, boxes print to stderr and return their
 * default, while dialogs and menus return their empty answer. Posts and notifications go into
 * other threads' queues, found through the WindowThread registry.
 */
#include "runtime/window/window_runtime.h"

#include <cstdio>
#include <functional>
#include <memory>

#include "runtime/process/threads.h"
#include "runtime/values/text.h"
#include "runtime/window/window.h"

namespace runtime {

// Every box, dialog and menu link takes its id from this call, and the front end's Answer input
// carries that id back.
std::uint64_t nextLinkId();

namespace {

// Turns a set of Button bits into labelled buttons, in the table's fixed order, each answering
// with its own bit. A set with none of the known bits still gets the Ok button, so a box always
// has one to press.
std::vector<std::pair<std::string, int>> standardButtons(int buttons) {
  static const std::pair<int, std::string_view> labels[] = {
      {Button::Ok, "&Aceptar"},      {Button::Yes, "&Sí"_cp},        {Button::No, "&No"},
      {Button::Abort, "A&nular"},    {Button::Retry, "&Reintentar"}, {Button::Ignore, "&Omitir"},
      {Button::Cancel, "&Cancelar"}, {Button::Help, "A&yuda"}};
  std::vector<std::pair<std::string, int>> out;
  for (const auto& [value, label] : labels) {
    if (buttons & value) out.emplace_back(std::string(label), value);
  }
  if (out.empty()) out.emplace_back(std::string(labels[0].second), Button::Ok);
  return out;
}

// Shows a box or dialog (show) and waits on the calling thread for its answer; the thread counts as being in a
// message box meanwhile. A thread abandoned while it waits gets the fallback.
Input awaitAnswer(WindowThread& thread, std::uint64_t id, Input fallback, const std::function<void()>& show) {
  // Only an Answer input addressed to this id counts; every other input stays queued for the
  // windows.
  const auto isAnswer = [id](const Input& in) { return in.kind == Input::Kind::Answer && in.window == id; };
  thread.setInMessage(true);
  show();
  // take runs before each wait, so an answer already queued is taken at once, even one sent during
  // show(). If the thread is abandoned, the fallback is returned unchanged.
  while (!thread.take(fallback, isAnswer) && !thread.abandoned()) {
    thread.wait(std::chrono::steady_clock::time_point::max(), false, isAnswer);
  }
  thread.setInMessage(false);
  return fallback;
}

int ask(MessageRequest request) {
  const bool known = std::any_of(request.buttons.begin(), request.buttons.end(),
                                 [&](const auto& b) { return b.second == request.defaultValue; });
  // A default that names no button, such as 0, becomes the first button's value. That value is
  // what the stderr path and an abandoned thread return.
  if (!known) request.defaultValue = request.buttons.front().second;
  FrontEnd* front = frontEnd();
  if (!front) {
    std::string text = request.text;
    std::replace(text.begin(), text.end(), '|', '\n');
    std::fprintf(stderr, "%s: %s\n", toUtf8(request.caption).c_str(), toUtf8(text).c_str());
    return request.defaultValue;
  }
  auto thread = WindowThread::current();
  Input fallback = makeInput(Input::Kind::Answer, 0, request.defaultValue);
  auto box = std::make_shared<MessageLink>(nextLinkId(), thread, std::move(request));
  // The answer's number is the value of the button pressed: a Button bit, or a 1-based position
  // for buttons the program words itself.
  return awaitAnswer(*thread, box->id(), std::move(fallback), [&] { front->ask(box); }).number;
}

}  // namespace

int message(std::string_view text, std::string_view caption, Icon icon, int buttons, int defaultButton) {
  return ask({std::string(text), std::string(caption), icon, standardButtons(buttons), defaultButton});
}

int message(std::string_view text, std::string_view caption, Icon icon, std::string_view buttonTexts,
            int defaultButton) {
  MessageRequest request{std::string(text), std::string(caption), icon, {}, defaultButton};
  std::size_t start = 0;
  // Each '|'-separated piece becomes a button, numbered from 1: "&SI|&No" gives &SI as 1 and &No
  // as 2. An empty text still makes one button. When no bar is left, substr takes the rest of the
  // text.
  for (int number = 1;; ++number) {
    const std::size_t bar = buttonTexts.find('|', start);
    request.buttons.emplace_back(std::string(buttonTexts.substr(start, bar - start)), number);
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return ask(std::move(request));
}

bool printerSetup(std::string& printer) {
  FrontEnd* front = frontEnd();
  if (!front) return false;
  auto thread = WindowThread::current();
  auto setup = std::make_shared<PrinterSetupLink>(nextLinkId(), thread, printer);
  const Input answer =
      awaitAnswer(*thread, setup->id(), makeInput(Input::Kind::Answer), [&] { front->choosePrinter(setup); });
  // A number of 0 means the user cancelled; otherwise the printer chosen comes back in the
  // answer's text.
  if (answer.number == 0) return false;
  printer = answer.text;
  return true;
}

namespace {

int showPopup(PopupRequest request) {
  FrontEnd* front = frontEnd();
  auto thread = WindowThread::current();
  Window* window = thread->top();
  // An absent front end, no window on top or an empty item list all give 0, the same answer as a
  // dismissed menu.
  if (!front || !window || request.items.empty()) return 0;
  window->publish();  // the menu opens over what the window shows now
  auto menu = std::make_shared<PopupLink>(nextLinkId(), thread, window->link(), std::move(request));
  const Input answer = awaitAnswer(*thread, menu->id(), makeInput(Input::Kind::Answer), [&] { front->popup(menu); });
  const int items = static_cast<int>(menu->request().items.size());
  // The answer counts only when it names an existing, enabled item. With 3 items, an answer of 4
  // gives 0, and so does 2 when item 2 is disabled.
  return answer.number >= 1 && answer.number <= items && menu->request().items[answer.number - 1].enabled
             ? answer.number
             : 0;
}

}  // namespace

int popupMenu(const std::vector<PopupItem>& items) { return showPopup({items, true, 0, 0, 0}); }

int popupMenu(const std::vector<PopupItem>& items, ControlId control, int x, int y) {
  return showPopup({items, false, control, x, y});
}

std::optional<std::filesystem::path> saveFileDialog(const SaveFileRequest& request) {
  FrontEnd* front = frontEnd();
  if (!front) return std::nullopt;
  auto thread = WindowThread::current();
  auto dialog = std::make_shared<SaveFileLink>(nextLinkId(), thread, request);
  const Input answer =
      awaitAnswer(*thread, dialog->id(), makeInput(Input::Kind::Answer), [&] { front->chooseSaveFile(dialog); });
  if (answer.number == 0 || answer.text.empty()) return std::nullopt;
  return std::filesystem::path(answer.text);
}

void beep(int frequency, int duration) {
  if (FrontEnd* front = frontEnd()) front->beep(frequency, duration);
}

bool postToThread(int thread, int event, ControlId control) {
  auto target = WindowThread::find(thread);
  // A thread that is unknown to the registry, or has no window open, gets nothing, and the caller
  // sees false.
  if (!target || target->openWindows() == 0) return false;
  Input post;
  post.kind = Input::Kind::Post;
  post.number = event;
  post.control = control;
  target->push(std::move(post));
  return true;
}

bool notifyThread(int thread, int code, int parameter) {
  auto target = WindowThread::find(thread);
  if (!target || target->openWindows() == 0) return false;
  target->notify({code, threadNumber(), parameter});
  return true;
}

int notifyOtherThreads(int code, int parameter) {
  const int self = threadNumber();
  int reached = 0;
  for (const auto& thread : WindowThread::all()) {
    // The sender is skipped, and only threads with a window open are counted as reached.
    if (thread->number() == self || thread->openWindows() == 0) continue;
    thread->notify({code, self, parameter});
    ++reached;
  }
  return reached;
}

bool takeNotification(Notification& note) { return WindowThread::current()->takeNotification(note); }

Window* activeWindow() { return WindowThread::current()->top(); }

}  // namespace runtime
