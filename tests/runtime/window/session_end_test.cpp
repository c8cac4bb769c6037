// The watch over the session's end: a signal becomes the request it was given, and once stopped it makes none
// (the program stops it before the front end that its requests wake goes away) while the signal stays pending.

#include "runtime/window/session_end.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace runtime;

namespace {

// Waits up to `patience` for `done`.
template <typename Done>
bool within(std::chrono::milliseconds patience, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace

TEST(SessionEnd, ASignalBecomesTheRequest) {
  std::atomic<int> requests{0};
  SessionEndWatch watch([&] {
    ++requests;
    return true;
  });
  ASSERT_EQ(kill(getpid(), SIGTERM), 0);
  EXPECT_TRUE(within(std::chrono::seconds(5), [&] { return requests == 1; }));
}

TEST(SessionEnd, OnceStoppedItMakesNoRequestAndTheSignalStaysPending) {
  std::atomic<int> requests{0};
  SessionEndWatch watch([&] {
    ++requests;
    return true;
  });
  watch.stop();
  ASSERT_EQ(kill(getpid(), SIGTERM), 0);
  EXPECT_FALSE(within(std::chrono::milliseconds(400), [&] { return requests != 0; }));
  // Taken here: unblocked by the watch's end, it would end the test.
  sigset_t terminate;
  sigemptyset(&terminate);
  sigaddset(&terminate, SIGTERM);
  const timespec now{0, 0};
  EXPECT_EQ(sigtimedwait(&terminate, nullptr, &now), SIGTERM);
}
