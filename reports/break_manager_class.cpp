/*
 * Registers breaks and passes AskBreak and Reset to each LevelManagerClass in the order the breaks
 * were added. AskBreak sets BreakId before asking each break. The level notifications do nothing
 * here.
 */
#include "reports/break_manager_class.h"

#include "reports/level_manager_class.h"

namespace reports {

void BreakManagerClass::AddBreak(std::int16_t id, LevelManagerClass& levels) {
  levels.Init(id, this);
  QB.push_back({id, &levels});
}

void BreakManagerClass::AskBreak(bool force) {
  for (const BreakEntry& entry : QB) {
    BreakId = static_cast<std::int16_t>(entry.ID);
    entry.ThisBreak->AskLevel(force);
  }
}

void BreakManagerClass::Reset() {
  for (const BreakEntry& entry : QB) entry.ThisBreak->Reset();
}

void BreakManagerClass::OpenLevel(int, int) {}
void BreakManagerClass::CloseLevel(int, int) {}
void BreakManagerClass::UpdateLevel(int, int) {}

}  // namespace reports
