/*
 * Opens and configures one thread's SQLite connection to a file, turns SQLite result codes into
 * runtime statuses, and runs the thread's transaction, its read snapshots and the one-off
 * transactions of single writes. open picks the handle's mode and falls back from read-write to
 * read-only to an immutable URI. configure registers the collations and the screen function and
 * proves the file readable. begin, commit and rollback keep inTransaction_ in step with SQLite's
 * autocommit state. WriteScope puts one operation's writes in a transaction of their own or, when
 * guarded inside the thread's transaction, under a savepoint, and only finish keeps them.
 * threadConnection gives each thread one Connection per normalized absolute path.
 */
#include "runtime/storage/sqlite/connection.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "runtime/storage/sqlite/collation.h"
#include "runtime/storage/sqlite/screen_function.h"

namespace runtime::storage::sqlite {
namespace {

// "file:" URI of a path, for the immutable open; characters with a meaning in URIs are escaped.
std::string fileUri(const std::filesystem::path& path) {
  // Each byte outside the plain set becomes '%' and two uppercase hex digits, high nibble first: a
  // space (0x20) becomes "%20", so no byte can end the path or start the query part.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path.string()) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0x0F];
    }
  }
  // immutable=1 tells SQLite the file cannot change, so it takes no locks and looks for no log
  // beside it.
  return uri + "?immutable=1";
}

// With extended result codes on, the primary code is the low byte: SQLITE_READONLY_DBMOVED masks
// to SQLITE_READONLY and counts as an access problem.
bool accessProblem(int rc) {
  const int primary = rc & 0xFF;
  return primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_CANTOPEN || primary == SQLITE_AUTH;
}

}  // namespace

Connection::Connection(std::filesystem::path file) : file_(std::move(file)) {}

Connection::~Connection() { closeHandle(); }

// Rolls back an open transaction and drops the cached snapshot statements before closing, and
// clears writable_ so that the next open decides the mode afresh.
void Connection::closeHandle() {
  if (db_ == nullptr) return;
  if (inTransaction_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  inTransaction_ = false;
  reading_ = false;
  beginRead_.reset();
  endRead_.reset();
  sqlite3_close_v2(db_);
  db_ = nullptr;
  writable_ = false;
}

Status Connection::open(bool writable) {
  // A writable handle serves any request and a read-only one serves read-only requests; only a
  // read-only handle asked for writing goes on.
  if (db_ != nullptr && (writable_ || !writable)) return {};
  if (db_ != nullptr) {
    // Closing would take the handle from under the tables' statements or lose the open
    // transaction, so the reopen is refused instead.
    if (openTables_ > 0 || inTransaction_) {
      return Status::failure(ErrorCode::AccessDenied,
                             "La base de datos " + file_.string() + " está abierta sólo para lectura en este hilo.");
    }
    closeHandle();
  }
  // A read-only request still opens read-write where it can, so that the thread's other tables may write.
  std::error_code ec;
  // A read-only request on an existing file tries read-write first and falls back to read-only
  // only when that fails; a missing file goes to openHandle(false), which reports NoFile rather
  // than creating it.
  if (!writable && std::filesystem::exists(file_, ec) && openHandle(true).ok()) return {};
  return openHandle(writable);
}

Status Connection::openHandle(bool writable) {
  const std::string path = file_.string();
  if (writable) {
    const int rc =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    Status status;
    // SQLITE_OPEN_READWRITE quietly opens read-only when the file is write-protected, so
    // sqlite3_db_readonly is checked too.
    if (rc != SQLITE_OK || sqlite3_db_readonly(db_, "main") == 1) {
      status = Status::failure(ErrorCode::AccessDenied, "No se puede escribir en la base de datos " + path + ".");
    } else {
      status = configure(true);
      if (!status.ok() && status.code != ErrorCode::AccessDenied) {
        status = Status::failure(ErrorCode::AccessDenied, status.text);
      }
    }
    // sqlite3_open_v2 usually sets db_ even when it fails, so every failure path closes the
    // handle.
    if (!status.ok()) {
      closeHandle();
      return status;
    }
    writable_ = true;
    return {};
  }
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) {
    return Status::failure(ErrorCode::NoFile, "No existe la base de datos " + path + ".");
  }
  // Read-only media: SQLite cannot even create the files of its write-ahead log there, so the file is
  // opened as immutable, which needs neither.
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK &&
      configure(false).ok()) {
    return {};
  }
  closeHandle();
  // Second try: the absolute path as an immutable URI.
  if (sqlite3_open_v2(fileUri(std::filesystem::absolute(file_)).c_str(), &db_,
                      SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
    const Status status = configure(false);
    if (status.ok()) return {};
    closeHandle();
    return Status::failure(ErrorCode::AccessDenied, status.text);
  }
  closeHandle();
  return Status::failure(ErrorCode::AccessDenied, "No se puede leer la base de datos " + path + ".");
}

