#pragma once
// What an update form needs of the tables it writes: its primary table's access object and relation manager,
// and the extra tables whose record buffers it keeps with the primary's. The window manager's record work
// (PrimeUpdate, the insert, change, delete and save actions, giving a reserved number back) sees tables only
// through these interfaces; form_table_managers.h implements them over the data layer's managers.

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/process/level.h"

namespace ui {

// Snapshots of a table's record buffer (FileManager.SaveBuffer/RestoreBuffer); handle 0 is none.
class RecordSnapshots {
 public:
  virtual ~RecordSnapshots() = default;
  virtual std::uint16_t SaveBuffer() = 0;
  // Puts the snapshot back into the buffer when restore is set; either way releases it and zeroes the handle.
  virtual void RestoreBuffer(std::uint16_t& handle, bool restore) = 0;
};

// The primary table's access object (FileManager).
class FormFile : public RecordSnapshots {
 public:
  // Makes sure the table is open for a record operation (use type 2).
  virtual Level UseFile() = 0;
  // True when the record buffer equals the snapshot; the snapshot stays.
  virtual bool EqualBuffer(std::uint16_t handle) = 0;
  virtual Level Insert() = 0;
  // Reserves the next auto-number by adding the primed record.
  virtual Level PrimeAutoInc() = 0;
  virtual std::string Position() = 0;
  virtual Level TryReget(std::string_view position) = 0;
};

// The primary table's relation manager (RelationManager): writes that keep related tables in step.
class FormRelation {
 public:
  virtual ~FormRelation() = default;
  virtual FormFile& Me() = 0;
  // Remembers the linking fields of the record about to be changed.
  virtual void Save() = 0;
  // fromForm: a record another station changed first comes back with its values shown
  // (errors::msg::ChangedElsewhereShown).
  virtual Level Update(bool fromForm) = 0;
  virtual Level Delete(bool query) = 0;
  // Removes the record reserved by PrimeAutoInc, with what depends on it.
  virtual Level CancelAutoInc() = 0;
};

}  // namespace ui
