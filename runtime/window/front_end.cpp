/*
 * Holds the process-wide front end and the links through which a front end reaches the model. Each
 * link keeps its id and the procedure's WindowThread. User actions and dialog answers become Input
 * records stamped with that id and pushed onto the thread's queue, and the procedure's thread
 * turns them into events. WindowLink guards its published view and open flag with a mutex. This
 * lets the front end's thread read them while the model publishes new views or closes the window.
 */
#include "runtime/window/front_end.h"

#include <atomic>

#include "runtime/window/window_thread.h"

namespace runtime {
namespace {
// Atomic, so setFrontEnd and frontEnd may run on different threads without a data race.
std::atomic<FrontEnd*> installed{nullptr};
}  // namespace

void setFrontEnd(FrontEnd* front) { installed = front; }
FrontEnd* frontEnd() { return installed; }

WindowLink::WindowLink(std::uint64_t id, std::shared_ptr<WindowThread> thread, std::shared_ptr<const WindowDef> def,
                       std::shared_ptr<WindowLink> owner)
    : id_(id), thread_(std::move(thread)), def_(std::move(def)), owner_(std::move(owner)) {}

int WindowLink::thread() const { return thread_->number(); }

std::shared_ptr<const WindowView> WindowLink::view() const {
  std::lock_guard lock(mutex_);
  return view_;
}

bool WindowLink::isOpen() const {
  std::lock_guard lock(mutex_);
  return open_;
}

// Input for a closed window is dropped. The window field is overwritten, so the input always
// carries this link's id whatever the caller set.
void WindowLink::send(Input input) const {
  if (!isOpen()) return;
  input.window = id_;
  thread_->push(std::move(input));
}

// The view is swapped as a whole pointer. A reader that already took the previous view keeps it
// alive until it lets go.
void WindowLink::publish(std::shared_ptr<const WindowView> view) {
  std::lock_guard lock(mutex_);
  view_ = std::move(view);
}

void WindowLink::markClosed() {
  std::lock_guard lock(mutex_);
  open_ = false;
}

MessageLink::MessageLink(std::uint64_t id, std::shared_ptr<WindowThread> thread, MessageRequest request)
    : id_(id), thread_(std::move(thread)), request_(std::move(request)) {}

int MessageLink::thread() const { return thread_->number(); }

std::vector<std::string> MessageLink::lines() const {
  std::vector<std::string> out;
  for (std::string_view line : messageLines(request_.text)) out.emplace_back(line);
  return out;
}

// The input's number carries the value of the chosen button.
void MessageLink::answer(int value) const {
  Input input;
  input.kind = Input::Kind::Answer;
  input.window = id_;
  input.number = value;
  thread_->push(std::move(input));
}

PrinterSetupLink::PrinterSetupLink(std::uint64_t id, std::shared_ptr<WindowThread> thread, std::string current)
    : id_(id), thread_(std::move(thread)), current_(std::move(current)) {}

int PrinterSetupLink::thread() const { return thread_->number(); }

void PrinterSetupLink::choose(std::string printer) const {
  // Number 1 with the printer's name in text means a choice, and number 0 means cancel.
  // SaveFileLink uses the same convention.
  Input input = makeInput(Input::Kind::Answer, 0, 1);
  input.window = id_;
  input.text = std::move(printer);
  thread_->push(std::move(input));
}

void PrinterSetupLink::cancel() const {
  Input input = makeInput(Input::Kind::Answer, 0, 0);
  input.window = id_;
  thread_->push(std::move(input));
}

PopupLink::PopupLink(std::uint64_t id, std::shared_ptr<WindowThread> thread, std::shared_ptr<WindowLink> window,
                     PopupRequest request)
    : id_(id), thread_(std::move(thread)), window_(std::move(window)), request_(std::move(request)) {}

int PopupLink::thread() const { return thread_->number(); }

// The item number is passed through unchecked: 1-based, or 0 for a dismissed menu.
void PopupLink::choose(int item) const {
  Input input = makeInput(Input::Kind::Answer, 0, item);
  input.window = id_;
  thread_->push(std::move(input));
}

SaveFileLink::SaveFileLink(std::uint64_t id, std::shared_ptr<WindowThread> thread, SaveFileRequest request)
    : id_(id), thread_(std::move(thread)), request_(std::move(request)) {}

int SaveFileLink::thread() const { return thread_->number(); }

// The path travels as its native bytes: a file name need not be Windows-1252.
void SaveFileLink::choose(const std::filesystem::path& file) const {
  Input input = makeInput(Input::Kind::Answer, 0, 1);
  input.window = id_;
  input.text = file.native();
  thread_->push(std::move(input));
}

void SaveFileLink::cancel() const {
  Input input = makeInput(Input::Kind::Answer, 0, 0);
  input.window = id_;
  thread_->push(std::move(input));
}

}  // namespace runtime
