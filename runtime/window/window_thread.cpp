/*
 * Keeps one WindowThread per thread that uses windows. It is made on the first current() call and
 * held weakly in a process-wide registry, which other threads search to post inputs, notifications
 * and close-down requests. Inputs queue under the object's mutex and wake the thread through its
 * condition variable, or through the front end when the front end hosts the thread. wait publishes
 * the windows, records what the thread waits for, and blocks. idle and allIdle read that record to
 * tell when every started thread is waiting.
 */
#include "runtime/window/window_thread.h"

#include <algorithm>
#include <atomic>

#include "runtime/process/threads.h"
#include "runtime/window/window.h"

namespace runtime {
namespace {

struct Registry {
  std::mutex mutex;
  std::vector<std::weak_ptr<WindowThread>> threads;
};

// Being a function-local static, the registry exists before any thread registers, whatever the
// order of static initialisation.
Registry& registry() {
  static Registry r;
  return r;
}

// Moves with every input queued anywhere, so that a look at all threads in turn can tell whether one of them
// was woken while the others were being looked at.
std::atomic<std::uint64_t> activity{0};

}  // namespace

WindowThread::WindowThread(int number, bool started) : number_(number), started_(started) {}

WindowThread::~WindowThread() = default;

// The calling thread's machinery lives as long as the thread; links held by front ends may keep the object
// longer, but it leaves the registry when its thread ends.
struct ThreadHolder {
  std::shared_ptr<WindowThread> thread;
  // Drops this thread's entry and any expired ones. A front end holding the object through a link
  // keeps it alive, so without this, find() would still return it after its thread ended.
  ~ThreadHolder() {
    if (!thread) return;
    std::lock_guard lock(registry().mutex);
    auto& list = registry().threads;
    list.erase(
        std::remove_if(list.begin(), list.end(), [this](const auto& w) { return w.expired() || w.lock() == thread; }),
        list.end());
  }
};

std::shared_ptr<WindowThread> WindowThread::current() {
  thread_local ThreadHolder mine;
  // On this thread's first call, the new object joins the registry, and entries for objects
  // already destroyed are dropped.
  if (!mine.thread) {
    mine.thread = std::make_shared<WindowThread>(threadNumber(), isStartedThread());
    std::lock_guard lock(registry().mutex);
    auto& list = registry().threads;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& w) { return w.expired(); }), list.end());
    list.push_back(mine.thread);
  }
  return mine.thread;
}

std::shared_ptr<WindowThread> WindowThread::find(int number) {
  for (auto& thread : all()) {
    if (thread->number() == number) return thread;
  }
  return nullptr;
}

std::vector<std::shared_ptr<WindowThread>> WindowThread::all() {
  std::lock_guard lock(registry().mutex);
  std::vector<std::shared_ptr<WindowThread>> out;
  for (const auto& weak : registry().threads) {
    if (auto thread = weak.lock()) out.push_back(std::move(thread));
  }
  return out;
}

bool WindowThread::allIdle() {
  // activity is read before and after the scan, so an input pushed to any thread meanwhile makes
  // the answer false. The count of started threads must also equal runningThreads(), so a started
  // thread that has not registered yet keeps the answer false.
  const std::uint64_t before = activity;
  std::size_t startedThreads = 0;
  for (const auto& thread : all()) {
    if (!thread->started_) continue;
    ++startedThreads;
    if (!thread->idle()) return false;
  }
  return startedThreads == runningThreads() && activity == before;
}

void WindowThread::push(Input input) {
  {
    std::lock_guard lock(mutex_);
    inbox_.push_back(std::move(input));
  }
  ++activity;
  arrived_.notify_all();
  // A thread hosted by a front end waits in the front end's loop, not on arrived_, so the front
  // end is woken too.
  if (FrontEnd* front = frontEnd()) front->wake();
}

void WindowThread::notify(Notification note) {
  {
    std::lock_guard lock(mutex_);
    // The note queues apart from the inbox. The Event::Notify post only wakes the thread, which
    // reads the note with takeNotification.
    notes_.push_back(note);
  }
  Input post;
  post.kind = Input::Kind::Post;
  post.number = Event::Notify;
  push(std::move(post));
}

