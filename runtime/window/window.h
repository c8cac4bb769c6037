#pragma once
// An open window of the procedure's thread: its controls' state, its event queue and the calls the window
// framework makes on it. Everything here runs on the thread that opened the window; front ends see the window
// through its WindowLink only. A window opened while another of the same thread is open stands over it: the
// one below stays inactive and gets no events until the one above closes.
//
// The event loop:   WindowEvent e;  while (w.accept(e)) { ...; if (handled) w.skipDefault(); }
// accept() first runs the default processing of the previous event (closing on CloseWindow and CloseDown,
// scrolling a list on a scroll event) unless skipDefault() was called for it, then returns the next event:
// posted ones first, then the accept-all pass, the timer, and the user's inputs in the order they came.
// It returns false once the window has closed.
//
// Calls that name a control that the window does not have do nothing (reads give empty values), so the
// framework can address controls a particular window lacks.
//
// Leaving an entry whose text changed reads the text through the control's picture into the bound variable
// (Accepted) or keeps it on screen (Rejected, the reason in rejection()). A rejection, like the program's
// select(), drops the user's actions still queued behind it.
//
// Closing the frame (WindowDef::frame()) asks the windows of every other thread to close (CloseDown) and waits,
// keeping its own thread's front end running, until they have all closed and their threads have ended; when one
// of them refuses (its user chose to keep it), everything stays open.

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/window/entry_picture.h"
#include "runtime/window/events.h"
#include "runtime/window/front_end.h"
#include "runtime/window/list_motion.h"
#include "runtime/window/window_def.h"
#include "runtime/window/window_view.h"

