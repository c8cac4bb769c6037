#pragma once
// A thread's access to one data store: its tables and its transaction frame. A transaction covers every
// table the thread reaches through the same store, and a write outside one is a transaction of its own.

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/process/last_error.h"
#include "runtime/storage/table.h"
#include "runtime/values/record_layout.h"

namespace runtime::storage {

class Session {
 public:
  virtual ~Session() = default;

  virtual std::unique_ptr<Table> table(const TableDef& def) = 0;

  // Starts a transaction, waiting at most timeoutSeconds for other stations' transactions to end; when they
  // do not, fails with ErrorCode::TransactionTimeout.
  virtual int begin(int timeoutSeconds) = 0;
  virtual int commit() = 0;
  virtual int rollback() = 0;
  virtual bool inTransaction() const = 0;
  // Makes table part of the transactions this session begins, before one begins. NotSupported (80) from a
  // store that has no transactions; another failure when the table cannot join (a table of another store).
  virtual int enlist(Table& table) = 0;

  // The reads between beginRead and endRead see one snapshot of the store, as the reads of a transaction do
  // (inside one they change nothing): a reader that reads several records as one row sees them as they were
  // together, and the store is not locked and unlocked for each of them. A write ends the snapshot.
  virtual void beginRead() = 0;
  virtual void endRead() = 0;

  // Counts the writes (and roll-backs) of this thread on the store: what was read before a change of the
  // count may no longer be what is stored.
  virtual std::uint64_t changeCount() const = 0;

  // Checks what the store keeps beyond the tables' definitions (the file's integrity, the key order's
  // functions); result gets "ok", or one line per problem (UTF-8). The code is that of reading the store.
  virtual int integrityCheck(std::string& result) = 0;
};

// One snapshot for the reads of a scope.
class ReadSnapshot {
 public:
  explicit ReadSnapshot(Session& session) : session_(session) { session_.beginRead(); }
  ~ReadSnapshot() { session_.endRead(); }
  ReadSnapshot(const ReadSnapshot&) = delete;
  ReadSnapshot& operator=(const ReadSnapshot&) = delete;

 private:
  Session& session_;
};

// Rolls the session's transaction back, when one is open.
inline void rollBackOpen(Session& session) {
  if (session.inTransaction()) session.rollback();
}

// Commits the session's transaction. A store can refuse a commit and keep the transaction open; a refused commit
// is rolled back at once, releasing the store, and the commit's failure stays the thread's last error for the
// caller to report. The store is never left locked with half the work in it.
inline int commitOrRollBack(Session& session) {
  const int code = session.commit();
  if (code == 0) return code;
  const std::string text = lastErrorText();
  const std::string driverCode = lastDriverErrorCode();
  const std::string driverText = lastDriverErrorText();
  rollBackOpen(session);
  setLastError(code, text, driverCode, driverText);
  return code;
}

// The scope of a transaction: when the scope is left without commit() (by any early return), the transaction
// still open is rolled back. rollBack() does it at once, where the user is about to be told why the change
// failed: the store is let go before the box opens, so that no other station waits on it meanwhile. An unarmed
// guard (no transaction began) has nothing to do.
class RollbackGuard {
 public:
  explicit RollbackGuard(Session& session, bool armed = true) : session_(session), armed_(armed) {}
  ~RollbackGuard() { rollBack(); }
  RollbackGuard(const RollbackGuard&) = delete;
  RollbackGuard& operator=(const RollbackGuard&) = delete;

  void rollBack() {
    if (armed_) rollBackOpen(session_);
    armed_ = false;
  }
  // commitOrRollBack: either way the guard has nothing left to do.
  int commit() {
    armed_ = false;
    return commitOrRollBack(session_);
  }

 private:
  Session& session_;
  bool armed_;
};

// A transaction begun here, in a RollbackGuard: rolled back unless committed.
class Transaction {
 public:
  Transaction(Session& session, int timeoutSeconds)
      : code_(session.begin(timeoutSeconds)), guard_(session, code_ == 0) {}

  int code() const { return code_; }  // of begin: 0 when the transaction started
  int commit() { return guard_.commit(); }

 private:
  int code_;
  RollbackGuard guard_;
};

}  // namespace runtime::storage