Status Connection::configure(bool writable) {
  // Extended codes let failureCode tell a unique or primary-key violation and a damaged index from
  // the other failures of their kind.
  sqlite3_extended_result_codes(db_, 1);
  // An unknown name in double quotes is an error, never a text: a column another program dropped must not
  // read as its own name.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  // Every statement waits up to the lock wait (10 s by default) for another station before SQLite
  // reports busy.
  sqlite3_busy_timeout(db_, lockWaitMs_);
  if (const int rc = registerCollations(db_); rc != SQLITE_OK) return failure(rc, "No se pudo preparar la conexión");
  if (const int rc = registerScreenFunction(db_); rc != SQLITE_OK) {
    return failure(rc, "No se pudo preparar la conexión");
  }
  // The journal mode and syncing are set only on writable handles; a read-only one reads the file
  // in whatever mode it has.
  if (writable) {
    if (Status s = execute("PRAGMA journal_mode=WAL"); !s.ok()) return s;
    if (Status s = execute("PRAGMA synchronous=FULL"); !s.ok()) return s;
  }
  // Reading the schema proves that the file can be read (and, on read-only media, fails when SQLite would
  // need to create its log files).
  return execute("SELECT count(*) FROM sqlite_master");
}

Status Connection::prepare(std::string_view sql, StatementPtr& out) {
  sqlite3_stmt* statement = nullptr;
  // SQLITE_PREPARE_PERSISTENT marks the statement as one kept and reused.
  const int rc =
      sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  // out takes what SQLite returned, null on failure, so it never keeps an earlier statement.
  out.reset(statement);
  if (rc != SQLITE_OK) return failure(rc, "Error al preparar una consulta");
  return {};
}

Status Connection::execute(std::string_view sql) {
  StatementPtr statement;
  if (Status s = prepare(sql, statement); !s.ok()) return s;
  int rc = SQLITE_ROW;
  while (rc == SQLITE_ROW) rc = sqlite3_step(statement.get());
  if (rc != SQLITE_DONE) return failure(rc, "Error en la base de datos");
  return {};
}

void Connection::beginRead() {
  // Inside a transaction the reads already share one snapshot; reading_ is set only when BEGIN
  // succeeded, so endRead commits only a snapshot it started.
  if (db_ == nullptr || inTransaction_ || reading_) return;
  // Without the snapshot the reads are still right, each on its own.
  reading_ = runCached(beginRead_, "BEGIN");
}

void Connection::endRead() {
  if (!reading_) return;
  reading_ = false;
  // COMMIT only if the deferred transaction is still open.
  if (sqlite3_get_autocommit(db_) == 0) runCached(endRead_, "COMMIT");
}

bool Connection::runCached(StatementPtr& statement, const char* sql) {
  // Prepared on first use and kept in statement for later calls.
  if (!statement && !prepare(sql, statement).ok()) return false;
  Reset reset(statement.get());
  return sqlite3_step(statement.get()) == SQLITE_DONE;
}

Status Connection::begin(int timeoutSeconds) {
  if (inTransaction_) {
    return Status::failure(ErrorCode::DriverFailure, "Ya hay una transacción en curso en este hilo.");
  }
  // The snapshot's own BEGIN is ended first: BEGIN IMMEDIATE cannot run inside it.
  endRead();
  // A transaction needs a writable handle; this may reopen a read-only one when no table uses it.
  if (Status s = open(true); !s.ok()) return s;
  // The caller's timeout replaces the lock wait only for this BEGIN: 5 seconds waits 5000 ms, and
  // a negative one fails at once when busy.
  sqlite3_busy_timeout(db_, std::max(timeoutSeconds, 0) * 1000);
  Status status = execute("BEGIN IMMEDIATE");
  sqlite3_busy_timeout(db_, lockWaitMs_);
  // Busy maps to RecordHeld in failureCode; here it means the timeout ran out.
  if (status.code == ErrorCode::RecordHeld) {
    return Status::failure(ErrorCode::TransactionTimeout,
                           "La transacción no pudo comenzar en " + std::to_string(timeoutSeconds) +
                               " segundos: otra estación tiene una transacción en curso.");
  }
  if (status.ok()) inTransaction_ = true;
  return status;
}

Status Connection::commit() {
  if (!inTransaction_) return Status::failure(ErrorCode::DriverFailure, "No hay una transacción en curso.");
  const Status status = execute("COMMIT");
  // A COMMIT refused as busy leaves the transaction open, so the flag follows SQLite's autocommit
  // state instead of being cleared.
  inTransaction_ = sqlite3_get_autocommit(db_) == 0;
  return status;
}

Status Connection::rollback() {
  if (!inTransaction_) return {};
  // SQLite may have rolled the transaction back itself (a full disk, say): what was asked is done.
  const Status status = sqlite3_get_autocommit(db_) != 0 ? Status{} : execute("ROLLBACK");
  inTransaction_ = sqlite3_get_autocommit(db_) == 0;
  // What was read inside the rolled-back transaction may no longer be stored, so cached reads are
  // marked stale.
  noteWrite();
  return status;
}

