#pragma once
// RefusedEntries: the entries of a form whose last check refused their value. The refused value is in the
// record buffer already and the accept-all pass only checks entries the user changed since, so a form asks
// these to be checked again before it saves: "&Aceptar" right after a refusal must not store the value.

#include <functional>
#include <set>

#include "runtime/process/level.h"
#include "runtime/window/events.h"

namespace procedures {

class RefusedEntries {
 public:
  // The form's check of one entry: Level::Benign when its value passes; otherwise the check has told the user
  // and kept them on the entry.
  using Check = std::function<Level(runtime::ControlId)>;

  explicit RefusedEntries(Check check) : check_(std::move(check)) {}

  // Checks the entry and remembers whether it was refused.
  Level check(runtime::ControlId control);
  // Checks again every entry refused last time: Level::Benign when all of them pass now.
  Level recheck();

 private:
  Check check_;
  std::set<runtime::ControlId> refused_;
};

}  // namespace procedures
