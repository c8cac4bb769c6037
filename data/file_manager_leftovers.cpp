// Removing the records auto-numbering reserved on stations that ended before saving or giving them back.

#include <string>
#include <vector>

#include "data/data_store.h"
#include "data/file_manager.h"
#include "data/files_manager.h"
#include "data/relation_manager.h"
#include "errors/message_ids.h"
#include "runtime/process/last_error.h"

namespace data {
namespace {

// How long a removal waits for another station's transaction; it is tried again at the next occasion.
constexpr int kLeftoverWaitSeconds = 2;

}  // namespace

CascadeDelete* FileManager::OwnRelation() const {
  return Def != nullptr ? threadFilesManager().GetRelationFileMapping(Def) : nullptr;
}

Level FileManager::RemoveLeftovers(CascadeDelete* relation, bool handleError) {
  // Inside a caller's transaction the removal would commit or roll back the caller's work with its own.
  if (relation == nullptr || threadSession().inTransaction()) return Level::Benign;
  Open();
  Level level = UseFile();
  std::vector<runtime::storage::Position> found;
  if (level == Level::Benign && HasAutoInc && File->leftovers(found) != runtime::ErrorCode::NoError) {
    SetError(errors::msg::ReadFailed);
    level = handleError ? Throw() : Level::Notify;
  }
  if (level == Level::Benign && !found.empty()) level = RemoveLeftoversInTransaction(*relation, handleError);
  Close();
  return level;
}

Level FileManager::RemoveLeftoversInTransaction(CascadeDelete& relation, bool handleError) {
  runtime::storage::Transaction transaction(threadSession(), kLeftoverWaitSeconds);
  if (transaction.code() == runtime::ErrorCode::TransactionTimeout) return Level::Benign;
  if (transaction.code() != runtime::ErrorCode::NoError) {
    SetError(errors::msg::TransactionFailed);
    return handleError ? Throw() : Level::Notify;
  }
  // Listed again inside the transaction: no station can fill in or reserve meanwhile.
  std::vector<runtime::storage::Position> found;
  int failed = File->leftovers(found) == runtime::ErrorCode::NoError ? 0 : errors::msg::ReadFailed;
  SnapshotHandle state = SaveFile();
  for (const runtime::storage::Position& position : found) {
    if (failed != 0) break;
    if (File->getAt(0, position, *Buffer) != runtime::ErrorCode::NoError) {
      failed = errors::msg::ReadFailed;
      break;
    }
    bool dependents = false;
    if (relation.FindDependents(dependents) != Level::Benign) {
      failed = errors::msg::ReadFailed;
    } else if (!dependents && Call(TableOp::Delete, [this] { return File->erase(); }) != runtime::ErrorCode::NoError) {
      failed = errors::msg::DeleteFailed;
    }
  }
  // The failure's text survives putting the caller's record back.
  const int code = runtime::lastErrorCode();
  const std::string text = runtime::lastErrorText();
  RestoreFile(state, true);
  if (failed == 0 && transaction.commit() == runtime::ErrorCode::NoError) return Level::Benign;
  if (failed != 0) runtime::setLastError(code, text);
  SetError(failed != 0 ? failed : errors::msg::DeleteFailed);
  return handleError ? Throw() : Level::Notify;
}

}  // namespace data
