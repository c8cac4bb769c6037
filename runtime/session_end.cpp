#include "runtime/session_end.h"

#include <pthread.h>

#include <ctime>

#include "runtime/window/window_runtime.h"

namespace runtime {

SessionEndWatch::SessionEndWatch(int frameThread) {
  sigemptyset(&signals_);
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&signals_, signal);
  pthread_sigmask(SIG_BLOCK, &signals_, &previous_);
  watcher_ = std::thread([this, frameThread] { watch(frameThread); });
}

SessionEndWatch::~SessionEndWatch() {
  stop_ = true;
  watcher_.join();
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

// Looks for a signal a few times a second, so that stopping never waits long; a request that comes before the
// frame has a window is kept until it has one.
void SessionEndWatch::watch(int frameThread) {
  const timespec pause{0, 100'000'000};
  bool requested = false;
  while (!stop_) {
    if (sigtimedwait(&signals_, nullptr, &pause) > 0) requested = true;
    if (requested && postToThread(frameThread, Event::CloseWindow)) requested = false;
  }
}

}  // namespace runtime
