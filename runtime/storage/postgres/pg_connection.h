#pragma once
// One thread's connection to a PostgreSQL database, named by a libpq connection URI (the password, when one is
// needed, comes from libpq's environment variables or ~/.pgpass, never from the program's files). It owns the
// thread's transaction, which therefore spans every table, and it keeps the statements its tables prepared.
// Connecting gives up after the URI's connect_timeout (else PGCONNECT_TIMEOUT's, else 10 seconds): a server
// that never answers fails like one that is not there.
//
// Stations write one at a time, as they do on the SQLite store: every write transaction first takes the
// database's write lock (a transaction-level advisory lock), waiting at most its timeout (then 92 when the
// transaction begins, 43 for a write outside one, after "Recover=" seconds, 10 by default). Readers never wait:
// they read the last committed data, or one snapshot between beginRead and endRead. Each write inside a
// transaction runs under a savepoint, so that a refused write (a repeated unique key, 40) leaves the
// transaction usable, as it does on SQLite. The server's failures become the runtime's codes by their SQLSTATE:
// a unique key repeated 40, a lock not had in time 43, a missing table 2, refused access 5 (also a read-only
// server or a password that is needed), a full disk 93, a damaged index 46, anything else 90 with the
// server's own code and text.

#include <libpq-fe.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/storage/status.h"

namespace runtime::storage::postgres {

struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// The text values of a statement's parameters; nullopt-like NULLs are not needed by the driver.
using Params = std::vector<std::string>;

class Connection {
 public:
  static constexpr int kDefaultLockWaitSeconds = 10;
  // How long a connection may take when neither the URI nor PGCONNECT_TIMEOUT says.
  static constexpr int kConnectTimeoutSeconds = 10;

  explicit Connection(std::string uri);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const std::string& uri() const { return uri_; }
  // Whether this process made the connection (not a child made by fork, which needs one of its own).
  bool ownedHere() const;
  // The URI as messages show it: without its password.
  const std::string& name() const { return name_; }

  // Connects when not connected yet (or when the connection was lost outside a transaction). writable asks for
  // a server that accepts writes: 5 when it does not (a standby, a read-only database).
  Status open(bool writable);
  bool isOpen() const { return conn_ != nullptr; }
  bool writable() const { return writable_; }
  // Counts the connections made: a statement prepared on an earlier one is gone.
  std::uint64_t epoch() const { return epoch_; }

  // Runs one or more statements without parameters.
  Status execute(std::string_view sql);
  // Runs sql with text parameters; result gets the rows.
  Status query(std::string_view sql, const Params& params, Result& result);
  // Runs the statement prepared under name (prepared from sql() the first time on this connection).
  Status run(const std::string& name, const std::function<std::string()>& sql, const Params& params, Result& result);
  // A name for a statement of this connection that no other statement has.
  std::string statementName();

  Status begin(int timeoutSeconds);
  Status commit();
  Status rollback();
  bool inTransaction() const { return inTransaction_; }

  // A read snapshot outside the thread's transaction (see Session::beginRead); a write or a transaction begun
  // meanwhile ends it first. It costs no round trip of its own: the snapshot's BEGIN goes to the server with its
  // first statement, in one pipeline, and its COMMIT is sent without waiting for the answer, which is collected
  // before the next statement. A snapshot in which nothing was read sends nothing.
  void beginRead();
  void endRead();

  // Counts the round trips to the server: each time this connection sent statements and waited for their
  // answer (statements sent together in one pipeline are one round trip; the COMMIT of a read snapshot is not
  // waited for). What a read costs in trips to the server is told by it.
  std::uint64_t roundTrips() const { return roundTrips_; }

  // Seconds a write waits for another station's write ("Recover=").
  void setLockWait(int seconds) { lockWaitMs_ = seconds < 0 ? 0 : seconds * 1000; }
  int lockWaitMs() const { return lockWaitMs_; }

  // Counts this connection's writes (and roll-backs), so that what a table read ahead can be told stale.
  std::uint64_t generation() const { return generation_; }
  void noteWrite() { ++generation_; }

  // The failure of a statement (result may be null: the connection failed) as a runtime status.
  Status failure(const PGresult* result, std::string_view what) const;

  // Takes the database's write lock inside the transaction that is open, waiting at most milliseconds: 43
  // (RecordHeld) when another station keeps it longer.
  Status takeWriteLock(int milliseconds);

 private:
  Status connect();
  void disconnect();
  // Collects the answer of a COMMIT sent without waiting, before the connection is used again.
  void collect();
  // Sends a statement (send calls one of libpq's PQsend functions) and waits for its result; when a read snapshot
  // is wanted, its BEGIN goes first, in the same pipeline.
  Status exchange(const std::function<int()>& send, Result& result);
  Status exchangeInSnapshot(const std::function<int()>& send, Result& result);

  std::string uri_;
  std::string name_;
  int owner_;  // the process that connected: a child made by fork must not use or close the connection
  PGconn* conn_ = nullptr;
  bool writable_ = false;
  bool inTransaction_ = false;
  enum class Snapshot { None, Wanted, Begun };
  Snapshot snapshot_ = Snapshot::None;
  bool commitSent_ = false;  // a snapshot's COMMIT whose answer is still to be collected
  int lockWaitMs_ = kDefaultLockWaitSeconds * 1000;
  std::uint64_t generation_ = 0;
  std::uint64_t epoch_ = 0;
  std::uint64_t statements_ = 0;
  std::uint64_t roundTrips_ = 0;
  std::unordered_map<std::string, bool> prepared_;  // statement names prepared on this connection
};

// Runs the writes of one operation in the thread's transaction (under a savepoint, so that a refused write leaves
// the transaction as it was), or in one of their own, holding the write lock, when none is open.
class WriteScope {
 public:
  explicit WriteScope(Connection& connection);
  ~WriteScope();
  WriteScope(const WriteScope&) = delete;
  WriteScope& operator=(const WriteScope&) = delete;

  const Status& started() const { return started_; }
  // Commits (or releases the savepoint) when everything went well, otherwise rolls back (to the savepoint).
  Status finish(const Status& outcome);

 private:
  Connection& connection_;
  Status started_;
  bool own_ = false;
  bool savepoint_ = false;
  bool finished_ = false;
};

// The thread's connection to a database, shared by every session of the thread on that URI.
std::shared_ptr<Connection> threadConnection(const std::string& uri);

// A connection URI without its password (the user:password@ part keeps the user).
std::string withoutPassword(std::string_view uri);

}  // namespace runtime::storage::postgres
