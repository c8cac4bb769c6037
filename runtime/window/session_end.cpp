#include "runtime/window/session_end.h"

#include <pthread.h>

#include <ctime>

#include "runtime/window/window_runtime.h"

namespace runtime {

SessionEndWatch::SessionEndWatch(int frameThread)
    : SessionEndWatch([frameThread] { return postToThread(frameThread, Event::CloseWindow); }) {}

SessionEndWatch::SessionEndWatch(std::function<bool()> end) {
  sigemptyset(&signals_);
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&signals_, signal);
  pthread_sigmask(SIG_BLOCK, &signals_, &previous_);
  watcher_ = std::thread([this, end = std::move(end)] { watch(end); });
}

void SessionEndWatch::stop() {
  stop_ = true;
  if (watcher_.joinable()) watcher_.join();
}

SessionEndWatch::~SessionEndWatch() {
  stop();
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

// Looks for a signal a few times a second, so that stopping never waits long; a request that cannot be done
// yet (the frame has no window) is kept until it can.
void SessionEndWatch::watch(const std::function<bool()>& end) {
  const timespec pause{0, 100'000'000};
  bool requested = false;
  while (!stop_) {
    if (sigtimedwait(&signals_, nullptr, &pause) > 0) requested = true;
    if (requested && end()) requested = false;
  }
}

}  // namespace runtime
