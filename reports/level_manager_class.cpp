/*
 * Tracks the nested group levels of one break by comparing each level's break fields with their
 * values at the previous record. AskLevel finds the outermost level that changed, closes it and
 * every deeper level, then reopens them from that level down and updates every level. While
 * footers print, the fields are set back to the previous record's values. OQ indexes every break
 * field of every level, so the whole buffer can swap to the previous values and back. SaveBuffer
 * finally copies the current values into LastValue for the next comparison.
 */
#include "reports/level_manager_class.h"

#include <string>

#include "reports/break_manager_class.h"
#include "runtime/process/assertion.h"
#include "runtime/process/last_error.h"
#include "runtime/window/window_runtime.h"

namespace reports {

void LevelManagerClass::Init(std::int16_t bkId, BreakManagerClass* manager) {
  BkId = bkId;
  BkManager = manager;
}

int LevelManagerClass::AddLevel() {
  Q.emplace_back();
  return Levels();
}

LevelManagerClass::LevelEntry& LevelManagerClass::entry(int level) {
  runtime::frameworkAssert(exists(level), runtime::Module::BREAKMGR,
                           "El nivel " + std::to_string(level) + " no existe en este corte.");
  // Levels are numbered from 1, so level n is Q[n - 1].
  return Q[static_cast<std::size_t>(level - 1)];
}

void LevelManagerClass::AddLevelField(int level, util::FieldRef field) {
  LevelEntry& e = entry(level);
  const util::FieldValue empty = field.emptyValue();
  e.Fields.push_back({std::move(field), empty, empty});
  // OQ keeps the level and the position; positions stay valid because fields are only ever
  // appended.
  OQ.push_back({level, e.Fields.size() - 1, empty});
}

void LevelManagerClass::AddTotal(int level, Total total) { entry(level).Totals.push_back(std::move(total)); }

void LevelManagerClass::OpenLevel(int level) {
  if (BkId >= 1 && BkManager) BkManager->OpenLevel(BkId, level);
}

void LevelManagerClass::CloseLevel(int level) {
  if (BkId >= 1 && BkManager) BkManager->CloseLevel(BkId, level);
}

void LevelManagerClass::UpdateLevel(int level) {
  if (BkId >= 1 && BkManager) BkManager->UpdateLevel(BkId, level);
}

void LevelManagerClass::AskLevel(bool force) {
  Force = force;
  ++Records;
  for (int level = 1; level <= Levels(); ++level) {
    // The first matching level wins, and the loop stops because deeper levels are handled inside
    // AskLevelOff and AskLevelOn. A forced check breaks at level 1, closing the whole report.
    if (EvaluateLevel(level) || !IsOpen || (Force && level == 1)) {
      AskLevelOff(level);
      AskLevelOn(level);
      break;
    }
  }
  // The forced check comes after the last record was taken: taking it again would count it twice.
  if (!Force) {
    for (int level = 1; level <= Levels(); ++level) UpdateLevel(level);
  }
  // Saved last, so the next call compares against this record.
  SaveBuffer();
}

bool LevelManagerClass::EvaluateLevel(int level) const {
  if (!exists(level)) return false;
  for (const BreakField& f : Q[static_cast<std::size_t>(level - 1)].Fields) {
    if (!util::equalValues(f.FieldValue.get(), f.LastValue)) return true;
  }
  return false;
}

void LevelManagerClass::AskLevelOff(int level) {
  if (!IsOpen || !exists(level)) return;
  SaveResetBuffer(level);
  // Deeper levels close first, innermost footer first. Their fields are then set to the previous
  // values again, because their own AskLevelOff put them back.
  if (level < Levels()) {
    AskLevelOff(level + 1);
    for (int deeper = level + 1; deeper <= Levels(); ++deeper) SaveResetBuffer(deeper);
  }
  Level = static_cast<std::int16_t>(level);
  RestoreBufferOn();
  CloseLevel(level);
  RestoreBufferOff();
  // Fields go back to the current record in reverse level order.
  for (int deeper = Levels(); deeper >= level; --deeper) RestoreResetBuffer(deeper);
  // Totals reset after the footer, so the footer still shows the ending group's totals.
  ResetTotals(level);
}

void LevelManagerClass::AskLevelOn(int level) {
  // A forced check opens nothing.
  if (Force) return;
  for (; level <= Levels(); ++level) {
    RefreshFields(level);
    Level = static_cast<std::int16_t>(level);
    OpenLevel(level);
  }
  IsOpen = true;
}

void LevelManagerClass::RefreshFields(int level) {
  if (!exists(level)) {
    runtime::message("Error Trying to Fetch the LevelId=" + std::to_string(level) +
                     "|This LevelId does not exist on the this Level manager.|Error:" + runtime::lastErrorText() +
                     "|Errorcode=" + std::to_string(runtime::lastErrorCode()));
    return;
  }
  LevelEntry& e = Q[static_cast<std::size_t>(level - 1)];
  // Counts records in the level's current group; ResetTotals sets the count back to 0.
  ++e.Records;
  for (BreakField& f : e.Fields) f.LastValue = f.FieldValue.get();
}

void LevelManagerClass::ResetTotals(int level) {
  LevelEntry& e = entry(level);
  e.Records = 0;
  for (Total& total : e.Totals) {
    if (!total.ResetOnLevel) continue;
    // Only totals marked ResetOnLevel are zeroed, and missing targets are skipped.
    for (auto* target : {&total.AuxTarget, &total.AuxTarget2, &total.Target}) {
      if (*target) (*target)->set(util::FieldValue::ofNumber(0));
    }
  }
}

void LevelManagerClass::SaveBuffer() {
  for (const BufferField& f : OQ) {
    BreakField& b = field(f);
    b.LastValue = b.FieldValue.get();
  }
  IsSaved = true;
}

void LevelManagerClass::RestoreBufferOn() {
  // Before the first SaveBuffer there are no previous values to show.
  if (!IsSaved) return;
  for (BufferField& f : OQ) {
    BreakField& b = field(f);
    f.saved = b.FieldValue.get();
    b.FieldValue.set(b.LastValue);
  }
}

void LevelManagerClass::RestoreBufferOff() {
  if (!IsSaved) return;
  for (const BufferField& f : OQ) field(f).FieldValue.set(f.saved);
}

void LevelManagerClass::SaveResetBuffer(int level) {
  for (BreakField& f : entry(level).Fields) {
    f.SavedValue = f.FieldValue.get();
    f.FieldValue.set(f.LastValue);
  }
}

void LevelManagerClass::RestoreResetBuffer(int level) {
  for (BreakField& f : entry(level).Fields) f.FieldValue.set(f.SavedValue);
}

void LevelManagerClass::Reset() {
  for (LevelEntry& e : Q) {
    e.Records = 0;
    for (BreakField& f : e.Fields) {
      f.LastValue = f.FieldValue.emptyValue();
      f.SavedValue = f.LastValue;
    }
    for (Total& total : e.Totals) {
      for (auto* target : {&total.Target, &total.AuxTarget, &total.AuxTarget2}) {
        if (*target) (*target)->set(util::FieldValue::ofNumber(0));
      }
    }
  }
  for (BufferField& f : OQ) f.saved = field(f).FieldValue.emptyValue();
  Level = 0;
  Force = false;
  // With IsOpen false, the next AskLevel opens every level.
  IsOpen = false;
  IsSaved = false;
  Records = 0;
}

}  // namespace reports
