#pragma once
// FileManager: the one object through which a thread reads and writes one table. It turns the driver's error
// codes into the program's messages (the plain operations show them, the Try operations only return the level),
// opens the table lazily at its first real use, numbers new records, detects records changed by another
// station, keeps snapshots of the record buffer and of the table state, and validates records.
// Each thread has its own instance per table; the class takes no locks.
//
// Opening: a table the store lacks is created; a key the store finds altered is built again after message 30;
// access refused to a read-write open falls back to read-only after message 2 (with "Recover=" sent first, in
// case a station crashed holding a lock); anything else is message 26.
//
// Numbering reserves the number by adding the primed record (Table::reserve, after the table's leftovers are
// removed): the highest number of the key, or of its group for a key with components before the numbered one,
// plus one, computed afresh up to three times when another station took it, then question 35. Insert finds the
// reserved record again by its number and rewrites it, so reads of the table in between cannot make it rewrite
// another one; when another station deleted it meanwhile, a number is reserved again. CancelAutoInc deletes it
// (a reserved record already gone is nothing to give back). Insert of a record that was not primed numbers it
// and adds it complete, with no reservation: once its station has ended it is nobody's leftover. Update relies on the driver's change watch: 89 is
// message 7 (8 for a form), and the buffer then holds the other station's record. A duplicate on Insert is
// message 15 naming the first unique key the record repeats.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "errors/error_class.h"
#include "runtime/expressions/expression_bindings.h"
#include "runtime/process/level.h"
#include "runtime/storage/table.h"
#include "runtime/values/record_buffer.h"
#include "runtime/values/record_layout.h"

namespace data {

class IFileOpenServer;
class CascadeDelete;

// Use types of UseFile: 1 and 2 read (2 is what every record operation notes), 3 changes the table,
// 4 uses it without noting, 5 comes from the open path.
namespace UseType {
constexpr int Read = 1;
constexpr int Record = 2;
constexpr int Change = 3;
constexpr int Unnoted = 4;
constexpr int OpenPath = 5;
}  // namespace UseType

// The kinds of driver operation the hooks and the bookkeeping tell apart.
enum class TableOp : std::uint8_t { Insert, Update, Delete, Read, MemoWrite, Close };

// One component of a registered key.
struct KeyComponentEntry {
  const runtime::FieldDef* Field = nullptr;
  std::string FieldName;  // the field's name, or UPPER(name) for a text field of a case-insensitive key
  bool Ascend = true;
};

// One registered key.
struct KeyEntry {
  const runtime::KeyDef* Key = nullptr;
  std::string Description;
  std::vector<KeyComponentEntry> Fields;
  std::uint8_t AutoInc = 0;  // number of the auto-numbered component, 0 when none
  bool Dups = false;
  bool NoCase = false;
};

using SnapshotHandle = std::uint16_t;

class FileManager {
 public:
  FileManager() = default;
  virtual ~FileManager();
  FileManager(const FileManager&) = delete;
  FileManager& operator=(const FileManager&) = delete;

  // The light part of initialisation: settings to their defaults and the thread's file mapping.
  virtual void Init();
  // The heavy part: the driver's table on the thread's data store, its open server, the lists.
  virtual void Init(const runtime::TableDef& file, errors::ErrorClass& errorManager);
  virtual void Kill();

  virtual Level UseFile(int useType = UseType::Record);
  virtual Level Open();
  virtual Level TryOpen();
  virtual Level Close();

  virtual Level Insert();
  virtual Level TryInsert();
  virtual Level Update();
  virtual Level TryUpdate();
  // Update as a form does it: a record changed by another station is errors::msg::ChangedElsewhereShown.
  Level UpdateServer(int handleError);
  virtual Level DeleteRecord(bool query = true);
  virtual Level Next();
  virtual Level TryNext();
  virtual Level Previous();
  virtual Level TryPrevious();
  virtual Level Fetch(const runtime::KeyDef& key);
  virtual Level TryFetch(const runtime::KeyDef& key);
  std::string Position();
  Level TryReget(const std::string& position);

