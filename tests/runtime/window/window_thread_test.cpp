// The registry of window threads as shutdown meets it: once joinAllThreads returns, no procedure thread is still
// taking itself out of the registry (at exit the registry is destroyed right after).

#include "runtime/window/window_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "runtime/process/threads.h"

using namespace runtime;

TEST(WindowThreads, AProcedureThreadHasLeftTheRegistryWhenJoinReturns) {
  struct Slow {  // made after the thread's window machinery, so destroyed before it leaves the registry
    ~Slow() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }
  };
  int number = 0;
  startThread([&number] {
    number = WindowThread::current()->number();
    thread_local Slow slow;
    (void)slow;
  });
  joinAllThreads();
  ASSERT_NE(number, 0);
  EXPECT_EQ(WindowThread::find(number), nullptr);
}
