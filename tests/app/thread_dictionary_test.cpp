// Each procedure thread brings its own dictionary up before its procedure and releases it at its end; the first
// thread's is start-up's own.

#include <gtest/gtest.h>

#include <atomic>

#include "app/thread_dictionary.h"
#include "dictionary/fields.h"
#include "dictionary_access/access.h"
#include "dictionary_access/dictionary_init.h"
#include "dictionary_access/relate.h"
#include "errors/global_errors.h"
#include "runtime/process/threads.h"
#include "runtime/testing/message_box_recorder.h"
#include "tests/support/scratch_directory.h"

namespace {

// The second thread's lambda writes what it saw into atomics; the checks read them only after
// joinAllThreads, so every store is done.
TEST(ThreadDictionary, EveryStartedThreadHasItsOwnDictionaryUntilItsProcedureEnds) {
  testing_support::ScratchDirectory dir;
  runtime::MessageBoxRecorder boxes;
  // Registered first, so its end hook runs after the dictionary's: it sees what the thread end left.
  std::atomic<bool> leftAfterEnd{true};
  runtime::addThreadHooks([] {}, [&] { leftAfterEnd = Relate::COMERCIO != nullptr || Access::COMERCIO != nullptr; });
  app::registerThreadDictionary();
  runtime::ThreadScope firstThread;
  ASSERT_TRUE(runtime::isFirstThread());
  EXPECT_EQ(Relate::COMERCIO, nullptr) << "the first thread's dictionary is start-up's to bring up";
  // Errors come up before the dictionary and go down after it, mirroring DctKill then Kill at the
  // end.
  GlobalErrors.Init(errors::threadErrorStatus);
  dictionary::access::DctInit();
  COM1::RAZONSOCIAL = "Primero";
  // Kept to show the second thread got its own manager and that this pointer survives that
  // thread's end.
  const void* firstManager = Relate::COMERCIO;

  std::atomic<const void*> secondManager{nullptr};
  std::atomic<bool> secondBufferEmpty{false};
  std::atomic<bool> secondRelationsUp{false};
  runtime::startThread([&] {
    secondManager = Relate::COMERCIO;
    // Empty because the second thread's buffer does not hold "Primero" from the first thread.
    secondBufferEmpty = COM1::RAZONSOCIAL.clipped().empty();
    secondRelationsUp = Relate::TIPOBAJAS != nullptr && Access::TIPOBAJAS != nullptr &&
                        &Relate::TIPOBAJAS->GetMe() == Access::TIPOBAJAS;
    // This write must not reach the first thread's buffer, which the last checks confirm.
    COM1::RAZONSOCIAL = "Segundo";
  });
  runtime::joinAllThreads();

  EXPECT_NE(secondManager.load(), nullptr);
  EXPECT_NE(secondManager.load(), firstManager);
  EXPECT_TRUE(secondBufferEmpty);
  EXPECT_TRUE(secondRelationsUp);
  // leftAfterEnd starts true, so it reads false only if the end hook ran and found both pointers
  // cleared.
  EXPECT_FALSE(leftAfterEnd) << "the thread's managers were killed and their pointers cleared";
  EXPECT_EQ(Relate::COMERCIO, firstManager) << "the first thread's dictionary is untouched";
  EXPECT_EQ(COM1::RAZONSOCIAL.clipped(), "Primero");
  dictionary::access::DctKill();
  GlobalErrors.Kill();
}

}  // namespace
