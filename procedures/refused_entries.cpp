/*
 * Remembers which entries failed their last check, so recheck runs only those again; each check
 * adds or drops its control.
 */
#include "procedures/refused_entries.h"

namespace procedures {

Level RefusedEntries::check(runtime::ControlId control) {
  const Level level = check_(control);
  if (level == Level::Benign)
    refused_.erase(control);
  else
    refused_.insert(control);
  return level;
}

Level RefusedEntries::recheck() {
  // This is a copy, because check erases from refused_ while the loop walks it.
  const std::set<runtime::ControlId> pending = refused_;
  for (const runtime::ControlId control : pending) {
    if (const Level level = check(control); level != Level::Benign) return level;
  }
  return Level::Benign;
}

}  // namespace procedures
