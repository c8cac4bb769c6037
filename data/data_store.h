#pragma once
// The calling thread's session on the data store of the data folder (runtime/files/data_folder.h), where
// every FileManager of the thread finds its table, unless a ThreadSessionScope puts another in its place. This
// is where the program picks its driver, from the store's location: the data folder's SQLite file
// (runtime/storage/sqlite), or a PostgreSQL server named by a connection URI (runtime/storage/postgres), which
// several stations share. The settings file and the error log stay in the local data folder either way.

#include <memory>
#include <string>
#include <string_view>

#include "runtime/storage/session.h"

namespace data {

runtime::storage::Session& threadSession();

// Where the store is: empty for the data folder's own file, or a libpq connection URI
// ("postgresql://user@host:port/dbname", also "postgres://"). Set once at start, before any thread reads.
void setStoreLocation(std::string location);
const std::string& storeLocation();
// Whether text names a database server (a connection URI) rather than a folder.
bool isServerLocation(std::string_view text);
// A session of the calling thread on the store at location (a folder, or a connection URI).
std::unique_ptr<runtime::storage::Session> openSession(const std::string& location);
// The store the program uses: its location (above), or the data folder's when none was set.
std::string currentStore();
// The store at location as messages name it: the database file's path, or the URI without its password.
std::string storeName(const std::string& location);

// The data store was found read-only at start (read-only media, no write permission): every table then opens
// read-only from the start, without asking for write access, so the user is told once (errors::msg::NoWriteAccess
// at start) and not again at each table of each window. Writes are refused by the store with its reason.
void setStoreReadOnly(bool readOnly);
bool storeReadOnly();

// Makes session the calling thread's store while it lives, in place of the working directory's: a store of
// another driver. Tables keep the store they were taken from, so it is put in place before the tables'
// managers are initialised.
class ThreadSessionScope {
 public:
  explicit ThreadSessionScope(runtime::storage::Session& session);
  ~ThreadSessionScope();
  ThreadSessionScope(const ThreadSessionScope&) = delete;
  ThreadSessionScope& operator=(const ThreadSessionScope&) = delete;

 private:
  runtime::storage::Session* previous_;
};

}  // namespace data
