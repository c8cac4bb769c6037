/*
 * Keeps a table's relations to other tables and carries referential actions across them. A
 * relation with linking-field pairs, a key of the other table and update/delete modes makes the
 * other table a dependent; a plain relation only joins in open, close and quick-scan passes. Open,
 * close and quick scan walk the relation graph, using a thread-local pass number so cycles end.
 * Updates and deletes may run inside a transaction. For each acting dependent relation they walk
 * the dependent's key range, change, delete or refuse each record, and recurse into its own
 * dependents. Relations added late through DeferedAddRelations are set up once, before the first
 * walk that needs them.
 */
#include "data/relation_manager.h"

#include "data/data_store.h"
#include "data/files_manager.h"
#include "errors/message_ids.h"
#include "runtime/process/assertion.h"
#include "runtime/process/last_error.h"
#include "runtime/storage/session.h"

namespace data {
namespace {

// Numbers each top-level open/close pass of the thread, so that a pass reaches every manager once whatever
// cycles the two-sided relations form.
thread_local long EPOC = 0;

// True for mode values from Clear to Cascade inclusive; only relations in this range are acted on
// in their dependents.
bool LocalAction(std::uint8_t mode) { return mode >= RIMode::Clear && mode <= RIMode::Cascade; }

// The dependent's linking fields as they are in its buffer.
std::vector<util::FieldValue> linkOf(const util::FieldPairsClass& pairs) {
  std::vector<util::FieldValue> values;
  for (const util::FieldPair& pair : pairs.GetPairs()) values.push_back(pair.Right.get());
  return values;
}

// Whether the dependent's linking fields hold exactly the values given (letter case counts).
bool linkIs(const util::FieldPairsClass& pairs, const std::vector<util::FieldValue>& values) {
  const std::vector<util::FieldPair>& list = pairs.GetPairs();
  for (std::size_t i = 0; i < list.size(); ++i) {
    // values must be parallel to the pairs (same count and order), as linkOf produces them.
    if (!util::equalValues(list[i].Right.get(), values[i], true)) return false;
  }
  return true;
}

// The last key component a dependent key can have: the components after the linking ones start lowest.
constexpr int kLastComponent = 22;

}  // namespace

void RelationManager::Init(FileManager& me, bool useLogout) {
  Me = &me;
  UseLogout = useLogout;
  LogoutTimeout = 2;
  Relations = std::make_unique<std::vector<Relation>>();
  DeferedRelationsDone = false;
  threadFilesManager().AddRelationFileMapping(&me.GetTableDef(), *this);
}

void RelationManager::Kill() {
  // Me is null when Init never ran, and then there is no mapping to remove.
  if (Me != nullptr) threadFilesManager().RemoveRelationFileMapping(&Me->GetTableDef());
  Relations.reset();
}

void RelationManager::AddRelation(RelationManager& other) {
  if (!Relations) runtime::programmingError(runtime::Module::FILEMGR, "Relation manager incorrectly initialized");
  Relation entry;
  // A relation without Fields takes part in open, close and quick scan; every referential walk
  // skips it.
  entry.File = &other;
  Relations->push_back(std::move(entry));
}

void RelationManager::AddRelation(RelationManager& other, std::uint8_t updateMode, std::uint8_t deleteMode,
                                  const runtime::KeyDef& hisKey) {
  AddRelation(other);
  Relation& entry = Relations->back();
  // Pairs later added by AddRelationLink go to this most recent relation.
  entry.Fields = std::make_unique<util::BufferedPairsClass>();
  entry.Fields->Init();
  entry.HisKey = &hisKey;
  entry.UpdateMode = updateMode;
  entry.DeleteMode = deleteMode;
}

void RelationManager::AddRelationLink(const util::FieldRef& left, const util::FieldRef& right) {
  if (!Relations || Relations->empty() || !Relations->back().Fields) {
    runtime::programmingError(runtime::Module::FILEMGR, "Relation manager incorrectly initialized");
  }
  Relations->back().Fields->AddPair(left, right);
}

void RelationManager::DeferedRelations() {
  // Deferred relations are added at most once per manager.
  if (DeferedRelationsDone) return;
  DeferedRelationsDone = true;
  DeferedAddRelations();
}

Level RelationManager::OpenCloseServer(bool recursing, bool opening) {
  if (recursing) {
    // A recursive call that reaches a manager already visited in this pass stops there, which ends
    // cycles. A top-level call starts a new pass.
    if (LastTouched == EPOC) return Level::Benign;
  } else {
    ++EPOC;
  }
  // Read before recursing, because Open on this manager clears ForcingOpen once its pass returns.
  const bool force = ForcingOpen;
  LastTouched = EPOC;
  if (!Relations) runtime::programmingError(runtime::Module::FILEMGR, "Relation manager incorrectly initialized.");
  Level result = Level::Benign;
  if (opening) {
    result = Me->Open();
    // Only a top-level open also makes the record usable.
    if (!recursing && result == Level::Benign) result = Me->UseFile(UseType::Record);
  } else {
    result = Me->Close();
  }
  if (!recursing || force) DeferedRelations();
  for (Relation& entry : *Relations) {
    // The first failure stops the walk and is returned.
    if (result != Level::Benign) break;
    FileManager& other = entry.File->GetMe();
    // Comparing the other manager's open count before and after shows whether this relation opened
    // it. For example, a count going from 1 to 2 raises entry.Opened, and close only closes others
    // this relation opened.
    const long before = other.GetOpened();
    if (opening) {
      result = force ? entry.File->ForceOpen(true) : entry.File->Open(true);
      if (other.GetOpened() > before) ++entry.Opened;
    } else if (entry.Opened > 0) {
      result = entry.File->Close(true);
      if (other.GetOpened() < before) --entry.Opened;
    }
  }
  return result;
}

Level RelationManager::Open(bool recursing) {
  // A manager that does not open lazily always forces its related tables open.
  if (!Me->LazyOpen) ForcingOpen = true;
  const Level result = OpenCloseServer(recursing, true);
  ForcingOpen = false;
  return result;
}

Level RelationManager::ForceOpen(bool recursing) {
  ForcingOpen = true;
  return Open(recursing);
}

Level RelationManager::Close(bool recursing) { return OpenCloseServer(recursing, false); }

void RelationManager::Save() {
  DeferedRelations();
  for (Relation& entry : *Relations) {
    // Copying each link into its buffer lets EqualLeftBuffer later tell whether a link changed.
    if (entry.Fields) entry.Fields->AssignLeftToBuffer();
  }
}

Level RelationManager::LogoutPrime() {
  if (Me->UseFile(UseType::Record) != Level::Benign) return Level::Notify;
  if (!UseLogout) return Level::Benign;
  const int code = threadSession().enlist(*Me->GetFile());
  if (code == runtime::ErrorCode::NoError) return Level::Benign;
  // An unsupported driver turns off UseLogout before the error is raised, so later calls skip
  // enlisting.
  if (code == runtime::ErrorCode::NotSupported) {
    UseLogout = false;
    runtime::programmingError(runtime::Module::FILEMGR, "Driver does not support transaction framing.");
  }
  Me->Throw(errors::msg::TransactionFailed);
  return Level::Notify;
}

Level RelationManager::LogoutUpdate() {
  if (const Level level = LogoutPrime(); level != Level::Benign) return level;
  DeferedRelations();
  for (Relation& entry : *Relations) {
    // Only dependents whose update changes them are enlisted.
    if (entry.UpdateMode != RIMode::Cascade && entry.UpdateMode != RIMode::Clear) continue;
    if (const Level level = entry.File->LogoutUpdate(); level != Level::Benign) return level;
  }
  return Level::Benign;
}

Level RelationManager::LogoutDelete() {
  if (const Level level = LogoutPrime(); level != Level::Benign) return level;
  DeferedRelations();
  for (Relation& entry : *Relations) {
    Level level = Level::Benign;
    if (entry.DeleteMode == RIMode::Cascade) level = entry.File->LogoutDelete();
    // On delete, Clear rewrites the dependent rather than removing it, so it is enlisted as an
    // update.
    if (entry.DeleteMode == RIMode::Clear) level = entry.File->LogoutUpdate();
    if (level != Level::Benign) return level;
  }
  return Level::Benign;
}

Level RelationManager::StartTransaction() {
  if (!UseLogout) return Level::Benign;
  if (threadSession().begin(LogoutTimeout) != 0) {
    Me->Throw(errors::msg::TransactionFailed);
    return Level::Notify;
  }
  return Level::Benign;
}

Level RelationManager::RollBackAndThrow() {
  if (UseLogout) runtime::storage::rollBackOpen(threadSession());
  return Me->Throw();
}

Level RelationManager::Commit(runtime::storage::RollbackGuard& transaction) {
  // Without a transaction there is nothing to commit, and the change counts as kept.
  if (!UseLogout || transaction.commit() == 0) return Level::Benign;
  // The store refused the commit (a deferred check of another program, a full disk): nothing of the change was
  // kept and the store is free again; the user is told why, as for a transaction that could not start.
  Me->Throw(errors::msg::TransactionFailed);
  return Level::Notify;
}

Level RelationManager::Update(bool fromForm) {
  // All related tables are forced open for the update and closed again whatever the result.
  Level result = ForceOpen(false);
  if (result == Level::Benign) result = UpdateInTransaction(fromForm);
  Close(false);
  return result;
}

Level RelationManager::UpdateInTransaction(bool fromForm) {
  if (UseLogout) {
    if (const Level level = LogoutUpdate(); level != Level::Benign) return level;
    if (const Level level = StartTransaction(); level != Level::Benign) return level;
  }
  runtime::storage::RollbackGuard transaction(threadSession(), UseLogout);
  if (const Level result = Me->TryUpdate(); result != Level::Benign) {
    transaction.rollBack();
    // From a form, the changed-elsewhere error becomes its shown variant. Either variant returns
    // Notify; any other failure returns User.
    if (fromForm && Me->GetLastError() == errors::msg::ChangedElsewhere) {
      Me->SetError(errors::msg::ChangedElsewhereShown);
    }
    if (result == Level::Notify) Me->Throw();
    const int error = Me->GetLastError();
    const bool changedElsewhere = error == errors::msg::ChangedElsewhere || error == errors::msg::ChangedElsewhereShown;
    return changedElsewhere ? Level::Notify : Level::User;
  }
  DeferedRelations();
  for (Relation& entry : *Relations) {
    // Skipped: relations without pairs, modes that do not act, and links whose values are
    // unchanged since Save.
    if (!entry.Fields || !LocalAction(entry.UpdateMode) || entry.Fields->EqualLeftBuffer(true)) continue;
    const Level result = entry.File->UpdateSecondary(*entry.HisKey, *entry.Fields, entry.UpdateMode);
    if (result != Level::Benign) {
      // The change was rolled back: the linking fields go back to what is stored.
      entry.Fields->AssignBufferToLeft();
      return result;
    }
  }
  return Commit(transaction);
}

void RelationManager::PositionOn(const runtime::KeyDef& hisKey, util::BufferedPairsClass& pairs, bool byOldValues) {
  // The buffer is cleared and the dependent's link fields take either the stored old values or the
  // current ones. Key components after the links are cleared from Count() + 1 to kLastComponent
  // (with two pairs, components 3 to 22), so the position is the start of that link's range.
  Me->GetBuffer().clear();
  if (byOldValues) {
    pairs.AssignBufferToRight();
  } else {
    pairs.AssignLeftToRight();
  }
  Me->ClearKey(hisKey, static_cast<int>(pairs.Count()) + 1, kLastComponent, false);
  Me->SetKeyPosition(hisKey);
}

Level RelationManager::NextDependent(util::BufferedPairsClass& pairs, bool byOldValues, bool& found, bool exact) {
  found = false;
  const Level read = Me->TryNext();
  if (read == Level::Fatal) return read;
  // Any non-fatal failed read is taken as the end of the walk, with found left false.
  if (read != Level::Benign) return Level::Benign;
  // By old values the dependent is compared with the buffer, exactly or ignoring case; otherwise
  // with the parent's current link.
  found = byOldValues ? pairs.EqualRightBuffer(exact) : pairs.EqualLeftRight();
  return Level::Benign;
}

Level RelationManager::WalkDependents(const runtime::KeyDef& hisKey, util::BufferedPairsClass& pairs, bool byOldValues,
                                      bool exact, const std::function<Level(bool& fromStart)>& visit) {
  Me->UseFile(UseType::Record);
  // The walk moves the record and position; the snapshot gives them back at the end, whatever the
  // result.
  SnapshotHandle saved = Me->SaveFile();
  Level result = Level::Benign;
  PositionOn(hisKey, pairs, byOldValues);
  for (;;) {
    bool found = false;
    if (NextDependent(pairs, byOldValues, found, exact) == Level::Fatal) {
      RollBackAndThrow();
      result = Level::Notify;
      break;
    }
    if (!found) break;
    bool fromStart = false;
    result = visit(fromStart);
    if (result != Level::Benign) break;
    if (fromStart) PositionOn(hisKey, pairs, byOldValues);
  }
  Me->RestoreFile(saved, true);
  return result;
}

Level RelationManager::UpdateSecondary(const runtime::KeyDef& hisKey, util::BufferedPairsClass& pairs,
                                       std::uint8_t mode) {
  // In a key that ignores letter case, the dependents of the old values are all those equal to them but for
  // the case.
  return WalkDependents(hisKey, pairs, true, !hisKey.noCase, [&](bool& fromStart) {
    // The link is kept before the change so an assignment that changes nothing can be told apart.
    const std::vector<util::FieldValue> link = linkOf(pairs);
    // Storing this dependent's own links first lets CascadeUpdates see which of them the change
    // below alters.
    Save();
    if (mode == RIMode::Restrict) {
      Me->SetError(errors::msg::UpdateRestricted);
      RollBackAndThrow();
      // The parent's link fields go back to their stored values after the refusal.
      pairs.AssignBufferToLeft();
      return Level::Notify;
    }
    if (mode == RIMode::Clear) {
      pairs.ClearRight();
    } else if (mode == RIMode::Cascade) {
      pairs.AssignLeftToRight();
    } else {
      runtime::programmingError(runtime::Module::FILEMGR, "Invalid RI mode specified");
    }
    // Holding its new link already (carried earlier in this pass when only the letter case changed, or a link
    // already empty), the dependent is not written again and stays where it is in the key.
    if (linkIs(pairs, link)) return Level::Benign;
    // The record moved when its new link no longer matches the old values under the key's case
    // rule.
    const bool moved = !pairs.EqualRightBuffer(!hisKey.noCase);
    if (CascadeUpdates() != Level::Benign) return Level::Notify;
    // The record left the old values' range of the key: look for the next one from the start of that range.
    fromStart = moved;
    return Level::Benign;
  });
}

// Each dependent's own dependents are rewritten before the record itself. Any failure rolls back.
Level RelationManager::CascadeUpdates() {
  DeferedRelations();
  for (Relation& entry : *Relations) {
    if (!entry.Fields || !LocalAction(entry.UpdateMode) || entry.Fields->EqualLeftBuffer(true)) continue;
    if (entry.File->UpdateSecondary(*entry.HisKey, *entry.Fields, entry.UpdateMode) != Level::Benign) {
      entry.Fields->AssignBufferToLeft();
      return Level::Notify;
    }
  }
  if (Me->TryUpdate() == Level::Benign) return Level::Benign;
  return RollBackAndThrow();
}

Level RelationManager::DeleteDependents(bool query) {
  DeferedRelations();
  for (Relation& entry : *Relations) {
    if (!entry.Fields || !LocalAction(entry.DeleteMode)) continue;
    const Level level = entry.File->DeleteSecondary(*entry.HisKey, *entry.Fields, entry.DeleteMode, query);
    if (level != Level::Benign) return level;
  }
  return Level::Benign;
}

Level RelationManager::Delete(bool query) {
  // Declining the confirmation cancels before anything is opened.
  if (query && Me->Throw(errors::msg::ConfirmDelete) != Level::Benign) return Level::Cancel;
  for (;;) {
    bool askAgain = false;
    // The position is taken before the open so the same record can be read again inside the
    // transaction.
    const std::string position = Me->Position();
    Level result = ForceOpen(false);
    if (result == Level::Benign) result = DeleteInTransaction(position, askAgain);
    Close(false);
    if (result == Level::Benign) return result;
    // A retry is offered only when the record's own delete failed, and only if the user accepts.
    if (!askAgain || Me->Throw(errors::msg::DeleteFailedRetry) != Level::Benign) return result;
  }
}

Level RelationManager::DeleteInTransaction(const std::string& position, bool& askAgain) {
  if (UseLogout) {
    if (const Level level = LogoutDelete(); level != Level::Benign) return level;
    if (const Level level = StartTransaction(); level != Level::Benign) return level;
  }
  runtime::storage::RollbackGuard transaction(threadSession(), UseLogout);
  if (Me->TryReget(position) != Level::Benign) {
    // The record is gone or unreadable: nothing to delete, and saying so beats deleting another one.
    transaction.rollBack();
    Me->SetError(errors::msg::DeleteFailed);
    Me->Throw();
    return Level::Notify;
  }
  if (const Level level = DeleteDependents(false); level != Level::Benign) return level;
  if (Me->DeleteRecord(false) != Level::Benign) {
    transaction.rollBack();
    Me->Throw();
    askAgain = true;
    return Level::Notify;
  }
  return Commit(transaction);
}

Level RelationManager::DeleteSecondary(const runtime::KeyDef& hisKey, util::BufferedPairsClass& pairs,
                                       std::uint8_t mode, bool query) {
  // Dependents are found by the parent's current link, compared exactly.
  return WalkDependents(hisKey, pairs, false, true, [&](bool& fromStart) {
    if (mode == RIMode::Restrict) {
      Me->SetError(errors::msg::DeleteRestricted);
      RollBackAndThrow();
      return Level::Notify;
    }
    if (mode == RIMode::Clear) {
      const std::vector<util::FieldValue> link = linkOf(pairs);
      Save();
      pairs.ClearRight();
      // A link already empty (the parent's is empty too) has nothing to clear; found again from the start of
      // the range it would be cleared for ever.
      if (linkIs(pairs, link)) return Level::Benign;
      if (CascadeUpdates() != Level::Benign) return Level::Notify;
      // A cleared dependent has left the link's range, so the search restarts from its start.
      fromStart = true;
      return Level::Benign;
    }
    if (mode == RIMode::Cascade) {
      // A cascaded dependent loses its own dependents before it is deleted.
      if (const Level level = DeleteDependents(query); level != Level::Benign) return level;
      if (Me->DeleteRecord(query) != Level::Benign) {
        RollBackAndThrow();
        return Level::Notify;
      }
      return Level::Benign;
    }
    runtime::programmingError(runtime::Module::FILEMGR, "Invalid RI mode");
    return Level::Benign;
  });
}

void RelationManager::SetQuickScan(bool on, std::uint8_t propagate) {
  // The high bit marks a recursive call; the low seven bits choose lookups, dependents or both.
  constexpr std::uint8_t kRecursing = 0x80;
  // The visit is checked before the command, so a pass tells each table once however the relations cycle.
  if ((propagate & kRecursing) != 0 && LastTouched == EPOC) return;
  // Only an opened table is sent the command.
  if (Me->IsOpened()) Me->GetFile()->command(on ? "QUICKSCAN=on" : "QUICKSCAN=off");
  if (propagate == 0) return;
  if ((propagate & kRecursing) == 0) {
    ++EPOC;
    propagate |= kRecursing;
  }
  LastTouched = EPOC;
  DeferedRelations();
  const std::uint8_t which = propagate & 0x7F;
  for (Relation& entry : *Relations) {
    // Relations with a key of the other table lead to dependents; the rest are lookups.
    const bool dependent = entry.HisKey != nullptr;
    if ((which == QuickScanLookups && dependent) || (which == QuickScanDependents && !dependent)) continue;
    entry.File->SetQuickScan(on, propagate);
  }
}

Level RelationManager::CancelAutoInc() { return Me->CancelAutoInc(this); }

Level RelationManager::RemoveLeftovers() { return Me->RemoveLeftovers(this); }

Level RelationManager::FindDependents(bool& found) {
  found = false;
  DeferedRelations();
  for (Relation& entry : *Relations) {
    if (!entry.Fields) continue;
    if (const Level level = entry.File->FindLinked(*entry.HisKey, *entry.Fields, found); level != Level::Benign) {
      return level;
    }
    if (found) break;
  }
  return Level::Benign;
}

Level RelationManager::FindLinked(const runtime::KeyDef& hisKey, util::BufferedPairsClass& pairs, bool& found) {
  // Only the first record at the start of the link's range is checked; the snapshot returns the
  // position before the table is closed.
  Me->Open();
  Level level = Me->UseFile(UseType::Record);
  if (level == Level::Benign) {
    SnapshotHandle saved = Me->SaveFile();
    PositionOn(hisKey, pairs, false);
    level = NextDependent(pairs, false, found) == Level::Fatal ? Level::Notify : Level::Benign;
    Me->RestoreFile(saved, true);
  }
  Me->Close();
  return level;
}

void RelationManager::ListLinkingFields(RelationManager& other, util::FieldPairsClass& pairs, bool recursed) {
  DeferedRelations();
  for (Relation& entry : *Relations) {
    if (entry.File != &other) continue;
    // This side has no pairs, so the other side lists them. Either way each added pair has the
    // other table's field first and this table's field second.
    if (!entry.Fields) {
      if (recursed) {
        // Recursing without Fields means neither side holds the pairs.
        runtime::programmingError(runtime::Module::FILEMGR,
                                  "Coding error, linking fields not found, recursing indefinately.");
      }
      other.ListLinkingFields(*this, pairs, true);
      return;
    }
    if (entry.Fields->Count() == 0) {
      runtime::programmingError(runtime::Module::FILEMGR, "Relation must have at least on linking field");
    }
    for (const util::FieldPair& pair : entry.Fields->GetPairs()) {
      if (recursed) {
        pairs.AddPair(pair.Left, pair.Right);
      } else {
        pairs.AddPair(pair.Right, pair.Left);
      }
    }
    return;
  }
}

}  // namespace data
