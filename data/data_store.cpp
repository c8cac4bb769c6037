/*
 * Chooses and hands out each thread's store session. threadSession prefers a session installed by
 * ThreadSessionScope; otherwise it keeps, per thread, one session for each store location, opened
 * on first use by openSession, which picks the PostgreSQL driver for a connection URI and SQLite
 * for anything else. The location and the read-only flag are shared by the whole process; the flag
 * is atomic, the location a plain string.
 */
#include "data/data_store.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "runtime/files/data_folder.h"
#include "runtime/storage/postgres/pg_session.h"
#include "runtime/storage/sqlite/sqlite_session.h"

namespace data {
namespace {

thread_local runtime::storage::Session* scopedSession = nullptr;
std::atomic<bool> readOnlyStore{false};
std::string location;

}  // namespace

runtime::storage::Session& threadSession() {
  if (scopedSession != nullptr) return *scopedSession;
  // These sessions live until the thread ends; when the current store changes, a new session is
  // opened beside the old one.
  thread_local std::map<std::string, std::unique_ptr<runtime::storage::Session>> sessions;
  // The data folder's file, or the server: one session of the thread for each.
  const std::string where = currentStore();
  auto& slot = sessions[where];
  if (!slot) slot = openSession(where);
  return *slot;
}

void setStoreLocation(std::string text) { location = std::move(text); }

const std::string& storeLocation() { return location; }

std::string currentStore() { return location.empty() ? runtime::dataFolder().string() : location; }

bool isServerLocation(std::string_view text) {
  return text.starts_with("postgresql://") || text.starts_with("postgres://");
}

std::unique_ptr<runtime::storage::Session> openSession(const std::string& where) {
  if (isServerLocation(where)) return std::make_unique<runtime::storage::postgres::PostgresSession>(where);
  return std::make_unique<runtime::storage::sqlite::SqliteSession>(where);
}

std::string storeName(const std::string& where) {
  if (!isServerLocation(where)) return (std::filesystem::path(where) / runtime::storage::sqlite::kDatabaseFileName).string();
  return runtime::storage::postgres::withoutPassword(where);
}

void setStoreReadOnly(bool readOnly) { readOnlyStore = readOnly; }

bool storeReadOnly() { return readOnlyStore; }

// Keeping the previous pointer lets scopes nest: each destructor puts back what was in place
// before it.
ThreadSessionScope::ThreadSessionScope(runtime::storage::Session& session) : previous_(scopedSession) {
  scopedSession = &session;
}

ThreadSessionScope::~ThreadSessionScope() { scopedSession = previous_; }

}  // namespace data