  virtual Level PrimeRecord(bool suppressClear = false);
  virtual Level PrimeAutoInc();
  virtual Level TryPrimeAutoInc();
  virtual void PrimeFields() {}
  // Removes the record numbered at prime time, through the relation's delete when one is given.
  virtual Level CancelAutoInc(CascadeDelete* relation = nullptr);
  // Deletes the leftovers of this table (Table::leftovers: records numbered by stations that ended before
  // saving or giving them back) that no record depends on, which the relation tells. Without a relation
  // nothing is deleted. Benign when there was nothing to do, and when another station kept the store busy
  // (a later call tries again); a failure of the store is shown when handleError, else only set.
  Level RemoveLeftovers(CascadeDelete* relation, bool handleError = true);

  virtual SnapshotHandle SaveBuffer();
  virtual void RestoreBuffer(SnapshotHandle& handle, bool restore);
  void RestoreBuffer(SnapshotHandle& handle, bool restore, FileManager& savedFrom);
  virtual bool EqualBuffer(SnapshotHandle handle);
  SnapshotHandle SaveFile();
  void RestoreFile(SnapshotHandle& handle, bool restore);
  void RestoreFile(SnapshotHandle& handle, bool restore, FileManager& savedFrom);

  void AddKey(const runtime::KeyDef& key, std::string_view description, std::uint8_t autoInc = 0);
  void SetKey(const runtime::KeyDef& key);
  // Makes key the current order and positions the sequence at the buffer's values of it.
  Level SetKeyPosition(const runtime::KeyDef& key);
  void ClearKey(const runtime::KeyDef& key, int from = 1, int to = 255, bool high = false);
  std::string KeyToOrder(const runtime::KeyDef* key, int start = 1);
  int GetComponents(const runtime::KeyDef& key);
  const runtime::FieldDef& GetField(const runtime::KeyDef& key, int component);
  std::string GetFieldName(const runtime::KeyDef& key, int component);
  bool GetFieldAscending(const runtime::KeyDef& key, int component);
  const std::vector<KeyEntry>& GetKeys() const { return Keys; }

  // Field numbers are 1-based positions in the record; failed gets the number of the field that failed.
  virtual Level ValidateRecord(int* failed = nullptr);
  virtual Level ValidateFields(int low, int high, int* failed = nullptr);
  virtual Level ValidateField(int id);
  virtual Level TryValidateField(int id);
  virtual Level ValidateFieldServer(int id, bool handleErrors);

  void SetError(int id);
  void SetErrors(errors::ErrorClass& errorManager) { Errors = &errorManager; }
  Level Throw();
  Level Throw(int id);
  Level ThrowMessage(int id, std::string_view text);

  std::string GetName() const;
  bool GetEOF() const { return AtEOF; }
  long GetOpened() const { return Opened; }
  bool IsOpened() const { return Initialized && Opened > 0; }
  bool IsUsed() const { return Used; }
  bool IsInitialized() const { return Initialized; }
  virtual bool Deleted() { return false; }
  int GetLastError() const { return LastError; }
  bool GetAutoIncDone() const { return AutoIncDone; }
  bool GetHasAutoInc() const { return HasAutoInc; }
  std::uint8_t GetPrimaryKey() const { return PrimaryKey; }
  bool GetBlobChanged() const { return BlobChanged; }
  // A memo written through the buffer counts as a change that makes EqualBuffer false until the next write.
  void NoteMemoWritten() { Bookkeeping(TableOp::MemoWrite); }
  void SetUseMRP(bool use) { UseMRP = use; }
  bool GetUseMRP() const { return UseMRP; }
  void SetMRPSize(std::uint8_t size) { MRPSize = size; }
  std::uint8_t GetMRPSize() const { return MRPSize; }

  // The table as the driver offers it (null before Init(file, errors)), its definition and the record buffer.
  runtime::storage::Table* GetFile() const { return File.get(); }
  const runtime::TableDef& GetTableDef() const { return *Def; }
  runtime::RecordBuffer& GetBuffer() const { return *Buffer; }
  errors::ErrorClass* GetErrorManager() const { return Errors; }
  const std::string& GetPreviousBuffer() const { return PreviousBuffer; }

  // A view brackets the table operations it makes: their hooks are skipped, the view's own run once.
  bool BeginViewOperation(TableOp op);
  void EndViewOperation(TableOp op);

  // Settings, as the per-table classes and the program set them.
  FileManager* AliasedFile = nullptr;
  bool Create = true;
  bool LazyOpen = true;
  short LockRecover = 10;
  std::uint8_t OpenMode = runtime::storage::OpenMode::Default;
  bool OpenModeOverridden = false;
  bool SkipHeldRecords = false;
  bool SavePreviousBuffer = false;
  std::string FileNameValue;
  const std::string* FileName = nullptr;

