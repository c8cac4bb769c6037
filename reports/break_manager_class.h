#pragma once
// BreakManagerClass: the breaks of a grouped report, each a LevelManagerClass under an id. The report manager
// asks it to check every break before each record and once more, forced, when the report ends. A procedure
// derives from it and overrides the notifications to print group headers and footers and to add up totals.

#include <cstdint>
#include <vector>

namespace reports {

class LevelManagerClass;

class BreakManagerClass {
 public:
  struct BreakEntry {
    std::int32_t ID = 0;
    LevelManagerClass* ThisBreak = nullptr;
  };

  virtual ~BreakManagerClass() = default;

  // Adds a break under id (>= 1) and makes this manager receive its notifications; levels must outlive it.
  void AddBreak(std::int16_t id, LevelManagerClass& levels);
  void AskBreak(bool force);
  void Reset();

  virtual void OpenLevel(int breakId, int level);
  virtual void CloseLevel(int breakId, int level);
  virtual void UpdateLevel(int breakId, int level);

  std::vector<BreakEntry> QB;
  std::int16_t BreakId = 0;
};

}  // namespace reports
