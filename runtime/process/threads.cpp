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

struct Group {
  std::mutex mutex;
  std::condition_variable ended;
  std::size_t running = 0;
};

Group& group() {
  static Group g;
  return g;
}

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
  std::lock_guard lock(group().mutex);
  --group().running;
  group().ended.notify_all();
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
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  const int newNumber = ++lastNumber;
  auto* start = new ThreadStart{std::move(procedure), newNumber};
  {
    std::lock_guard lock(group().mutex);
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
  group().ended.wait(lock, [] { return group().running == 0; });
}

std::size_t runningThreads() {
  std::lock_guard lock(group().mutex);
  return group().running;
}

}  // namespace runtime
