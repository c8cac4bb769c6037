#pragma once
// One thread's connection to the store's SQLite file. It opens read-write when the file and its folder can
// be written (WAL, synchronous=FULL so a committed record survives a power loss), otherwise read-only; it
// registers the key collation; and it owns the thread's transaction, which therefore spans every table.
// Writes outside a transaction each run in one of their own, started as BEGIN IMMEDIATE so that a write
// waits for other stations instead of failing at once.
//
// On read-only media, where SQLite cannot even create the files of its write-ahead log, the file is opened as
// immutable. Double-quoted strings are switched off on every connection: an unknown name in double quotes is an
// error, never a text, so a column another program dropped cannot read as its own name. A transaction begins as
// BEGIN IMMEDIATE, waiting at most its timeout (then 92); a nested one is refused (90). SQLite's failures
// become the runtime's codes: busy after the lock wait ("Recover=" seconds, 10 by default) is 43, a full disk
// 93 (nothing of the write kept), a damaged index 46, a unique key repeated 40, refused access 5, and anything
// else 90 with SQLite's own code and text.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/storage/sqlite/statement.h"
#include "runtime/storage/status.h"

namespace runtime::storage::sqlite {

class Connection {
 public:
  static constexpr int kDefaultLockWaitSeconds = 10;

  explicit Connection(std::filesystem::path file);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const std::filesystem::path& file() const { return file_; }

  // Opens the connection when it is not open yet, read-write whenever the file and its folder can be written.
  // writable asks for write access: 5 when they cannot. A read-only connection is reopened read-write when
  // asked and no table uses it. A read-only request never creates the file (2 when it is missing).
  Status open(bool writable);
  bool isOpen() const { return db_ != nullptr; }
  bool writable() const { return writable_; }
  sqlite3* handle() const { return db_; }

  // Tables count themselves in and out, so that the connection is only reopened while none uses it.
  void tableOpened() { ++openTables_; }
  void tableClosed() { --openTables_; }

  Status prepare(std::string_view sql, StatementPtr& out);
  Status execute(std::string_view sql);

  Status begin(int timeoutSeconds);
  Status commit();
  Status rollback();
  bool inTransaction() const { return inTransaction_; }

  // A read snapshot outside the thread's transaction (see Session::beginRead); a transaction begun meanwhile
  // ends it first.
  void beginRead();
  void endRead();

  // Seconds a write waits for another station's transaction ("Recover=").
  void setLockWait(int seconds);

  // Counts this connection's writes (and roll-backs), so that what a table read ahead can be told stale.
  std::uint64_t generation() const { return generation_; }
  void noteWrite() { ++generation_; }

  // The SQLite failure of rc as a runtime status; what says which step failed.
  Status failure(int rc, std::string_view what) const;

 private:
  // The runtime code an SQLite result code stands for, with the text given.
  static Status failureCode(int rc, std::string text);
  Status openHandle(bool writable);
  Status configure(bool writable);
  void closeHandle();
  // Runs a statement prepared once; whether it succeeded.
  bool runCached(StatementPtr& statement, const char* sql);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  bool writable_ = false;
  bool inTransaction_ = false;
  bool reading_ = false;
  StatementPtr beginRead_;
  StatementPtr endRead_;
  int openTables_ = 0;
  int lockWaitMs_ = kDefaultLockWaitSeconds * 1000;
  std::uint64_t generation_ = 0;
};

// Runs the writes of one operation in the thread's transaction, or in one of their own when none is open.
// A write of several statements (a record and the journal's entries of it) is guarded: inside the thread's
// transaction it runs under a savepoint, so that a failure undoes all of it and leaves the rest of the
// transaction as it was.
class WriteScope {
 public:
  explicit WriteScope(Connection& connection, bool guarded = false);
  ~WriteScope();
  WriteScope(const WriteScope&) = delete;
  WriteScope& operator=(const WriteScope&) = delete;

  const Status& started() const { return started_; }
  // Ends an own transaction: commits when everything went well, otherwise rolls back.
  Status finish(const Status& outcome);

 private:
  Connection& connection_;
  Status started_;
  bool own_ = false;
  bool savepoint_ = false;
  bool finished_ = false;
};

// The thread's connection to a file, shared by every session of the thread on that file.
std::shared_ptr<Connection> threadConnection(const std::filesystem::path& file);

}  // namespace runtime::storage::sqlite
