#pragma once
// The meeting point of the window model and its front ends (the Qt adapter, the test driver). The model,
// on the procedure's thread, tells the front end when a window opens, changes or closes and when a message
// box must be shown; it never waits for the front end. The front end, on its own thread, reads the window's
// published view and sends the user's actions back as inputs; the procedure's thread turns them into events.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/window/events.h"
#include "runtime/window/window_def.h"
#include "runtime/window/window_view.h"

namespace runtime {

// One user action, as a front end reports it.
struct Input {
  enum class Kind : std::uint8_t {
    Focus,      // the control received the focus
    Commit,     // an entry was left (or Enter pressed) with this text
    Press,      // a button, check box, menu item or toolbar button
    SelectTab,  // number: the tab (1-based) chosen on the sheet
    SelectRow,  // number: the list row clicked
    OpenRow,    // number: the list row double-clicked
    Key,        // number: the key code; character: the character typed
    Scroll,     // number: the scroll event (ScrollUp ... ScrollBottom, ScrollDrag); x: the thumb position
                // (0-100 on a list, the offset itself on a scroll bar)
    Spin,       // number: +1 or -1 steps of a spin's arrows
    Click,      // number: the mouse key code; x, y: the point in dialog units (images)
    Close,      // the window's close box
    Activate,   // the user brought the window to the front
    Resize,     // x, y: the new width and height in dialog units; number: 1 when it is now maximised, else 0
    Move,       // x, y: where the user moved the window to, in dialog units (a normal window's place)
    Answer,     // number: the button chosen in message box `window`
    Post,       // number: an event another thread posted to this thread's window on top (control: its control)
  };
  Kind kind = Kind::Focus;
  std::uint64_t window = 0;  // the window (or message box) it is meant for
  ControlId control = 0;
  std::string text;
  int number = 0;
  char character = 0;
  int x = 0, y = 0;
};

inline Input makeInput(Input::Kind kind, ControlId control = 0, int number = 0) {
  Input input;
  input.kind = kind;
  input.control = control;
  input.number = number;
  return input;
}

class WindowThread;

// A window as the front ends know it; shared between the procedure's thread and the front end.
class WindowLink {
 public:
  WindowLink(std::uint64_t id, std::shared_ptr<WindowThread> thread, std::shared_ptr<const WindowDef> def,
             std::shared_ptr<WindowLink> owner);

  std::uint64_t id() const { return id_; }
  int thread() const;
  const WindowDef& def() const { return *def_; }  // front ends must not touch the bindings in it
  const std::shared_ptr<WindowLink>& owner() const { return owner_; }
  std::shared_ptr<const WindowView> view() const;
  bool isOpen() const;
  // The input path: callable from any thread; ignored once the window has closed.
  void send(Input input) const;

  void publish(std::shared_ptr<const WindowView> view);
  void markClosed();

 private:
  std::uint64_t id_;
  std::shared_ptr<WindowThread> thread_;
  std::shared_ptr<const WindowDef> def_;
  std::shared_ptr<WindowLink> owner_;
  mutable std::mutex mutex_;
  std::shared_ptr<const WindowView> view_;
  bool open_ = true;
};

// A message box waiting for its answer. Buttons are (label, value) pairs in the order they are shown.
struct MessageRequest {
  std::string text;  // "|" breaks a line
  std::string caption;
  Icon icon = Icon::Default;
  std::vector<std::pair<std::string, int>> buttons;
  int defaultValue = 0;
};

class MessageLink {
 public:
  MessageLink(std::uint64_t id, std::shared_ptr<WindowThread> thread, MessageRequest request);
  std::uint64_t id() const { return id_; }
  int thread() const;
  const MessageRequest& request() const { return request_; }
  // The box's lines ("|" split).
  std::vector<std::string> lines() const;
  // Callable from any thread, once.
  void answer(int value) const;

 private:
  std::uint64_t id_;
  std::shared_ptr<WindowThread> thread_;
  MessageRequest request_;
};

// The printer set-up dialog waiting for the user's choice. The printer is a name the front end's printing
// knows; empty stands for the system's default printer.
class PrinterSetupLink {
 public:
  PrinterSetupLink(std::uint64_t id, std::shared_ptr<WindowThread> thread, std::string current);
  std::uint64_t id() const { return id_; }
  int thread() const;
  const std::string& current() const { return current_; }
  // Callable from any thread, once.
  void choose(std::string printer) const;
  void cancel() const;

