#pragma once
// Threads of the program. Every procedure thread, and the first thread through a ThreadScope, runs the
// registered thread-start hooks before its code and the thread-end hooks (in reverse order) after it;
// the layers above use them to build and release their per-thread state (error status, dictionary).
// The thread group keeps every started thread so that shutdown can wait for all of them: a thread has ended
// once its thread-locals are destroyed (they may still use the program's shared state), and shutdown joins it.

#include <cstddef>
#include <functional>
#include <string>

namespace runtime {

using ThreadHook = std::function<void()>;

// Registers a pair of hooks; start hooks run in registration order, end hooks in the reverse order.
// Register before the first thread starts (at process start).
void addThreadHooks(ThreadHook onStart, ThreadHook onEnd);
// Removes every hook (tests).
void clearThreadHooks();

// A number for the calling thread, given at its first call and never given to another thread of the process
// (so names kept per thread number cannot be mistaken for those of a later thread).
int threadNumber();

// True on the thread that ran startup (the one that constructed the first ThreadScope).
bool isFirstThread();

// Runs the start hooks when constructed and the end hooks when destroyed.
class ThreadScope {
 public:
  ThreadScope();
  ~ThreadScope();
  ThreadScope(const ThreadScope&) = delete;
  ThreadScope& operator=(const ThreadScope&) = delete;
};

// Starts procedure on a new thread inside a ThreadScope and returns the new thread's number at once.
// stackBytes is a minimum: a smaller request is raised to what the platform needs. An exception that
// escapes the procedure is reported on stderr and ends only that thread.
int startThread(std::function<void()> procedure, std::size_t stackBytes = 0);
// True on a thread that startThread started.
bool isStartedThread();
// Waits until every thread started with startThread has ended and joins it.
void joinAllThreads();
// Number of started threads that have not ended yet (whose thread-locals are not all destroyed).
std::size_t runningThreads();

}  // namespace runtime
