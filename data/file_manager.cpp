/*
 * Implements the life cycle of a per-thread table handle and its opening. Init() registers the
 * object in the thread's file mapping, Init(file, errors) fetches the driver's table and open
 * server, and Kill or the destructor undo both through Cleanup. Opens are counted in Opened; with
 * LazyOpen the driver file is opened only by UseFile at the first real use, and Close shuts it
 * when the count returns to zero. Driver operations go through Call, which runs the insert, update
 * and delete hooks around them unless a view brackets them, and updates the change flags.
 */
#include "data/file_manager.h"

#include <string>

#include "data/data_store.h"
#include "data/file_open_server.h"
#include "data/files_manager.h"
#include "errors/message_ids.h"
#include "runtime/process/assertion.h"
#include "runtime/process/last_error.h"
#include "runtime/values/text.h"

namespace data {

using runtime::operator""_cp;

FileManager::~FileManager() {
  if (!Killed) Kill();
  if (Mapped) threadFilesManager().RemoveFileMapping(*this);
}

void FileManager::SetTable(const runtime::TableDef& def, runtime::NameBinding::BufferSource source,
                           errors::ErrorClass& errorManager) {
  Def = &def;
  Source = source;
  Buffer = &source(def);
  Errors = &errorManager;
  FileNameValue = std::string(def.label);
}

void FileManager::Init() {
  runtime::frameworkAssert(Def != nullptr, runtime::Module::FILEMGR, "FileManager.Init() without a table");
  Opened = 0;
  LazyOpen = true;
  Killed = false;
  UseMRP = false;
  MRPSize = 10;
  threadFilesManager().AddFileMapping(*this);
  Mapped = true;
}

void FileManager::Init(const runtime::TableDef& file, errors::ErrorClass& errorManager) {
  runtime::frameworkAssert(&file == Def, runtime::Module::FILEMGR, "FileManager.Init() with another table");
  Errors = &errorManager;
  // The table comes from whatever session the thread has at this moment, so a ThreadSessionScope
  // has to be in place before this call.
  File = threadSession().table(file);
  Opener = CreateFileOpenServer(*File, true);
  // Snapshots taken before the table's first use stay valid: the lists live as long as the object.
  Keys.clear();
  CurrentKey = nullptr;
  HasAutoInc = false;
  SkipHeldRecords = false;
  if (!OpenModeOverridden) {
    OpenMode = storeReadOnly() ? runtime::storage::OpenMode::DenyNone | runtime::storage::OpenMode::ReadOnly
                               : runtime::storage::OpenMode::Default;
  }
  Create = true;
  LockRecover = 10;
  PrimaryKey = 0;
  FileNameValue = std::string(file.label);
  CleanedUp = false;
  Initialized = true;
  Killed = false;
  UseMRP = false;
  MRPSize = 10;
}

void FileManager::Cleanup() {
  if (CleanedUp) return;
  CleanedUp = true;
  while (Opened > 0) Close();
  threadFilesManager().RemoveFileMapping(*this);
  Mapped = false;
  Keys.clear();
  CurrentKey = nullptr;
  PreviousBuffer.clear();
  Buffers.clear();
  // Saved table states are freed through File, so this has to run before File is reset.
  for (const SavedState& state : Saved) File->freeState(state.State);
  Saved.clear();
  if (Opener != nullptr) Opener->Release();
  Opener = nullptr;
  File.reset();
  FileName = nullptr;
  OpenModeOverridden = false;
}

void FileManager::Kill() {
  if (Initialized && !Killed) {
    Cleanup();
    Killed = true;
    Initialized = false;
  }
  // A table never used on the thread was never initialised, yet it holds its mapping since Init().
  if (Mapped) {
    threadFilesManager().RemoveFileMapping(*this);
    Mapped = false;
  }
}

Level FileManager::UseFile(int useType) {
  InUseFile = true;
  Level result = Level::Benign;
  if (useType == UseType::OpenPath) {
    // The count is raised for the nested call: OpenServer reaches OpenFile, which calls UseFile
    // with OpenPath again, and with Opened at 1 that call does nothing instead of recursing.
    // OpenServer's own increment then remains as the one open counted.
    if (LazyOpen && !Used && Opened < 1) {
      ++Opened;
      result = OpenServer(true, true);
      --Opened;
    } else if (LazyOpen && Used && Opened < 1) {
      result = OpenServer(true, false);
    }
  } else {
    if (useType != UseType::Unnoted) threadFilesManager().NoteUsage(*this, useType);
    if (LazyOpen && !Used) {
      // A lazy table must have been opened at least once before its first use.
      if (Opened < 1) {
        InUseFile = false;
        return Throw(errors::msg::UsedBeforeOpen);
      }
      // The buffer is saved and restored around OpenFile so the values set before the first use
      // survive the open.
      SnapshotHandle kept = SaveBuffer();
      result = OpenFile(true);
      RestoreBuffer(kept, true);
    }
  }
  InUseFile = false;
  return result;
}

Level FileManager::Open() { return OpenServer(true, false); }

Level FileManager::TryOpen() { return OpenServer(false, false); }

Level FileManager::OpenServer(bool handleError, bool force) {
  threadFilesManager().NoteOpen(*this);
  BindFields();
  // Only a forced open, or the first open of a table that is not lazy, reaches the driver; any
  // other call only counts.
  if (force || (!LazyOpen && Opened == 0)) {
    if (const Level level = OpenFile(handleError); level != Level::Benign) return level;
  }
  ++Opened;
  return Level::Benign;
}

Level FileManager::OpenHardError(bool handleError) {
  SetError(errors::msg::OpenFailed);
  return handleError ? Throw() : Level::Notify;
}

Level FileManager::OpenFile(bool handleError) {
  if (UseFile(UseType::OpenPath) != Level::Benign) return OpenHardError(handleError);
  // At most two passes: a pass that created the table, lowered the mode or rebuilt the keys tries
  // again once, and if the second pass needs another retry the result is OpenFailed.
  for (int attempt = 0; attempt < 2; ++attempt) {
    int code = Opener->OpenFile(OpenMode);
    if (code == runtime::ErrorCode::AccessDenied) {
      // Another station may have crashed holding a lock: the driver recovers it within LockRecover seconds.
      File->command("Recover=" + std::to_string(LockRecover));
      code = Opener->OpenFile(OpenMode);
    }
    switch (code) {
      case runtime::ErrorCode::NoError:
        Used = true;
        AtEOF = false;
        AutoIncDone = false;
        return Level::Benign;
      case runtime::ErrorCode::NoFile:
        if (!Create) return OpenHardError(handleError);
        if (File->create() != runtime::ErrorCode::NoError) {
          SetError(errors::msg::CreateFailed);
          return handleError ? Throw() : Level::Notify;
        }
        continue;
      case runtime::ErrorCode::AccessDenied:
        if ((OpenMode & 0x03) == runtime::storage::OpenMode::ReadOnly) return OpenHardError(handleError);
        // Only the upper four bits of the mode are kept, dropping its access bits; the message is
        // shown and the next pass opens with the lowered mode.
        OpenMode &= 0xF0;
        Throw(errors::msg::NoWriteAccess);
        continue;
      case runtime::ErrorCode::RebuildKeys:
        SetError(errors::msg::KeyInvalid);
        // Without error handling the rebuild is not tried; the caller gets Notify with KeyInvalid
        // set.
        if (!handleError) return Level::Notify;
        Throw();
        if (File->buildKeys() != runtime::ErrorCode::NoError) return Throw(errors::msg::KeyRebuildFailed);
        continue;
      default: return OpenHardError(handleError);
    }
  }
  return OpenHardError(handleError);
}

Level FileManager::Close() {
  threadFilesManager().NoteClose(*this);
  // Read-ahead is turned off at every Close, not only at the last one.
  if (UseMRP) {
    UseMRP = false;
    SetReadAhead(0);
  }
  // Opened never goes below zero; the driver file is closed only when the last counted open goes,
  // and Used is cleared so the next use opens it again.
  if (Opened > 0 && --Opened == 0) {
    if (Initialized) {
      Call(TableOp::Close, [this] { return Opener->CloseFile(); });
    }
    Used = false;
  }
  return Level::Benign;
}

void FileManager::SetReadAhead(int records) {
  if (File) File->setReadAhead(records);
}

int FileManager::Call(TableOp op, const std::function<int()>& operation) {
  std::string text1;
  std::string text2;
  // Inside a view's operation only the view's own hooks run.
  const bool hooks = !InView;
  // A refusing pre-hook stops the operation with NotSupported and a message naming the table; the
  // driver is never called.
  if (hooks && !PreHook(op, text1, text2)) {
    runtime::setLastError(runtime::ErrorCode::NotSupported,
                          std::string("El programa no permitió la operación sobre la tabla "_cp) + GetName() + ".");
    return runtime::ErrorCode::NotSupported;
  }
  const int code = operation();
  // FileNotOpen from a lazy table never used, outside UseFile and outside a view, means the caller
  // skipped UseFile, and it is reported as a programming error.
  if (code == runtime::ErrorCode::FileNotOpen && op != TableOp::Close && LazyOpen && !Used && !InUseFile && !InView) {
    runtime::programmingError(runtime::Module::FILEMGR, "You have not called FileManager.UseFile() for " + GetName());
  }
  // Bookkeeping and the post-hook run only after the driver reports success.
  if (code != runtime::ErrorCode::NoError) return code;
  Bookkeeping(op);
  if (hooks) PostHook(op, text1, text2);
  return code;
}

bool FileManager::PreHook(TableOp op, std::string& text1, std::string& text2) {
  switch (op) {
    case TableOp::Insert: return PreInsert(text1, text2);
    case TableOp::Update: return PreUpdate(text1, text2);
    case TableOp::Delete: return PreDelete(text1, text2);
    default: return true;
  }
}

void FileManager::PostHook(TableOp op, std::string& text1, std::string& text2) {
  switch (op) {
    case TableOp::Insert: PostInsert(text1, text2); break;
    case TableOp::Update: PostUpdate(text1, text2); break;
    case TableOp::Delete: PostDelete(text1, text2); break;
    default: break;
  }
}

void FileManager::Bookkeeping(TableOp op) {
  switch (op) {
    case TableOp::Insert:
    case TableOp::Update:
    case TableOp::Delete: BlobChanged = false; break;
    case TableOp::MemoWrite: BlobChanged = true; break;
    case TableOp::Read:
      // With SavePreviousBuffer set, each successful read keeps a copy of the buffer's bytes for
      // GetPreviousBuffer.
      if (SavePreviousBuffer) PreviousBuffer.assign(Buffer->bytes().begin(), Buffer->bytes().end());
      break;
    default: break;
  }
}

bool FileManager::BeginViewOperation(TableOp op) {
  // InView makes Call skip the hooks of the operations the view makes; the view's own pre-hook
  // runs here once, with empty texts.
  InView = true;
  std::string text1;
  std::string text2;
  return PreHook(op, text1, text2);
}

void FileManager::EndViewOperation(TableOp op) {
  InView = false;
  Bookkeeping(op);
  std::string text1;
  std::string text2;
  PostHook(op, text1, text2);
}

bool FileManager::PreInsert(std::string&, std::string&) { return true; }
void FileManager::PostInsert(std::string&, std::string&) {}
bool FileManager::PreUpdate(std::string&, std::string&) { return true; }
void FileManager::PostUpdate(std::string&, std::string&) {}
bool FileManager::PreDelete(std::string&, std::string&) { return true; }
void FileManager::PostDelete(std::string&, std::string&) {}

void FileManager::BindFields() { runtime::bindFields(*Def, Source); }

void FileManager::SetError(int id) {
  // The id is kept for a later Throw, which names the table and hands the id to the error manager.
  Errors->SetErrors();
  LastError = id;
}

Level FileManager::Throw() {
  Errors->SetFile(GetName());
  return Errors->TakeError(LastError);
}

Level FileManager::Throw(int id) {
  SetError(id);
  return Throw();
}

Level FileManager::ThrowMessage(int id, std::string_view text) {
  // Unlike Throw(id), this sets LastError without SetErrors and gives the manager the text along
  // with the id.
  LastError = id;
  Errors->SetFile(GetName());
  return Errors->ThrowMessage(id, text);
}

std::string FileManager::GetName() const {
  // A name given through FileName takes precedence over FileNameValue.
  return std::string(runtime::clip(FileName != nullptr ? *FileName : FileNameValue));
}

}  // namespace data
