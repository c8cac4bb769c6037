/*
 * Installs thread hooks once per process: each thread but the first runs DctInit on start, and
 * each hooked thread runs DctKill on exit.
 */
#include "app/thread_dictionary.h"

#include <mutex>

#include "dictionary_access/dictionary_init.h"
#include "runtime/process/threads.h"

namespace app {

void registerThreadDictionary() {
  static std::once_flag registered;
  std::call_once(registered, [] {
    runtime::addThreadHooks(
        [] {
          if (!runtime::isFirstThread()) dictionary::access::DctInit();
        },
        [] { dictionary::access::DctKill(); });
  });
}

}  // namespace app
