#pragma once
// Ending the program from deep inside it: after a fatal message, and after a programming error. The
// default ending writes the halt text on stderr and leaves at once with the exit code; tests replace
// it (HaltTrap) so that they can see the halt without losing the test process.
//
// The default ending does not destroy static objects, since other threads may still be running on them: it
// flushes the buffered output and ends the process as it stands (exit code 3 unless another is given). Every
// write the store committed is already on disk.

#include <string_view>

namespace runtime {

constexpr int kHaltExitCode = 3;

// Must not return; one that does is followed by the default ending.
using HaltHandler = void (*)(std::string_view text, int exitCode);

// Installs handler (nullptr: the default ending) and returns the one it replaces.
HaltHandler setHaltHandler(HaltHandler handler);

// Ends the program; text says why (Windows-1252, may be empty).
[[noreturn]] void halt(std::string_view text, int exitCode = kHaltExitCode);

}  // namespace runtime
