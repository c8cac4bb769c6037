#include "runtime/process/halt.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/values/text.h"

namespace runtime {
namespace {

// Other threads may still be running, so static objects are not destroyed under them: the buffered
// output is flushed and the process ends as it stands (every committed write is already on disk).
[[noreturn]] void endProgram(std::string_view text, int exitCode) {
  if (!text.empty()) {
    const std::string line = "varnobc: " + toUtf8(text) + "\n";
    std::fputs(line.c_str(), stderr);
  }
  std::fflush(nullptr);
  std::_Exit(exitCode);
}

std::atomic<HaltHandler> handler{nullptr};

}  // namespace

HaltHandler setHaltHandler(HaltHandler replacement) { return handler.exchange(replacement); }

void halt(std::string_view text, int exitCode) {
  if (HaltHandler installed = handler.load()) installed(text, exitCode);
  endProgram(text, exitCode);
}

}  // namespace runtime