void Connection::setLockWait(int seconds) {
  // 10 seconds becomes 10000 ms; a negative value becomes 0.
  lockWaitMs_ = std::max(seconds, 0) * 1000;
  if (db_ != nullptr) sqlite3_busy_timeout(db_, lockWaitMs_);
}

Status Connection::failure(int rc, std::string_view what) const {
  const std::string detail = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  Status status = failureCode(rc, std::string(what) + " (" + file_.filename().string() + "): " + detail);
  // Only failures with no code of their own carry SQLite's code and text.
  if (status.code == ErrorCode::DriverFailure) {
    status.driverCode = std::to_string(rc);
    status.driverText = detail;
  }
  return status;
}

Status Connection::failureCode(int rc, std::string text) {
  // Extended codes fall into their primary's case: SQLITE_BUSY_SNAPSHOT gives RecordHeld,
  // SQLITE_CONSTRAINT_NOTNULL gives DriverFailure.
  switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Status::failure(ErrorCode::RecordHeld, "Otra estación tiene ocupada la base de datos. " + text);
    case SQLITE_CONSTRAINT:
      if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) {
        return Status::failure(ErrorCode::DuplicateKey, std::move(text));
      }
      return Status::failure(ErrorCode::DriverFailure, std::move(text));
    case SQLITE_FULL:
      return Status::failure(ErrorCode::StoreFull,
                             "No hay lugar en el disco de la base de datos: no se guardó nada de este cambio. " + text);
    case SQLITE_CORRUPT:
      if (rc == SQLITE_CORRUPT_INDEX) return Status::failure(ErrorCode::RebuildKeys, "Clave dañada. " + text);
      return Status::failure(ErrorCode::DriverFailure, "Base de datos dañada. " + text);
    default:
      if (accessProblem(rc)) return Status::failure(ErrorCode::AccessDenied, "Acceso denegado. " + text);
      return Status::failure(ErrorCode::DriverFailure, std::move(text));
  }
}

namespace {
// Undoes what was written since the savepoint and ends it.
void undoSavepoint(Connection& connection) {
  // ROLLBACK TO keeps the savepoint open; RELEASE then removes it, and the outer transaction goes
  // on.
  connection.execute("ROLLBACK TO SAVEPOINT varnobc_escritura");
  connection.execute("RELEASE SAVEPOINT varnobc_escritura");
}
}  // namespace

WriteScope::WriteScope(Connection& connection, bool guarded) : connection_(connection) {
  if (connection_.inTransaction()) {
    // Unguarded writes inside the thread's transaction simply join it; started_ stays a success.
    if (!guarded) return;
    started_ = connection_.execute("SAVEPOINT varnobc_escritura");
    savepoint_ = started_.ok();
    return;
  }
  // started_ keeps a failure to begin for the caller to check before writing.
  started_ = connection_.execute("BEGIN IMMEDIATE");
  own_ = started_.ok();
}

WriteScope::~WriteScope() {
  // Left without finish, whatever the scope began is undone.
  if (finished_) return;
  if (own_) connection_.execute("ROLLBACK");
  if (savepoint_) undoSavepoint(connection_);
}

Status WriteScope::finish(const Status& outcome) {
  finished_ = true;
  if (savepoint_) {
    if (!outcome.ok()) {
      undoSavepoint(connection_);
      return outcome;
    }
    // Success releases the savepoint, folding its writes into the thread's transaction.
    return connection_.execute("RELEASE SAVEPOINT varnobc_escritura");
  }
  // Writes that only joined the thread's transaction leave its ending to the thread.
  if (!own_) return outcome;
  if (outcome.ok()) {
    Status committed = connection_.execute("COMMIT");
    if (committed.ok()) return committed;
    // A refused COMMIT leaves the transaction open, so it is rolled back to free the store; the
    // commit's failure is returned.
    connection_.execute("ROLLBACK");
    return committed;
  }
  connection_.execute("ROLLBACK");
  return outcome;
}

std::shared_ptr<Connection> threadConnection(const std::filesystem::path& file) {
  thread_local std::map<std::string, std::weak_ptr<Connection>> connections;
  // "data/./x.db" and "data/x.db" share one entry; symbolic links are not resolved.
  const std::filesystem::path absolute = std::filesystem::absolute(file).lexically_normal();
  // The map holds weak pointers: the connection closes with its last session, and the next call
  // makes a new one in the same slot.
  auto& slot = connections[absolute.string()];
  std::shared_ptr<Connection> connection = slot.lock();
  if (!connection) {
    connection = std::make_shared<Connection>(absolute);
    slot = connection;
  }
  return connection;
}

}  // namespace runtime::storage::sqlite
