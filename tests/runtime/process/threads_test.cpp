/*
 * Tests thread management. Hooks registered with addThreadHooks run their start parts before, and
 * their end parts after, each procedure passed to startThread. joinAllThreads waits for every
 * started thread, and each thread gets its own number and first-thread status. The hooks are
 * global, so most tests clear them both first and afterwards.
 */
#include "runtime/process/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace runtime;

namespace {
// Shared event log; note takes the lock so that hooks and procedures on any thread can append to
// it.
std::mutex logMutex;
std::vector<std::string> events;
void note(const std::string& e) {
  std::lock_guard lock(logMutex);
  events.push_back(e);
}
}  // namespace

TEST(Threads, HooksRunAroundEveryThreadInOrder) {
  clearThreadHooks();
  events.clear();
  addThreadHooks([] { note("start A"); }, [] { note("end A"); });
  addThreadHooks([] { note("start B"); }, [] { note("end B"); });
  startThread([] { note("procedure"); });
  joinAllThreads();
  // Start hooks run in the order they were added and end hooks in reverse, so the hooks nest
  // around the procedure.
  EXPECT_EQ(events, (std::vector<std::string>{"start A", "start B", "procedure", "end B", "end A"}));
  clearThreadHooks();
}

TEST(Threads, AnEscapingExceptionEndsOnlyItsThread) {
  clearThreadHooks();
  std::atomic<bool> endRan{false};
  // A null start hook is accepted; only the end hook is checked, and it must still run after the
  // procedure throws.
  addThreadHooks(nullptr, [&] { endRan = true; });
  startThread([] { throw std::runtime_error("falla"); });
  joinAllThreads();
  EXPECT_TRUE(endRan);
  EXPECT_EQ(runningThreads(), 0u);
  clearThreadHooks();
}

TEST(Threads, ManyThreadsAreAllWaitedFor) {
  clearThreadHooks();
  std::atomic<int> done{0};
  for (int i = 0; i < 20; ++i) startThread([&] { ++done; });
  joinAllThreads();
  EXPECT_EQ(done, 20);
}

// A thread's thread-locals (its window registry entry, its database sessions) may still use what the caller of
// joinAllThreads destroys next, at exit above all: the thread has not ended until the last of them is gone.
TEST(Threads, JoinWaitsForTheThreadLocalsOfEveryThread) {
  clearThreadHooks();
  // Static so that the capture-less lambda and Slow's destructor can reach it; it is reset before
  // the threads start.
  static std::atomic<int> destroyed{0};
  struct Slow {
    ~Slow() {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ++destroyed;
    }
  };
  destroyed = 0;
  for (int i = 0; i < 3; ++i) {
    startThread([] {
      thread_local Slow slow;
      (void)slow;
    });
  }
  // Each Slow destructor sleeps 50 ms, so reading 3 right after joining shows the join outlasted
  // every thread-local destruction.
  joinAllThreads();
  EXPECT_EQ(destroyed, 3);
  EXPECT_EQ(runningThreads(), 0u);
}

TEST(Threads, OnlyTheFirstScopeIsTheFirstThread) {
  ThreadScope first;
  EXPECT_TRUE(isFirstThread());
  std::atomic<bool> otherIsFirst{true};
  startThread([&] { otherIsFirst = isFirstThread(); });
  joinAllThreads();
  EXPECT_FALSE(otherIsFirst);
}

TEST(Threads, ANumberIsStableWithinAThreadAndNeverReused) {
  const int mine = threadNumber();
  EXPECT_EQ(threadNumber(), mine);
  int first = 0;
  int second = 0;
  // A plain std::thread also gets a number; the second starts only after the first has ended, yet
  // its number still differs.
  std::thread([&] { first = threadNumber(); }).join();
  std::thread([&] { second = threadNumber(); }).join();
  EXPECT_NE(first, mine);
  EXPECT_NE(second, mine);
  EXPECT_NE(first, second);
}
