#pragma once
// Open servers: the one place a table is physically opened and closed. A table of one thread has a server of
// its own; a table shared by every thread has one shared server that counts the opens of all threads under its
// own lock, so the table is opened once and closed when the last thread closes it.

#include <cstdint>
#include <mutex>

#include "runtime/storage/table.h"

namespace data {

class IFileOpenServer {
 public:
  // Runtime error codes: 0 when the table is open (or closed).
  virtual int OpenFile(std::uint8_t mode) = 0;
  virtual int CloseFile() = 0;
  // One more holder of the server; Release drops one, and the last one destroys it.
  virtual void Link() = 0;
  virtual void Release() = 0;

 protected:
  virtual ~IFileOpenServer() = default;
};

class FileOpenServer : public IFileOpenServer {
 public:
  explicit FileOpenServer(runtime::storage::Table& table) : MyFile(table) {}
  void Link() override { ++Usage; }
  void Release() override;

 protected:
  runtime::storage::Table& MyFile;
  long Usage = 0;  // holders beyond the first
};

class ThreadedFileOpenServer final : public FileOpenServer {
 public:
  using FileOpenServer::FileOpenServer;
  int OpenFile(std::uint8_t mode) override;
  int CloseFile() override;
};

class UnthreadedFileOpenServer final : public FileOpenServer {
 public:
  using FileOpenServer::FileOpenServer;
  int OpenFile(std::uint8_t mode) override;
  int CloseFile() override;
  void Link() override;
  void Release() override;
  long GetFileUsageCount() const;

 private:
  mutable std::recursive_mutex CSect;
  long FileUsageCount = 0;  // outstanding opens of all threads
};

// A server for table: a new one for a table of one thread; for a shared table, the one server all threads share.
IFileOpenServer* CreateFileOpenServer(runtime::storage::Table& table, bool threaded);
IFileOpenServer* CreateThreadedFileOpenServer(runtime::storage::Table& table);
IFileOpenServer* CreateUnthreadedFileOpenServer(runtime::storage::Table& table);

}  // namespace data