void WindowThread::setClosingDown(bool on) {
  {
    std::lock_guard lock(mutex_);
    // Each round switched on gets a new number, so consecutive rounds are 1, 2, 3 and never equal.
    // Switching off sets 0. Either way, a refusal left from before is cleared.
    closeDownRound_ = on ? ++roundsStarted_ : 0;
    refused_ = false;
  }
  if (!on) return;
  Input post;
  post.kind = Input::Kind::Post;
  post.number = Event::CloseDown;
  push(std::move(post));
}

int WindowThread::closeDownRound() const {
  std::lock_guard lock(mutex_);
  return closeDownRound_;
}

void WindowThread::refuseCloseDown() {
  std::lock_guard lock(mutex_);
  // A refusal is recorded only while a round is in force.
  if (closeDownRound_ != 0) refused_ = true;
}

bool WindowThread::refusedCloseDown() const {
  std::lock_guard lock(mutex_);
  return refused_;
}

void WindowThread::abandon() {
  {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
  }
  arrived_.notify_all();
  if (FrontEnd* front = frontEnd()) front->wake();
}

bool WindowThread::abandoned() const {
  std::lock_guard lock(mutex_);
  return abandoned_;
}

std::size_t WindowThread::openWindows() const {
  std::lock_guard lock(mutex_);
  return openCount_;
}

bool WindowThread::idle() const {
  std::lock_guard lock(mutex_);
  // Inputs the current wait would not accept don't count against idleness.
  return waiting_ && !timerRunning_ && std::none_of(inbox_.begin(), inbox_.end(), wanted_);
}

// windows_ belongs to its own thread and is changed without the lock; openCount_ mirrors its size
// under the lock for other threads to read.
void WindowThread::opened(Window* window) {
  windows_.push_back(window);
  std::lock_guard lock(mutex_);
  openCount_ = windows_.size();
}

void WindowThread::closed(Window* window) {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
  std::lock_guard lock(mutex_);
  openCount_ = windows_.size();
}

Window* WindowThread::top() const { return windows_.empty() ? nullptr : windows_.back(); }

bool WindowThread::take(Input& input, const std::function<bool(const Input&)>& wanted) {
  std::lock_guard lock(mutex_);
  const auto at = std::find_if(inbox_.begin(), inbox_.end(), wanted);
  if (at == inbox_.end()) return false;
  input = std::move(*at);
  inbox_.erase(at);
  return true;
}

void WindowThread::dropInputsFor(std::uint64_t window) {
  std::lock_guard lock(mutex_);
  // Drops the window's queued inputs but keeps Answer inputs even when their window id matches.
  inbox_.erase(
      std::remove_if(inbox_.begin(), inbox_.end(),
                     [window](const Input& in) { return in.window == window && in.kind != Input::Kind::Answer; }),
      inbox_.end());
}

bool WindowThread::takeNotification(Notification& note) {
  std::lock_guard lock(mutex_);
  if (notes_.empty()) return false;
  note = notes_.front();
  notes_.pop_front();
  return true;
}

void WindowThread::wait(std::chrono::steady_clock::time_point deadline, bool timerRunning,
                        const std::function<bool(const Input&)>& wanted) {
  // Publishing before blocking lets the front ends draw the state the thread has reached.
  for (Window* window : windows_) window->publish();
  FrontEnd* front = frontEnd();
  std::unique_lock lock(mutex_);
  // ready tests wanted_, which is assigned on the next line before ready is first called.
  const auto ready = [this] { return abandoned_ || std::any_of(inbox_.begin(), inbox_.end(), wanted_); };
  wanted_ = wanted;
  // If an accepted input is already queued, the call returns without marking the thread as
  // waiting.
  if (ready()) return;
  waiting_ = true;
  timerRunning_ = timerRunning;
  // The lock is released while the front end's loop runs, because the ready check locks mutex_
  // itself and other threads must still be able to push.
  if (front && front->hostsThisThread()) {
    lock.unlock();
    front->runUntil(
        [&] {
          std::lock_guard inner(mutex_);
          return ready();
        },
        deadline);
    lock.lock();
  } else {
    arrived_.wait_until(lock, deadline, ready);
  }
  // Cleared after either kind of wait, so idle() is false once the thread runs again.
  waiting_ = false;
  timerRunning_ = false;
}

void WindowThread::setInMessage(bool on) {
  inMessage_ = on;
  // Every window is marked dirty, so the next publish sends a view even when nothing else changed.
  for (Window* window : windows_) window->markDirty();
}

}  // namespace runtime
