/*
 * Holds the process's one journal behind a mutex and counts each thread's live UnjournaledWrites
 * scopes; journalOf consults both.
 */
#include "runtime/storage/change_journal.h"

#include <mutex>

namespace runtime::storage {
namespace {

std::mutex installedLock;
std::shared_ptr<const ChangeJournal> installed;

// A count rather than a flag, so scopes can nest: writes stay unjournaled until the outermost
// scope ends.
thread_local int unjournaledScopes = 0;

}  // namespace

void setChangeJournal(std::shared_ptr<const ChangeJournal> journal) {
  const std::lock_guard lock(installedLock);
  installed = std::move(journal);
}

std::shared_ptr<const ChangeJournal> changeJournal() {
  const std::lock_guard lock(installedLock);
  return installed;
}

UnjournaledWrites::UnjournaledWrites() { ++unjournaledScopes; }
UnjournaledWrites::~UnjournaledWrites() { --unjournaledScopes; }

std::shared_ptr<const ChangeJournal> journalOf(const TableDef& table) {
  if (unjournaledScopes > 0) return nullptr;
  std::shared_ptr<const ChangeJournal> journal = changeJournal();
  if (!journal || journal->entryTable().name == table.name || !journal->covers(table)) return nullptr;
  return journal;
}

}  // namespace runtime::storage
