#pragma once
// LevelManagerClass: one break of a grouped report, as nested levels (level 1 the outermost), each grouped by
// its break fields. Before each record it closes the levels whose group ended (footers, with the buffer showing
// the ending group's values) and opens them again for the new group (headers), then lets every level take the
// record (totals). The final, forced check closes every level and opens none.
//
// A level breaks when any of its break fields differs from the previous record, so a group of several fields
// ends as soon as one of them changes.
//
// Notifications (OpenLevel, CloseLevel, UpdateLevel) go to the owning break manager when BkId >= 1; otherwise
// a procedure derives from this class and overrides them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "util/field_ref.h"

namespace reports {

class BreakManagerClass;

class LevelManagerClass {
 public:
  struct BreakField {
    util::FieldRef FieldValue;
    util::FieldValue LastValue;   // at the previous record
    util::FieldValue SavedValue;  // the current record's while the buffer shows LastValue
  };
  struct Total {
    std::optional<util::FieldRef> Source, Source2, Target, AuxTarget, AuxTarget2;
    std::uint8_t Type = 0;
    bool ResetOnLevel = false;  // back to 0 after the footer of its level
    std::string Condition;
  };
  struct LevelEntry {
    std::vector<BreakField> Fields;
    std::vector<Total> Totals;
    std::int32_t Records = 0;
  };

  virtual ~LevelManagerClass() = default;

  // bkId >= 1 with manager: notifications go to manager under that id.
  void Init(std::int16_t bkId = 0, BreakManagerClass* manager = nullptr);
  // Adds the next deeper level; its number.
  int AddLevel();
  // Adds a break field or a total to level (a missing level is a programming error of BREAKMGR).
  void AddLevelField(int level, util::FieldRef field);
  void AddTotal(int level, Total total);

  virtual void OpenLevel(int level);
  virtual void CloseLevel(int level);
  virtual void UpdateLevel(int level);

  void AskLevel(bool force);
  void AskLevelOn(int level);
  void AskLevelOff(int level);
  bool EvaluateLevel(int level) const;
  void RefreshFields(int level);
  void ResetTotals(int level);
  void SaveBuffer();
  void RestoreBufferOn();
  void RestoreBufferOff();
  void SaveResetBuffer(int level);
  void RestoreResetBuffer(int level);
  void Reset();

  int Levels() const { return static_cast<int>(Q.size()); }

  std::int16_t BkId = 0;
  BreakManagerClass* BkManager = nullptr;
  std::vector<LevelEntry> Q;
  std::int16_t Level = 0;
  bool Force = false;
  bool IsOpen = false;
  bool IsSaved = false;
  std::int32_t Records = 0;

 private:
  // Every break field of every level, with a scratch value of its own, so putting the whole buffer back after
  // a footer never disturbs the levels' own scratch values.
  struct BufferField {
    int level = 0;
    std::size_t field = 0;
    util::FieldValue saved;
  };

  LevelEntry& entry(int level);
  BreakField& field(const BufferField& f) { return Q[static_cast<std::size_t>(f.level - 1)].Fields[f.field]; }
  bool exists(int level) const { return level >= 1 && level <= Levels(); }

  std::vector<BufferField> OQ;
};

}  // namespace reports
