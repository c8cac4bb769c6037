// Snapshots of FileManager: of the record buffer (record, memos, null flags under consecutive 16-bit ids) and of
// the table state (buffer, driver state, position, auto-number flag).

#include <string>

#include "data/file_manager.h"
#include "runtime/process/assertion.h"

namespace data {
namespace {

// Snapshots lay out their ids from this count: one memo part when the table has a memo, none
// otherwise. SaveBuffer, RestoreBuffer and EqualBuffer must all agree on it.
int memoCount(const runtime::TableDef& def) { return def.hasMemo() ? 1 : 0; }

}  // namespace

SnapshotHandle FileManager::SaveBuffer() {
  const int memos = memoCount(*Def);
  // A new handle goes one past the highest id in use, so parts of older snapshots are never
  // overwritten. For example, with a memo and the last snapshot at 4 (parts 4, 5 and 6), the
  // highest key is 6 and the next handle is 7.
  const int handle = Buffers.empty() ? 1 : Buffers.rbegin()->first + 1;
  // The parts take ids handle .. handle + memos + 1, all of which must be 16-bit.
  runtime::frameworkAssert(handle + memos + 1 <= 0xFFFF, runtime::Module::FILEMGR,
                           "Unable to save new buffer contents");
  const auto id = static_cast<SnapshotHandle>(handle);
  Buffers[id].assign(Buffer->bytes().begin(), Buffer->bytes().end());
  if (memos > 0) Buffers[static_cast<SnapshotHandle>(id + 1)] = Buffer->memo();
  // The null part is stored empty but must exist, because RestoreBuffer asserts that it is there.
  Buffers[static_cast<SnapshotHandle>(id + memos + 1)] = {};  // this store keeps no null flags
  return id;
}

void FileManager::RestoreBuffer(SnapshotHandle& handle, bool restore) { RestoreBuffer(handle, restore, *this); }

void FileManager::RestoreBuffer(SnapshotHandle& handle, bool restore, FileManager& savedFrom) {
  // Handle 0 means no snapshot was taken. When the caller only wants it discarded, there is
  // nothing to do.
  if (handle == 0 && !restore) return;
  // Parts are found and erased in the manager that saved them, while restored bytes go into this
  // manager's buffer. That is why the record size is checked against this buffer.
  auto& parts = savedFrom.Buffers;
  const int memos = memoCount(*savedFrom.Def);
  const auto record = parts.find(handle);
  if (record == parts.end()) runtime::programmingError(runtime::Module::FILEMGR, "Restore handle is invalid");
  // Every part is checked before anything is copied or erased, so an invalid handle leaves both
  // the buffer and the store as they were.
  for (int m = 1; m <= memos; ++m) {
    runtime::frameworkAssert(parts.contains(static_cast<SnapshotHandle>(handle + m)), runtime::Module::FILEMGR,
                             "Restore handle is invalid (memo does not appear to have been stored)");
  }
  const auto nulls = static_cast<SnapshotHandle>(handle + memos + 1);
  runtime::frameworkAssert(parts.contains(nulls), runtime::Module::FILEMGR,
                           "Restore handle is invalid (nullity information not appear to have been stored)");
  if (restore) {
    runtime::frameworkAssert(record->second.size() == Buffer->bytes().size(), runtime::Module::FILEMGR,
                             "Restore handle is invalid (the record does not match this table)");
    Buffer->bytes().assign(record->second.begin(), record->second.end());
    if (memos > 0) Buffer->setMemo(parts[static_cast<SnapshotHandle>(handle + 1)]);
  }
  // All parts are erased whether or not they were restored, and the caller's handle is zeroed so
  // the same snapshot cannot be taken back twice.
  for (int part = 0; part <= memos + 1; ++part) parts.erase(static_cast<SnapshotHandle>(handle + part));
  handle = 0;
}

bool FileManager::EqualBuffer(SnapshotHandle handle) {
  // A table that cannot be used, or a changed blob, counts as different from any snapshot.
  if (UseFile() != Level::Benign || BlobChanged) return false;
  const auto record = Buffers.find(handle);
  if (record == Buffers.end()) runtime::programmingError(runtime::Module::FILEMGR, "Restore handle is invalid");
  if (record->second.size() != Buffer->bytes().size() ||
      !std::equal(record->second.begin(), record->second.end(), Buffer->bytes().begin())) {
    return false;
  }
  // Without a memo the record bytes decide. Otherwise the stored memo must also equal the current
  // one.
  if (memoCount(*Def) == 0) return true;
  const auto memo = Buffers.find(static_cast<SnapshotHandle>(handle + 1));
  return memo != Buffers.end() && memo->second == Buffer->memo();
}

SnapshotHandle FileManager::SaveFile() {
  // Returns 0 when the table cannot be used, so no snapshot or driver state is taken.
  if (UseFile() != Level::Benign) return 0;
  SavedState state;
  state.Buffer = SaveBuffer();
  state.State = File->saveState();
  state.Pos = File->position(PrimaryKey);
  state.AutoIncDone = AutoIncDone;
  // Ids only grow from the last entry, so Saved stays in ascending id order.
  const int id = Saved.empty() ? 1 : Saved.back().Id + 1;
  runtime::frameworkAssert(id <= 0xFFFF, runtime::Module::FILEMGR, "Saved file storage corrupt");
  state.Id = static_cast<SnapshotHandle>(id);
  Saved.push_back(state);
  return state.Id;
}

void FileManager::RestoreFile(SnapshotHandle& handle, bool restore) { RestoreFile(handle, restore, *this); }

void FileManager::RestoreFile(SnapshotHandle& handle, bool restore, FileManager& savedFrom) {
  auto& saved = savedFrom.Saved;
  const auto found = std::find_if(saved.begin(), saved.end(), [&](const SavedState& s) { return s.Id == handle; });
  if (found == saved.end()) runtime::programmingError(runtime::Module::FILEMGR, "Restore handle is invalid");
  // The entry is copied before erase, because erase invalidates found.
  const SavedState entry = *found;
  saved.erase(found);
  if (restore) {
    // An aliased file is positioned by key and read into the buffer. Otherwise the saved driver
    // state goes back into the saving manager's file.
    if (AliasedFile != nullptr) {
      File->setAt(PrimaryKey, entry.Pos);
      File->next(*Buffer);
    } else {
      savedFrom.File->restoreState(entry.State);
    }
  }
  SnapshotHandle buffer = entry.Buffer;
  // The buffer snapshot is restored after repositioning, so with restore set the saved record
  // bytes replace whatever next() read.
  RestoreBuffer(buffer, restore, savedFrom);
  if (restore) AutoIncDone = entry.AutoIncDone;
  // The driver state is freed whether or not it was restored.
  savedFrom.File->freeState(entry.State);
  handle = 0;
}

}  // namespace data
