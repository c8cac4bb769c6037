#pragma once
// The end of the user's session (SIGTERM, SIGHUP) and Ctrl+C in a terminal (SIGINT) become a request to close
// the frame, the same one its close box makes: the procedures are asked to close first and the program then
// shuts down in order, putting back what it changed.

#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

namespace runtime {

class SessionEndWatch {
 public:
  // Construct it on the main thread before any other thread starts: it blocks the signals on this thread and on
  // every thread started after it, and a thread of its own waits for them. Each one posts CloseWindow to the
  // window on top of thread `frameThread`, as soon as that thread has one.
  explicit SessionEndWatch(int frameThread);
  // The same with what a signal does instead: end() is called on the watcher's thread, and again at each look
  // until it answers true (done).
  explicit SessionEndWatch(std::function<bool()> end);
  // Stops watching: once it returns, end() is not running and is not called again. Call it before what end()
  // reaches goes away (the front end that a request wakes); the signals stay blocked until destruction.
  void stop();
  // Stops watching; the signals are unblocked again.
  ~SessionEndWatch();
  SessionEndWatch(const SessionEndWatch&) = delete;
  SessionEndWatch& operator=(const SessionEndWatch&) = delete;

 private:
  void watch(const std::function<bool()>& end);

  sigset_t signals_;
  sigset_t previous_;
  std::atomic<bool> stop_{false};
  std::thread watcher_;
};

}  // namespace runtime
