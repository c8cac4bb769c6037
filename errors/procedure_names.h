#pragma once
// The names of the window procedures running on each thread, innermost last, for %Procedure. Not locked
// by itself: the error manager guards it with its own lock.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace errors {

class ProcedureNames {
 public:
  void push(int thread, std::string_view name);
  // Drops the thread's innermost name, when it has one.
  void pop(int thread);
  // The thread's innermost name, or empty.
  std::string innermost(int thread) const;
  void clear() { names_.clear(); }

 private:
  std::vector<std::pair<int, std::string>> names_;
};

}  // namespace errors
