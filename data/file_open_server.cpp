/*
 * Hands out the objects that physically open and close a table. A threaded server passes each open
 * and close straight to its table. An unthreaded server is shared per table through a process-wide
 * map and counts opens under its own lock: the table opens on the first count and closes when the
 * count falls from one. Usage counts holders beyond the first, and Release deletes a server once
 * none remain. The shared server also leaves the map, under the factory lock.
 */
#include "data/file_open_server.h"

#include <map>

#include "runtime/process/assertion.h"
#include "runtime/process/last_error.h"

namespace data {
namespace {

// The factory's lock and the list of shared servers by table.
std::recursive_mutex& factoryLock() {
  // Function-local statics are built on first use and shared by all threads.
  static std::recursive_mutex lock;
  return lock;
}

std::map<const runtime::storage::Table*, UnthreadedFileOpenServer*>& sharedServers() {
  static std::map<const runtime::storage::Table*, UnthreadedFileOpenServer*> servers;
  return servers;
}

// Code 52 from the table's open is reported as success, the same as no error.
int openedOrAlreadyOpen(int code) { return code == 52 ? runtime::ErrorCode::NoError : code; }

}  // namespace

void FileOpenServer::Release() {
  // Zero means the caller is the last holder.
  if (Usage == 0) {
    delete this;
  } else {
    --Usage;
  }
}

int ThreadedFileOpenServer::OpenFile(std::uint8_t mode) { return openedOrAlreadyOpen(MyFile.open(mode)); }

int ThreadedFileOpenServer::CloseFile() { return MyFile.close(); }

int UnthreadedFileOpenServer::OpenFile(std::uint8_t mode) {
  std::lock_guard lock(CSect);
  // Later opens only add a count; their mode is not passed to the table.
  if (FileUsageCount > 0) {
    ++FileUsageCount;
    return runtime::ErrorCode::NoError;
  }
  const int code = openedOrAlreadyOpen(MyFile.open(mode));
  // Only a successful first open is counted, so a failed one leaves the count at zero.
  if (code == runtime::ErrorCode::NoError) ++FileUsageCount;
  return code;
}

int UnthreadedFileOpenServer::CloseFile() {
  std::lock_guard lock(CSect);
  // A close with no count outstanding does nothing and succeeds.
  if (FileUsageCount > 0) {
    if (FileUsageCount == 1) {
      // If the last close fails, the count stays at one, so the close can be tried again.
      if (const int code = MyFile.close(); code != runtime::ErrorCode::NoError) return code;
    }
    --FileUsageCount;
  }
  return runtime::ErrorCode::NoError;
}

void UnthreadedFileOpenServer::Link() {
  std::lock_guard lock(CSect);
  FileOpenServer::Link();
}

void UnthreadedFileOpenServer::Release() {
  // The list is the factory's: taking its lock first keeps a release and a new link of the same table apart.
  std::lock_guard factory(factoryLock());
  bool last = false;
  {
    std::lock_guard lock(CSect);
    last = Usage == 0;
    if (!last) --Usage;
  }
  if (last) {
    sharedServers().erase(&MyFile);
    delete this;
  }
}

long UnthreadedFileOpenServer::GetFileUsageCount() const {
  std::lock_guard lock(CSect);
  return FileUsageCount;
}

IFileOpenServer* CreateFileOpenServer(runtime::storage::Table& table, bool threaded) {
  return threaded ? CreateThreadedFileOpenServer(table) : CreateUnthreadedFileOpenServer(table);
}

IFileOpenServer* CreateThreadedFileOpenServer(runtime::storage::Table& table) {
  return new ThreadedFileOpenServer(table);
}

IFileOpenServer* CreateUnthreadedFileOpenServer(runtime::storage::Table& table) {
  std::lock_guard lock(factoryLock());
  auto& servers = sharedServers();
  // The existing server is linked while the factory lock is held, so a concurrent Release cannot
  // delete it between the lookup and the link.
  if (const auto found = servers.find(&table); found != servers.end()) {
    found->second->Link();
    return found->second;
  }
  auto* server = new UnthreadedFileOpenServer(table);
  const bool added = servers.emplace(&table, server).second;
  runtime::frameworkAssert(added, runtime::Module::FILEMGR, "Error appending to shared open server list");
  return server;
}

}  // namespace data
