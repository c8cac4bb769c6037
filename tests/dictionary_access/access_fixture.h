#pragma once
// A thread with its dictionary up on a fresh data store (tests/support/scratch_store.h), the error manager
// initialised, boxes recorded and halts trapped.

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "dictionary_access/access.h"
#include "dictionary_access/dictionary_init.h"
#include "errors/global_errors.h"
#include "runtime/process/last_error.h"
#include "runtime/testing/halt_trap.h"
#include "runtime/testing/message_box_recorder.h"
#include "tests/support/scratch_store.h"

namespace access_test {

class AccessTest : public ::testing::Test {
 protected:
  AccessTest() {
    errors::GlobalErrorStatus = {};
    runtime::clearLastError();
    GlobalErrors.Init(errors::threadErrorStatus);
    dictionary::access::DctInit();
  }
  ~AccessTest() override {
    dictionary::access::DctKill();
    GlobalErrors.Kill();
  }

  // Runs work on another thread, which has a connection of its own: another station, as the store sees it.
  static void onOtherStation(const std::function<void()>& work) {
    std::thread station([&] {
      dictionary::access::DctInit();
      work();
      dictionary::access::DctKill();
    });
    station.join();
  }

  testing_support::ScratchStore dir;
  runtime::MessageBoxRecorder boxes;
  runtime::HaltTrap trap;
};

}  // namespace access_test
