#include "data/data_store.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "runtime/files/data_folder.h"
#include "runtime/storage/sqlite/sqlite_session.h"

namespace data {
namespace {

thread_local runtime::storage::Session* scopedSession = nullptr;
std::atomic<bool> readOnlyStore{false};

}  // namespace

runtime::storage::Session& threadSession() {
  if (scopedSession != nullptr) return *scopedSession;
  thread_local std::map<std::string, std::unique_ptr<runtime::storage::Session>> sessions;
  const std::filesystem::path directory = runtime::dataFolder();
  auto& slot = sessions[directory.string()];
  if (!slot) slot = std::make_unique<runtime::storage::sqlite::SqliteSession>(directory);
  return *slot;
}

void setStoreReadOnly(bool readOnly) { readOnlyStore = readOnly; }

bool storeReadOnly() { return readOnlyStore; }

ThreadSessionScope::ThreadSessionScope(runtime::storage::Session& session) : previous_(scopedSession) {
  scopedSession = &session;
}

ThreadSessionScope::~ThreadSessionScope() { scopedSession = previous_; }

}  // namespace data
