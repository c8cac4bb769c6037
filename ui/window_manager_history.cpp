// Fields that the history key (ditto) restores from the record as it was when the form last completed.

#include <algorithm>
#include <cstring>

#include "runtime/process/assertion.h"
#include "ui/window_manager.h"

namespace ui {

using runtime::Module;

// Both buffers must belong to one table, because RestoreField copies a field by one offset and
// size from one buffer into the other.
void WindowManager::AddHistoryFile(runtime::RecordBuffer& record, runtime::RecordBuffer& history) {
  runtime::frameworkAssert(&record.table() == &history.table(), Module::WINDOWMGR,
                           "AddHistoryFile: el registro y su historia son de tablas distintas.");
  if (!History) History.emplace();
  pendingHistory_ = HistoryField{&record, &history, 0, 0};
}

void WindowManager::AddHistoryField(runtime::ControlId control, int fieldNumber) {
  runtime::frameworkAssert(pendingHistory_.has_value(), Module::WINDOWMGR, "AddHistoryField sin AddHistoryFile antes.");
  const auto fields = pendingHistory_->Record->table().fields;
  runtime::frameworkAssert(fieldNumber >= 1 && static_cast<std::size_t>(fieldNumber) <= fields.size(),
                           Module::WINDOWMGR, "AddHistoryField: la tabla no tiene ese campo.");
  if (!History) History.emplace();
  HistoryField field = *pendingHistory_;
  field.Field = fieldNumber;
  field.Control = control;
  // Entries are kept sorted by control, and a repeated control goes after the existing entries;
  // RestoreField uses the first one it finds.
  const auto at = std::upper_bound(History->begin(), History->end(), control,
                                   [](runtime::ControlId c, const HistoryField& f) { return c < f.Control; });
  History->insert(at, field);
}

void WindowManager::SaveHistory() {
  if (!History) return;
  const runtime::RecordBuffer* previous = nullptr;
  for (const HistoryField& field : *History) {
    // A record is copied once per run of adjacent entries that share it. Because the list is
    // sorted by control, fields of two records that interleave cause repeated copies, which give
    // the same result.
    if (field.Record != previous) *field.HistoryRecord = *field.Record;
    previous = field.Record;
  }
}

void WindowManager::RestoreField(runtime::ControlId control) {
  if (!History) return;
  const auto at =
      std::find_if(History->begin(), History->end(), [control](const HistoryField& f) { return f.Control == control; });
  if (at == History->end()) return;
  // Field is 1-based, hence the minus one; only that field's bytes are copied, then its control is
  // redisplayed.
  const runtime::FieldDef& def = at->Record->table().fields[static_cast<std::size_t>(at->Field) - 1];
  std::memcpy(at->Record->bytes().data() + def.offset, at->HistoryRecord->bytes().data() + def.offset, def.size);
  if (MyWindow) MyWindow->display(control);
}

}  // namespace ui
