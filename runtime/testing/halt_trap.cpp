/*
 * Installs throwHalted as the halt handler while a HaltTrap lives and puts the handler it replaced
 * back on destruction.
 */
#include "runtime/testing/halt_trap.h"

namespace runtime {
namespace {

void throwHalted(std::string_view text, int exitCode) { throw ProgramHalted(text, exitCode); }

}  // namespace

ProgramHalted::ProgramHalted(std::string_view text, int exitCode)
    : std::runtime_error("program halted: " + std::string(text)), text_(text), exitCode_(exitCode) {}

HaltTrap::HaltTrap() : previous_(setHaltHandler(throwHalted)) {}

HaltTrap::~HaltTrap() { setHaltHandler(previous_); }

}  // namespace runtime
