#pragma once
// The calling thread's session on the data store of the working directory (the data directory), where
// every FileManager of the thread finds its table. A thread that changes directory gets the store there.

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