namespace runtime {

class WindowThread;

class Window {
 public:
  // Opens the window on the calling thread, owned by `owner` when given, shows every bound variable and
  // queues OpenWindow.
  explicit Window(WindowDef def, Window* owner = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool accept(WindowEvent& event);
  void skipDefault() { defaultPending_ = false; }
  void close();
  bool isOpen() const { return open_; }
  const WindowEvent& currentEvent() const { return current_; }
  // Queues an event for the program; an Accepted event posted to a control comes as that control accepted.
  void post(int event, ControlId control = 0);
  // The program presses a key as the user would, on the control that has the focus.
  void pressKey(int key);

  // Focus. Selecting a control ends an accept-all pass and drops user actions still queued behind it.
  void select(ControlId control);
  ControlId focus() const { return focus_; }

  // Variables to controls and back; 0 for every control, or a range of control numbers.
  void display(ControlId first = 0, ControlId last = 0);
  void update(ControlId first = 0, ControlId last = 0);

  void enable(ControlId first, ControlId last = 0);
  void disable(ControlId first, ControlId last = 0);
  void hide(ControlId first, ControlId last = 0);
  void show(ControlId first, ControlId last = 0);
  bool exists(ControlId control) const;
  ControlType type(ControlId control) const;
  bool enabled(ControlId control) const;
  bool visible(ControlId control) const;  // not hidden, its parents shown, on the selected tab
  bool readOnly(ControlId control) const;
  void setReadOnly(ControlId control, bool on);
  bool required(ControlId control) const;
  void setRequired(ControlId control, bool on);
  std::string text(ControlId control) const;  // an entry's text as shown; a label or caption otherwise
  void setText(ControlId control, std::string_view text);
  std::string picture(ControlId control) const;
  void setPicture(ControlId control, std::string_view picture);
  std::int64_t value(ControlId control) const;  // check 0/1, spin, progress
  void setValue(ControlId control, std::int64_t value);
  // Why the entry's text was last refused (Spanish), empty after it was accepted.
  std::string rejection(ControlId control) const;
  std::string tip(ControlId control) const;
  void setTip(ControlId control, std::string_view tip);
  bool isDefault(ControlId control) const;
  void setDefault(ControlId control, bool on);
  Rect position(ControlId control) const;
  void setPosition(ControlId control, Rect place);
  void alert(ControlId control, int key);  // control 0: the key alerts wherever the focus is
  void clearAlerts(ControlId control);

  int selectedTab(ControlId sheet) const;  // 1-based
  void setSelectedTab(ControlId sheet, int tab);
  int choice(ControlId list) const;
  void setChoice(ControlId list, int row);
  int visibleRows(ControlId list) const;
  int rowCount(ControlId list) const;
  int top(ControlId list) const;                // first row shown
  void setThumb(ControlId list, int position);  // page-mode lists: the program places the thumb
  void setScrollBar(ControlId list, bool shown);
  // A scroll bar's range: offsets 0 to maximum, `page` being the room shown at once (a click beside the thumb
  // moves that far). The value is kept within the range. The user's scrolling comes as NewSelection.
  void setScrollRange(ControlId scrollBar, std::int64_t maximum, int page);

  const std::string& caption() const { return caption_; }
  void setCaption(std::string_view caption);
  bool acceptAll() const { return pass_.active; }
  // Starts the accept-all pass: every entry is validated in tab order, then Completed is posted. A required
  // entry left empty, or text its picture refuses, stops the pass on that control.
  void startAcceptAll();
  int timer() const { return timerHundredths_; }
  void setTimer(int hundredths);
  Cursor cursor() const { return cursor_; }
  void setCursor(Cursor cursor);
  // The whole window hidden or shown again (a report's progress window while it waits or previews); a hidden
  // window keeps its events and timer.
  bool shown() const { return shown_; }
  void setShown(bool shown);
  void setStatus(int zone, std::string_view text);
  // Where the window is and its client area's size; while maximised, the size the front end gave it.
  Rect place() const { return place_; }
  // The place it goes back to when it is no longer maximised.
  Rect normalPlace() const { return maximized_ ? normal_ : place_; }
  bool maximized() const { return maximized_; }
  // The program maximises the window or puts it back at its normal place; the front end reports the size
  // it then has, which comes as Sized.
  void setMaximized(bool on);

  int thread() const;
  const std::shared_ptr<WindowLink>& link() const { return link_; }
  // Front ends and the thread machinery.
  void takeInput(const Input& input);
  void publish();
  void markDirty() { dirty_ = true; }
  bool isFrame() const { return def_->isFrame(); }
  // The window as it was described (its designed place, its controls).
  const WindowDef& definition() const { return *def_; }

 private:
  struct ControlState {
    std::string text;
    std::string shownText;  // the text as last displayed or accepted: leaving an entry unchanged accepts nothing
    std::int64_t value = 0;
    bool hidden = false, disabled = false, readOnly = false, required = false, isDefault = false;
    std::string tip;
    std::vector<int> alerts;
    Rect place;
    EntryPicture picture;
    std::string rejection;
    ListMotion list;
    int thumb = 0;
    bool scrollBar = false;
    std::int64_t scrollMaximum = 0;  // scroll bars
    int scrollPage = 0;
    std::uint64_t listVersion = ~0ull;
    std::uint64_t serial = 1;
  };
  struct Pass {
    bool active = false;
    std::size_t next = 0;
  };

  ControlState* state(ControlId control);
  const ControlState* state(ControlId control) const;
  const ControlDef& defOf(ControlId control) const;
  void changed(ControlState& s);
  template <class Change>
  void forRange(ControlId first, ControlId last, Change change);
  void queue(WindowEvent event);
  bool nextReady(WindowEvent& event);
  void takeQueuedInputs();  // every input already waiting, without waiting for more
  void runDefault();
  void closeByDefault();
  bool closeDownOthers();
  void displayControl(const ControlDef& def, ControlState& s);
  bool acceptText(const ControlDef& def, ControlState& s, std::string_view text);
  bool shown(int index) const;
  int tabNumber(int tabIndex) const;
  void stepPass();
  void dropQueuedInput();
  void refreshList(const ControlDef& def, ControlState& s);
  void chooseRow(const ControlDef& def, ControlState& s, int row);
  void pressControl(const ControlDef& def, ControlState& s);
  void keyPressed(const ControlDef* def, ControlState* s, const Input& input);
  void spinBy(const ControlDef& def, ControlState& s, int steps);
  void scrollBy(const ControlDef& def, ControlState& s, const Input& input);
  void resizeBy(const Input& input);
  bool alerted(const ControlState* s, int key) const;
  bool focusable(const ControlDef& def, const ControlState& s) const;
  std::shared_ptr<const WindowView> buildView() const;
  std::chrono::steady_clock::time_point nextTimer() const;

  std::shared_ptr<const WindowDef> def_;
  std::vector<ControlState> states_;
  std::shared_ptr<WindowThread> thread_;
  std::shared_ptr<WindowLink> link_;
  std::deque<WindowEvent> events_;
  WindowEvent current_;
  bool defaultPending_ = false;
  bool open_ = true;
  int closeDownRound_ = 0;
  ControlId focus_ = 0;
  std::uint64_t focusSerial_ = 1;
  std::string caption_;
  Rect place_;
  Rect normal_;  // the place before it was maximised
  bool maximized_ = false;
  Cursor cursor_ = Cursor::Arrow;
  bool shown_ = true;
  std::vector<int> windowAlerts_;
  std::vector<std::string> status_;
  int timerHundredths_ = 0;
  std::chrono::steady_clock::time_point lastTick_;
  Pass pass_;
  bool dirty_ = true;
  std::uint64_t generation_ = 1;
  bool lastInteractive_ = true;
};

}  // namespace runtime