 protected:
  // What a per-table class sets before the base Init(): the table, its record buffer and the error manager.
  void SetTable(const runtime::TableDef& def, runtime::NameBinding::BufferSource source,
                errors::ErrorClass& errorManager);

  virtual void BindFields();
  virtual bool PreInsert(std::string& text1, std::string& text2);
  virtual void PostInsert(std::string& text1, std::string& text2);
  virtual bool PreUpdate(std::string& text1, std::string& text2);
  virtual void PostUpdate(std::string& text1, std::string& text2);
  virtual bool PreDelete(std::string& text1, std::string& text2);
  virtual void PostDelete(std::string& text1, std::string& text2);

  bool InUseFile = false;

 private:
  struct SavedState {
    SnapshotHandle Buffer = 0;
    SnapshotHandle Id = 0;
    bool AutoIncDone = false;
    runtime::storage::StateHandle State = 0;
    std::string Pos;
  };

  Level OpenServer(bool handleError, bool force);
  Level OpenFile(bool handleError);
  Level OpenHardError(bool handleError);
  Level InsertServer(bool handleError);
  Level NextServer(bool handleError, bool backwards);
  // Numbers the record's auto-numbered keys and adds it: as a reservation (to be rewritten by Insert or given
  // back), or, for a record stored complete, as a plain record that no start takes for a station's leftover.
  Level PrimeAutoIncServer(bool handleError, bool reserve = true);
  Level PrimeAliased(bool suppressClear);
  Level RemoveLeftoversInTransaction(CascadeDelete& relation, bool handleError);
  // The thread's relation manager of this table, or null.
  CascadeDelete* OwnRelation() const;
  // Computes and stores the next number of one auto-numbered key; not benign when the neighbour cannot be read.
  Level NumberKey(const KeyEntry& key, bool handleError);
  void Cleanup();

  // Runs a driver operation between the hooks and the bookkeeping; a refusing pre-hook stops it.
  int Call(TableOp op, const std::function<int()>& operation);
  bool PreHook(TableOp op, std::string& text1, std::string& text2);
  void PostHook(TableOp op, std::string& text1, std::string& text2);
  void Bookkeeping(TableOp op);
  int KeyNumber(const KeyEntry& key) const;
  const KeyEntry& Entry(const runtime::KeyDef& key) const;
  const KeyComponentEntry& Component(const runtime::KeyDef& key, int component) const;
  // The first registered key whose value the buffer's record already has in the table, or null.
  const KeyEntry* FirstDuplicatedKey();
  void NameKeyForErrors(const KeyEntry& key);
  void SetReadAhead(int records);
  // Makes the record numbered at prime time the driver's current record again, for its put or delete.
  int RegetPrimed();
  void CheckAlias() const;

  const runtime::TableDef* Def = nullptr;
  runtime::NameBinding::BufferSource Source = nullptr;
  runtime::RecordBuffer* Buffer = nullptr;
  errors::ErrorClass* Errors = nullptr;
  std::unique_ptr<runtime::storage::Table> File;
  IFileOpenServer* Opener = nullptr;
  std::map<SnapshotHandle, std::string> Buffers;
  std::vector<SavedState> Saved;
  std::vector<KeyEntry> Keys;
  const KeyEntry* CurrentKey = nullptr;
  bool HasAutoInc = false;
  bool InView = false;
  bool Used = false;
  long Opened = 0;
  bool AtEOF = false;
  bool AutoIncDone = false;
  int LastError = 0;
  std::uint8_t PrimaryKey = 0;
  bool CleanedUp = false;
  bool BlobChanged = false;
  std::string PreviousBuffer;
  bool Initialized = false;
  bool Killed = false;
  bool UseMRP = false;
  std::uint8_t MRPSize = 10;
  bool Mapped = false;
};

// What a relation manager offers for CancelAutoInc and RemoveLeftovers: deleting the current record with its
// dependants, and telling whether any record depends on it (not benign when that could not be read).
class CascadeDelete {
 public:
  virtual Level Delete(bool query) = 0;
  virtual Level FindDependents(bool& found) = 0;

 protected:
  ~CascadeDelete() = default;
};

}  // namespace data
