#pragma once
// The window machinery of one thread: the windows it has open (the last one on top), the inputs the front
// ends sent it, the notifications other threads sent it, and its waiting for them. Inputs arrive from any
// thread; windows are used only by their own thread. A registry of all such threads lets the frame ask the
// others to close and lets the test driver know when every procedure waits for input.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "runtime/window/front_end.h"

namespace runtime {

class Window;

struct Notification {
  int code = 0;
  int thread = 0;  // the sender
  int parameter = 0;
};

class WindowThread {
 public:
  explicit WindowThread(int number, bool started);
  ~WindowThread();

  // The calling thread's machinery, made on first use.
  static std::shared_ptr<WindowThread> current();
  static std::shared_ptr<WindowThread> find(int number);
  static std::vector<std::shared_ptr<WindowThread>> all();
  // True when every started procedure thread waits for input with no input queued and no timer running.
  static bool allIdle();

  int number() const { return number_; }

  // Any thread.
  void push(Input input);
  void notify(Notification note);
  void setClosingDown(bool on);
  void abandon();
  bool abandoned() const;
  std::size_t openWindows() const;
  bool idle() const;

  // The thread itself.
  void opened(Window* window);
  void closed(Window* window);
  Window* top() const;
  const std::vector<Window*>& windows() const { return windows_; }
  // Removes and returns the first queued input that `wanted` accepts.
  bool take(Input& input, const std::function<bool(const Input&)>& wanted);
  void dropInputsFor(std::uint64_t window);
  bool takeNotification(Notification& note);
  // Publishes the open windows, then waits until an input that `wanted` accepts is queued, the deadline
  // passes or the thread is abandoned.
  void wait(std::chrono::steady_clock::time_point deadline, bool timerRunning,
            const std::function<bool(const Input&)>& wanted);
  // The close-down round in force (0 for none): each round asks every window once.
  int closeDownRound() const;
  void refuseCloseDown();
  bool refusedCloseDown() const;
  void setInMessage(bool on);
  bool inMessage() const { return inMessage_; }

 private:
  const int number_;
  const bool started_;
  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<Input> inbox_;
  std::deque<Notification> notes_;
  bool waiting_ = false;
  bool timerRunning_ = false;
  std::function<bool(const Input&)> wanted_;
  int closeDownRound_ = 0;
  int roundsStarted_ = 0;
  bool refused_ = false;
  bool abandoned_ = false;
  std::size_t openCount_ = 0;
  std::vector<Window*> windows_;
  bool inMessage_ = false;
};

}  // namespace runtime
