#include "runtime/process/threads.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "runtime/process/activity.h"
#include "runtime/values/text.h"

namespace runtime {
namespace {

struct Hooks {
  std::mutex mutex;
  std::vector<std::pair<ThreadHook, ThreadHook>> pairs;
};

Hooks& hooks() {
  static Hooks h;
  return h;
}

std::vector<std::pair<ThreadHook, ThreadHook>> snapshotHooks() {
  std::lock_guard lock(hooks().mutex);
  return hooks().pairs;
}

// Started threads are joinable. A thread counts as running until the last of its thread-locals is destroyed (the
// window registry entry, the database sessions, the error status...); it then waits in `ended` until a caller of
// startThread or joinAllThreads joins it, which also waits out what the C library and Qt free after that.
struct Group {
  std::mutex mutex;
  std::condition_variable ended;
  std::size_t running = 0;
  std::vector<pthread_t> toJoin;
  std::size_t joining = 0;  // taken from toJoin, join not yet returned
};

Group& group() {
  static Group g;
  return g;
}

// Joins the threads whose thread-locals are gone (lock held on entry and on return).
void joinEnded(std::unique_lock<std::mutex>& lock) {
  std::vector<pthread_t> ids;
  ids.swap(group().toJoin);
  if (ids.empty()) return;
  group().joining += ids.size();
  lock.unlock();
  for (pthread_t id : ids) pthread_join(id, nullptr);
  lock.lock();
  group().joining -= ids.size();
  group().ended.notify_all();
}

// The first thread-local a started thread makes, so the last one destroyed: its destructor marks the thread ended.
struct EndOfThread {
  ~EndOfThread() {
    std::lock_guard lock(group().mutex);
    group().toJoin.push_back(pthread_self());
    --group().running;
    group().ended.notify_all();
  }
};

std::mutex firstMutex;
bool firstTaken = false;
thread_local bool isFirst = false;
// The hooks a scope started with, so it ends with the same ones even if the list changed meanwhile.
thread_local std::vector<std::pair<ThreadHook, ThreadHook>>* scopeHooks = nullptr;

constexpr std::size_t kMinimumStack = 8u << 20;

std::atomic<int> lastNumber{0};
thread_local int number = 0;
thread_local bool started = false;

struct ThreadStart {
  std::function<void()> procedure;
  int number;
};

void* runThread(void* arg) {
  thread_local EndOfThread end;
  std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(arg));
  number = start->number;
  started = true;
  try {
    ThreadScope scope;
    start->procedure();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "varnobc: error no controlado en un hilo: %s\n", toUtf8(e.what()).c_str());
  } catch (...) {
    std::fprintf(stderr, "varnobc: error no controlado en un hilo\n");
  }
  return nullptr;
}

}  // namespace

void addThreadHooks(ThreadHook onStart, ThreadHook onEnd) {
  std::lock_guard lock(hooks().mutex);
  hooks().pairs.emplace_back(std::move(onStart), std::move(onEnd));
}

void clearThreadHooks() {
  std::lock_guard lock(hooks().mutex);
  hooks().pairs.clear();
}

bool isFirstThread() { return isFirst; }

ThreadScope::ThreadScope() {
  {
    std::lock_guard lock(firstMutex);
    if (!firstTaken) {
      firstTaken = true;
      isFirst = true;
    }
  }
  scopeHooks = new std::vector<std::pair<ThreadHook, ThreadHook>>(snapshotHooks());
  for (auto& [onStart, onEnd] : *scopeHooks) {
    if (onStart) onStart();
  }
}

ThreadScope::~ThreadScope() {
  std::unique_ptr<std::vector<std::pair<ThreadHook, ThreadHook>>> owned(scopeHooks);
  scopeHooks = nullptr;
  for (auto it = owned->rbegin(); it != owned->rend(); ++it) {
    if (it->second) it->second();
  }
}

int threadNumber() {
  if (number == 0) number = ++lastNumber;
  return number;
}

bool isStartedThread() { return started; }

int startThread(std::function<void()> procedure, std::size_t stackBytes) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, std::max(stackBytes, kMinimumStack));
  const int newNumber = ++lastNumber;
  // A procedure started by another does its work: the audit trail names it as the one that started it.
  auto* start = new ThreadStart{[procedure = std::move(procedure), doing = activity()] {
                                  setActivity(doing);
                                  procedure();
                                },
                                newNumber};
  {
    std::unique_lock lock(group().mutex);
    joinEnded(lock);
    ++group().running;
  }
  pthread_t id;
  const int rc = pthread_create(&id, &attr, runThread, start);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    delete start;
    std::lock_guard lock(group().mutex);
    --group().running;
    group().ended.notify_all();
    throw std::runtime_error("No se pudo iniciar un hilo nuevo.");
  }
  return newNumber;
}

void joinAllThreads() {
  std::unique_lock lock(group().mutex);
  for (;;) {
    group().ended.wait(lock, [] { return group().running == 0 && (!group().toJoin.empty() || group().joining == 0); });
    if (group().toJoin.empty()) return;
    joinEnded(lock);
  }
}

std::size_t runningThreads() {
  std::lock_guard lock(group().mutex);
  return group().running;
}

}  // namespace runtime
