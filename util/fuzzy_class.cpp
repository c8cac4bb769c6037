/*
 * Keeps the matcher's initialised flag and its two options in atomics; Init turns both options off
 * first, and option numbers count from 1.
 */
#include "util/fuzzy_class.h"

namespace util {

void FuzzyClass::Init() {
  for (auto& option : options_) option = false;
  inited_ = true;
}

void FuzzyClass::Kill() { inited_ = false; }

void FuzzyClass::SetOption(int option, bool on) {
  if (option >= 1 && option <= static_cast<int>(options_.size())) options_[static_cast<std::size_t>(option - 1)] = on;
}

bool FuzzyClass::GetOption(int option) const {
  return option >= 1 && option <= static_cast<int>(options_.size()) && options_[static_cast<std::size_t>(option - 1)];
}

}  // namespace util