 private:
  std::uint64_t id_;
  std::shared_ptr<WindowThread> thread_;
  std::string current_;
};

// A popup menu waiting for the user's choice, over the window it belongs to: at a point of one of its
// controls (dialog units within it; control 0: the client area), or at the mouse pointer.
struct PopupItem {
  std::string text;  // "&" marks the access key
  bool ticked = false;
  bool enabled = true;
  bool separator = false;  // a line between groups of items: it keeps its number but cannot be chosen

  static PopupItem line() { return {{}, false, false, true}; }
};

struct PopupRequest {
  std::vector<PopupItem> items;
  bool atPointer = true;
  ControlId control = 0;
  int x = 0, y = 0;
};

class PopupLink {
 public:
  PopupLink(std::uint64_t id, std::shared_ptr<WindowThread> thread, std::shared_ptr<WindowLink> window,
            PopupRequest request);
  std::uint64_t id() const { return id_; }
  int thread() const;
  const std::shared_ptr<WindowLink>& window() const { return window_; }
  const PopupRequest& request() const { return request_; }
  // Callable from any thread, once: the item chosen (1-based), 0 when the user dismissed the menu.
  void choose(int item) const;

 private:
  std::uint64_t id_;
  std::shared_ptr<WindowThread> thread_;
  std::shared_ptr<WindowLink> window_;
  PopupRequest request_;
};

// The dialog in which the user names a file to write (or, existing, one to read), waiting for the answer.
struct SaveFileRequest {
  std::string title;  // Windows-1252
  std::filesystem::path suggested;
  std::string kind;       // what the files are, Windows-1252 ("Documentos PDF")
  std::string extension;  // without the dot ("pdf"): the filter, and added to a name typed without it
  bool existing = false;  // a file to read: only an existing one can be chosen, and its name is kept as it is
};

class SaveFileLink {
 public:
  SaveFileLink(std::uint64_t id, std::shared_ptr<WindowThread> thread, SaveFileRequest request);
  std::uint64_t id() const { return id_; }
  int thread() const;
  const SaveFileRequest& request() const { return request_; }
  // Callable from any thread, once.
  void choose(const std::filesystem::path& file) const;
  void cancel() const;

 private:
  std::uint64_t id_;
  std::shared_ptr<WindowThread> thread_;
  SaveFileRequest request_;
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Called on the procedure's thread; they must return at once.
  virtual void opened(const std::shared_ptr<WindowLink>& window) = 0;
  virtual void changed(const std::shared_ptr<WindowLink>& window) = 0;
  virtual void closed(const std::shared_ptr<WindowLink>& window) = 0;
  virtual void ask(const std::shared_ptr<MessageLink>& box) = 0;
  virtual void beep(int frequency, int duration) = 0;
  // A front end that cannot print cancels the set-up at once.
  virtual void choosePrinter(const std::shared_ptr<PrinterSetupLink>& setup) { setup->cancel(); }
  // A front end without menus or file dialogs dismisses them at once.
  virtual void popup(const std::shared_ptr<PopupLink>& menu) { menu->choose(0); }
  virtual void chooseSaveFile(const std::shared_ptr<SaveFileLink>& dialog) { dialog->cancel(); }

  // A front end whose own event loop runs on some thread (the GUI thread) keeps it running while a procedure
  // on that very thread waits for input: runUntil returns when ready() holds or the deadline passes, and
  // wake() makes it look at ready() again.
  virtual bool hostsThisThread() const { return false; }
  virtual void runUntil(const std::function<bool()>& ready, std::chrono::steady_clock::time_point deadline) {
    (void)ready;
    (void)deadline;
  }
  virtual void wake() {}
};

// The front end in use; none means windows open unseen and message boxes go to the standard error with
// their default answer.
void setFrontEnd(FrontEnd* frontEnd);
FrontEnd* frontEnd();

}  // namespace runtime
