/*
 * Keeps, for the calling thread, which FileManager and RelationManager serve each table
 * definition, plus a stack of usage scopes. NoteUsage opens a scope the first time a procedure
 * uses a table, saving the table state when a nested procedure reads it. NoteOpen and NoteClose
 * count nested opens in the current procedure's scope. The final close pops the scope and either
 * restores or discards the saved state. Procedure names come from the error manager of the first
 * FileManager registered.
 */
#include "data/files_manager.h"

#include <algorithm>

#include "data/file_manager.h"
#include "runtime/process/assertion.h"
#include "runtime/process/threads.h"

namespace data {

FilesManager& threadFilesManager() {
  thread_local FilesManager manager;
  return manager;
}

void FilesManager::AddFileMapping(FileManager& manager) {
  const FileLabel label = &manager.GetTableDef();
  // Only the first manager's error manager is kept; it names the current procedure for every
  // scope.
  if (Errs == nullptr) Errs = manager.GetErrorManager();
  // Registering the same table definition twice is a framework assertion.
  runtime::frameworkAssert(FileMapping.emplace(label, &manager).second, runtime::Module::FILEMGR,
                           "Mapping for file already exists for the FM");
}

FileManager* FilesManager::GetFileMapping(FileLabel label) const {
  const auto found = FileMapping.find(label);
  return found == FileMapping.end() ? nullptr : found->second;
}

void FilesManager::RemoveFileMapping(FileManager& manager) { RemoveFileMapping(&manager.GetTableDef()); }

void FilesManager::RemoveFileMapping(FileLabel label) { FileMapping.erase(label); }

void FilesManager::AddRelationFileMapping(FileLabel label, RelationManager& relationManager) {
  runtime::frameworkAssert(RelationMapping.emplace(label, &relationManager).second, runtime::Module::FILEMGR,
                           "Mapping for file already exists for the RM");
}

RelationManager* FilesManager::GetRelationFileMapping(FileLabel label) const {
  const auto found = RelationMapping.find(label);
  return found == RelationMapping.end() ? nullptr : found->second;
}

void FilesManager::RemoveRelationFileMapping(FileLabel label) { RelationMapping.erase(label); }

std::string FilesManager::CurrentProcedure() const { return Errs != nullptr ? Errs->GetProcedureName() : ""; }

UsageRecord* FilesManager::FindRecord(FileLabel label) {
  // Searching from the end finds the table's innermost scope, since scopes are appended as they
  // open.
  const auto found =
      std::find_if(StatusQ.rbegin(), StatusQ.rend(), [&](const UsageRecord& r) { return r.Id == label; });
  return found == StatusQ.rend() ? nullptr : &*found;
}

const UsageRecord* FilesManager::CurrentScope(FileLabel label) const {
  // The const_cast only reuses the search; nothing is modified through it.
  return const_cast<FilesManager*>(this)->FindRecord(label);
}

void FilesManager::NoteUsage(FileManager& manager, int useType) {
  const FileLabel label = &manager.GetTableDef();
  const std::string procedure = CurrentProcedure();
  UsageRecord* scope = FindRecord(label);
  // A repeat use within the same procedure keeps the highest use-type value seen and opens no new
  // scope.
  if (scope != nullptr && scope->Proc == procedure) {
    scope->UStat = std::max(scope->UStat, static_cast<std::uint8_t>(useType));
    return;
  }
  // A table with no scope starts at level 1; otherwise the new scope is one level deeper than the
  // enclosing one.
  const std::uint16_t level = scope == nullptr ? 1 : static_cast<std::uint16_t>(scope->ScopeLevel + 1);
  StatusQ.push_back({runtime::threadNumber(), procedure, label, static_cast<std::uint8_t>(useType), 0, level, 0});
  // A nested procedure's first use: the caller's record and position are kept for it.
  if (level > 1 && (useType == UseType::Read || useType == UseType::Record)) {
    const std::uint16_t hold = manager.SaveFile();
    StatusQ.back().Hold = hold;
  }
}

void FilesManager::NoteOpen(FileManager& manager) {
  UsageRecord* scope = FindRecord(&manager.GetTableDef());
  if (scope != nullptr && scope->Proc == CurrentProcedure()) ++scope->NestedOpen;
}

void FilesManager::NoteClose(FileManager& manager) {
  const FileLabel label = &manager.GetTableDef();
  UsageRecord* scope = FindRecord(label);
  // With no scope, or one belonging to another procedure, the close does not touch the stack.
  if (scope == nullptr || scope->Proc != CurrentProcedure()) return;
  if (scope->NestedOpen > 0) {
    --scope->NestedOpen;
    return;
  }
  // Hold and the restore decision are read before erase, because erase invalidates scope.
  SnapshotHandle hold = scope->Hold;
  const bool restore = scope->UStat < UseType::Change;
  StatusQ.erase(StatusQ.begin() + (scope - StatusQ.data()));
  // The caller gets its state back when the nested procedure only read the table; a change discards it.
  if (hold != 0) manager.RestoreFile(hold, restore);
}

}  // namespace data
