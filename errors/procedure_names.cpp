/*
 * Keeps the names of all threads in one list in push order, so a thread's innermost name is its
 * last entry, found by searching from the back.
 */
#include "errors/procedure_names.h"

#include <algorithm>

#include "runtime/values/text.h"

namespace errors {
namespace {

template <class Names>
auto findInnermost(Names& names, int thread) {
  return std::find_if(names.rbegin(), names.rend(), [thread](const auto& entry) { return entry.first == thread; });
}

}  // namespace

void ProcedureNames::push(int thread, std::string_view name) {
  names_.emplace_back(thread, std::string(runtime::clip(name)));
}

void ProcedureNames::pop(int thread) {
  const auto found = findInnermost(names_, thread);
  // std::next(found).base() is the forward iterator of the same element the reverse iterator
  // points at.
  if (found != names_.rend()) names_.erase(std::next(found).base());
}

std::string ProcedureNames::innermost(int thread) const {
  const auto found = findInnermost(names_, thread);
  return found != names_.rend() ? found->second : std::string();
}

}  // namespace errors
