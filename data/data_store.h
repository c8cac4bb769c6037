#pragma once
// The calling thread's session on the data store of the data folder (runtime/files/data_folder.h), where
// every FileManager of the thread finds its table: the SQLite store (runtime/storage/sqlite) unless a
// ThreadSessionScope puts another in its place. This is where the program picks its driver: above data/, only
// app/ (set-up, start-up, the init and check commands) names the SQLite store.

#include "runtime/storage/session.h"

namespace data {

runtime::storage::Session& threadSession();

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
