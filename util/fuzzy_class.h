#pragma once
// FuzzyClass: the process-wide fuzzy text matcher (FuzzyMatcher). Start-up initialises it and sets its two
// options (1 on, 2 off); shutdown kills it. No procedure of this program matches texts with it, so it keeps
// only its options.

#include <array>
#include <atomic>

namespace util {

class FuzzyClass {
 public:
  void Init();
  void Kill();
  // Options 1 and 2; other numbers are not options of the matcher and are ignored.
  void SetOption(int option, bool on);
  bool GetOption(int option) const;
  bool Inited() const { return inited_; }

 private:
  std::atomic<bool> inited_{false};
  std::array<std::atomic<bool>, 2> options_{};
};

}  // namespace util

inline util::FuzzyClass FuzzyMatcher;
