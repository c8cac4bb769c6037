#pragma once
// A halt handler for tests: while a HaltTrap lives, halting the program throws ProgramHalted instead,
// so the test sees the halt text and goes on.

#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/process/halt.h"

namespace runtime {

class ProgramHalted : public std::runtime_error {
 public:
  ProgramHalted(std::string_view text, int exitCode);
  const std::string& text() const { return text_; }
  int exitCode() const { return exitCode_; }

 private:
  std::string text_;
  int exitCode_;
};

class HaltTrap {
 public:
  HaltTrap();
  ~HaltTrap();
  HaltTrap(const HaltTrap&) = delete;
  HaltTrap& operator=(const HaltTrap&) = delete;

 private:
  HaltHandler previous_;
};

}  // namespace runtime
