#include "runtime/storage/postgres/pg_connection.h"

#include <unistd.h>

#include <cstdlib>
#include <map>

namespace runtime::storage::postgres {
namespace {

// The advisory lock every write transaction of a database takes: stations write one at a time.
constexpr const char* kWriteLockKeys = "1447121486, 1";

constexpr const char* kBeginRead = "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY";

std::string sqlState(const PGresult* result) {
  const char* state = result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  return state != nullptr ? state : "";
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

bool succeeded(const PGresult* result) {
  const ExecStatusType status = result != nullptr ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

}  // namespace

std::string withoutPassword(std::string_view uri) {
  const std::size_t scheme = uri.find("://");
  if (scheme == std::string_view::npos) return std::string(uri);
  const std::size_t start = scheme + 3;
  const std::size_t end = uri.find_first_of("/?", start);
  const std::string_view authority = uri.substr(start, end == std::string_view::npos ? uri.npos : end - start);
  const std::size_t at = authority.rfind('@');
  if (at == std::string_view::npos) return std::string(uri);
  const std::size_t colon = authority.substr(0, at).find(':');
  if (colon == std::string_view::npos) return std::string(uri);
  return std::string(uri.substr(0, start + colon)) + std::string(uri.substr(start + at));
}

Connection::Connection(std::string uri) : uri_(std::move(uri)), name_(withoutPassword(uri_)), owner_(getpid()) {}

Connection::~Connection() { disconnect(); }

bool Connection::ownedHere() const { return owner_ == getpid(); }

void Connection::disconnect() {
  if (conn_ == nullptr) return;
  // An open transaction ends with the connection, rolled back. A child made by fork shares its parent's socket:
  // it leaves the connection to its parent.
  if (ownedHere()) PQfinish(conn_);
  conn_ = nullptr;
  inTransaction_ = false;
  snapshot_ = Snapshot::None;
  commitSent_ = false;
  writable_ = false;
  prepared_.clear();
}

Status Connection::connect() {
  // A server that takes the connection and never answers would keep the station waiting for ever: without a
  // connect_timeout of the URI's or the environment's (PGCONNECT_TIMEOUT), the program gives up after its own.
  // The URI's values come after the default, and so replace it.
  const char* environment = std::getenv("PGCONNECT_TIMEOUT");
  const std::string timeout =
      environment != nullptr && *environment != '\0' ? environment : std::to_string(kConnectTimeoutSeconds);
  const char* keywords[] = {"connect_timeout", "dbname", nullptr};
  const char* values[] = {timeout.c_str(), uri_.c_str(), nullptr};
  conn_ = PQconnectdbParams(keywords, values, 1);
  ++epoch_;
  ++roundTrips_;
  if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK) {
    // libpq's text may run over several lines: one line, as every message of the program.
    std::string detail = trimmed(conn_ != nullptr ? PQerrorMessage(conn_) : "sin memoria");
    for (std::size_t at; (at = detail.find_first_of("\n\t")) != std::string::npos;) {
      const std::size_t end = detail.find_first_not_of("\n\t", at);
      detail.replace(at, end == std::string::npos ? std::string::npos : end - at, " ");
    }
    const bool password = conn_ != nullptr && PQconnectionNeedsPassword(conn_) == 1;
    disconnect();
    Status status = Status::failure(password ? ErrorCode::AccessDenied : ErrorCode::DriverFailure,
                                    "No se pudo conectar con la base de datos " + name_ + ": " + detail +
                                        (password ? " (la contraseña va en ~/.pgpass o en PGPASSWORD)" : ""));
    if (!password) {
      status.driverCode = "08001";
      status.driverText = detail;
    }
    return status;
  }
  // The server's notices ("already exists, skipping"...) are not the program's to say: libpq would print them on
  // standard error. Failures come back as statuses.
  PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
  // The program's text is sent and read in UTF-8, whatever the server's and the station's settings; the keys
  // compare as the program does, never as the server's locale would (pg_schema.h). The server's notices are not
  // sent at all. The statements a table prepares read through its keys' indexes whatever their values: each is
  // planned once, not again on every run (which costs more than running it, and which the server keeps doing
  // where the plan's estimate for an unknown LIMIT looks dearer than the plans for the values it saw).
  Status status = execute(
      "SET client_encoding = 'UTF8'; SET DateStyle = 'ISO'; SET max_parallel_workers_per_gather = 0; "
      "SET plan_cache_mode = force_generic_plan; SET application_name = 'varnobc'; "
      "SET client_min_messages = WARNING");
  if (status.ok()) {
    ++roundTrips_;
    Result result(PQexec(conn_, "SELECT current_setting('server_encoding'), "
                                "pg_is_in_recovery() OR current_setting('default_transaction_read_only') = 'on'"));
    if (!succeeded(result.get())) {
      status = failure(result.get(), "No se pudo preparar la conexión");
    } else if (std::string(PQgetvalue(result.get(), 0, 0)) != "UTF8") {
      status = Status::failure(ErrorCode::DriverFailure,
                               "La base de datos " + name_ + " no guarda texto en UTF8 (guarda " +
                                   PQgetvalue(result.get(), 0, 0) + "): créela con ENCODING 'UTF8'.");
    } else {
      writable_ = std::string(PQgetvalue(result.get(), 0, 1)) != "t";
    }
  }
  if (!status.ok()) disconnect();
  return status;
}

Status Connection::open(bool writable) {
  if (conn_ != nullptr && PQstatus(conn_) != CONNECTION_OK && !inTransaction_) disconnect();
  if (conn_ == nullptr) {
    if (Status s = connect(); !s.ok()) return s;
  }
  if (writable && !writable_) {
    return Status::failure(ErrorCode::AccessDenied,
                           "La base de datos " + name_ + " sólo admite lectura (servidor de respaldo o base de sólo "
                           "lectura).");
  }
  return {};
}

void Connection::collect() {
  if (!commitSent_) return;
  commitSent_ = false;
  while (PGresult* answer = PQgetResult(conn_)) PQclear(answer);
}

Status Connection::exchange(const std::function<int()>& send, Result& result) {
  collect();
  if (snapshot_ == Snapshot::Wanted) return exchangeInSnapshot(send, result);
  ++roundTrips_;
  result.reset();
  if (send() != 1) return failure(nullptr, "Error en la base de datos");
  // The last result is the statement's answer, as PQexec gives it.
  while (PGresult* answer = PQgetResult(conn_)) result.reset(answer);
  if (!succeeded(result.get())) return failure(result.get(), "Error en la base de datos");
  return {};
}

Status Connection::exchangeInSnapshot(const std::function<int()>& send, Result& result) {
  snapshot_ = Snapshot::None;
  result.reset();
  if (PQenterPipelineMode(conn_) != 1) return failure(nullptr, "Error en la base de datos");
  ++roundTrips_;
  const bool sent = PQsendQueryParams(conn_, kBeginRead, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1 &&
                    send() == 1 && PQpipelineSync(conn_) == 1;
  // Each statement's results end with a null, and the pipeline with its sync.
  Result begun;
  for (int ended = 0; sent && ended < 2;) {
    PGresult* answer = PQgetResult(conn_);
    if (answer == nullptr) {
      ++ended;
    } else {
      (ended == 0 ? begun : result).reset(answer);
    }
  }
  if (sent) PQclear(PQgetResult(conn_));  // the sync
  const bool ended = PQexitPipelineMode(conn_) == 1;
  if (PQtransactionStatus(conn_) != PQTRANS_IDLE) snapshot_ = Snapshot::Begun;
  if (!sent || !ended) {
    const Status status = failure(nullptr, "Error en la base de datos");
    if (!ended) disconnect();  // a pipeline left half read: the connection cannot be used again
    return status;
  }
  // Without the snapshot the reads are still right, each on its own: a refused BEGIN leaves the statement to
  // run alone.
  if (!succeeded(begun.get())) return exchange(send, result);
  if (!succeeded(result.get())) return failure(result.get(), "Error en la base de datos");
  return {};
}

Status Connection::execute(std::string_view sql) {
  if (conn_ == nullptr) return Status::failure(ErrorCode::DriverFailure, "No hay conexión con " + name_ + ".");
  collect();
  // PQexec runs every statement of the text and answers the last one's result, or the first failure's. A read
  // snapshot wanted begins in the same text.
  const std::string text =
      snapshot_ == Snapshot::Wanted ? std::string(kBeginRead) + "; " + std::string(sql) : std::string(sql);
  ++roundTrips_;
  Result result(PQexec(conn_, text.c_str()));
  if (snapshot_ == Snapshot::Wanted) {
    snapshot_ = PQtransactionStatus(conn_) != PQTRANS_IDLE ? Snapshot::Begun : Snapshot::None;
  }
  if (!succeeded(result.get())) return failure(result.get(), "Error en la base de datos");
  return {};
}

Status Connection::query(std::string_view sql, const Params& params, Result& result) {
  if (conn_ == nullptr) return Status::failure(ErrorCode::DriverFailure, "No hay conexión con " + name_ + ".");
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const std::string& p : params) values.push_back(p.c_str());
  const std::string text(sql);
  return exchange(
      [&] {
        return PQsendQueryParams(conn_, text.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                                 nullptr, 0);
      },
      result);
}

std::string Connection::statementName() { return "v" + std::to_string(++statements_); }

Status Connection::run(const std::string& name, const std::function<std::string()>& sql, const Params& params,
                       Result& result) {
  if (conn_ == nullptr) return Status::failure(ErrorCode::DriverFailure, "No hay conexión con " + name_ + ".");
  collect();
  if (!prepared_.contains(name)) {
    ++roundTrips_;
    Result prepared(PQprepare(conn_, name.c_str(), sql().c_str(), 0, nullptr));
    if (!succeeded(prepared.get())) return failure(prepared.get(), "Error al preparar una consulta");
    prepared_.emplace(name, true);
  }
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const std::string& p : params) values.push_back(p.c_str());
  return exchange(
      [&] {
        return PQsendQueryPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr,
                                   nullptr, 0);
      },
      result);
}

Status Connection::takeWriteLock(int milliseconds) {
  // lock_timeout 0 would wait for ever: no wait at all is a try.
  if (milliseconds <= 0) {
    Result result;
    if (Status s = query(std::string("SELECT pg_try_advisory_xact_lock(") + kWriteLockKeys + ")", {}, result);
        !s.ok()) {
      return s;
    }
    if (std::string(PQgetvalue(result.get(), 0, 0)) == "t") return {};
    return Status::failure(ErrorCode::RecordHeld, "Otra estación tiene ocupada la base de datos " + name_ + ".");
  }
  Status status = execute("SET LOCAL lock_timeout = " + std::to_string(milliseconds) +
                          "; SELECT pg_advisory_xact_lock(" + kWriteLockKeys + ")");
  if (status.ok()) {
    // Row locks inside the transaction (another program's writes) wait as long as a write outside one.
    status = execute("SET LOCAL lock_timeout = " + std::to_string(lockWaitMs_ > 0 ? lockWaitMs_ : 1));
  }
  return status;
}

void Connection::beginRead() {
  if (conn_ == nullptr || inTransaction_ || snapshot_ != Snapshot::None) return;
  snapshot_ = Snapshot::Wanted;
}

void Connection::endRead() {
  const Snapshot snapshot = snapshot_;
  snapshot_ = Snapshot::None;
  if (snapshot != Snapshot::Begun) return;
  // Nothing was written in it: the answer need not be awaited (a lost connection shows at the next statement).
  collect();
  commitSent_ = PQsendQuery(conn_, "COMMIT") == 1;
}

Status Connection::begin(int timeoutSeconds) {
  if (inTransaction_) {
    return Status::failure(ErrorCode::DriverFailure, "Ya hay una transacción en curso en este hilo.");
  }
  endRead();
  if (Status s = open(true); !s.ok()) return s;
  if (Status s = execute("BEGIN"); !s.ok()) return s;
  Status status = takeWriteLock(timeoutSeconds < 0 ? 0 : timeoutSeconds * 1000);
  if (!status.ok()) {
    execute("ROLLBACK");
    if (status.code == ErrorCode::RecordHeld) {
      return Status::failure(ErrorCode::TransactionTimeout,
                             "La transacción no pudo comenzar en " + std::to_string(timeoutSeconds) +
                                 " segundos: otra estación tiene una transacción en curso.");
    }
    return status;
  }
  inTransaction_ = true;
  return {};
}

Status Connection::commit() {
  if (!inTransaction_) return Status::failure(ErrorCode::DriverFailure, "No hay una transacción en curso.");
  collect();
  // A transaction a failed statement aborted answers COMMIT with a roll-back: that is no commit.
  if (PQtransactionStatus(conn_) != PQTRANS_INTRANS) {
    return Status::failure(ErrorCode::DriverFailure,
                           "La transacción falló antes de confirmarse y no se guardó nada de ella.");
  }
  ++roundTrips_;
  Result result(PQexec(conn_, "COMMIT"));
  if (!succeeded(result.get())) return failure(result.get(), "No se pudo confirmar la transacción");
  inTransaction_ = false;
  if (std::string(PQcmdStatus(result.get())) != "COMMIT") {
    return Status::failure(ErrorCode::DriverFailure, "El servidor deshizo la transacción en lugar de confirmarla.");
  }
  return {};
}

Status Connection::rollback() {
  if (!inTransaction_) return {};
  Status status;
  if (conn_ != nullptr) collect();
  if (conn_ != nullptr && PQtransactionStatus(conn_) != PQTRANS_IDLE) status = execute("ROLLBACK");
  inTransaction_ = false;
  noteWrite();
  return status;
}

Status Connection::failure(const PGresult* result, std::string_view what) const {
  const std::string state = sqlState(result);
  std::string detail = trimmed(result != nullptr ? PQresultErrorMessage(result) : "");
  if (detail.empty() && conn_ != nullptr) detail = trimmed(PQerrorMessage(conn_));
  const std::string text = std::string(what) + " (" + name_ + "): " + detail;
  const auto code = [&]() -> int {
    if (state == "23505") return ErrorCode::DuplicateKey;
    if (state == "55P03" || state == "57014" || state == "40P01") return ErrorCode::RecordHeld;
    if (state == "42P01") return ErrorCode::NoFile;
    if (state == "42501" || state == "25006" || state.starts_with("28")) return ErrorCode::AccessDenied;
    if (state == "53100") return ErrorCode::StoreFull;
    if (state == "XX002") return ErrorCode::RebuildKeys;
    return ErrorCode::DriverFailure;
  }();
  switch (code) {
    case ErrorCode::RecordHeld:
      return Status::failure(code, "Otra estación tiene ocupada la base de datos. " + text);
    case ErrorCode::StoreFull:
      return Status::failure(
          code, "No hay lugar en el disco del servidor de la base de datos: no se guardó nada de este cambio. " + text);
    case ErrorCode::RebuildKeys: return Status::failure(code, "Clave dañada. " + text);
    case ErrorCode::AccessDenied: return Status::failure(code, "Acceso denegado. " + text);
    case ErrorCode::DriverFailure: {
      Status status = Status::failure(code, text);
      status.driverCode = state.empty() ? "08006" : state;
      status.driverText = detail;
      return status;
    }
    default: return Status::failure(code, text);
  }
}

WriteScope::WriteScope(Connection& connection) : connection_(connection) {
  if (connection_.inTransaction()) {
    started_ = connection_.execute("SAVEPOINT varnobc_escritura");
    savepoint_ = started_.ok();
    return;
  }
  connection_.endRead();
  started_ = connection_.execute("BEGIN");
  own_ = started_.ok();
  if (own_) started_ = connection_.takeWriteLock(connection_.lockWaitMs());
}

WriteScope::~WriteScope() {
  if (finished_) return;
  if (own_) connection_.execute("ROLLBACK");
  if (savepoint_) connection_.execute("ROLLBACK TO SAVEPOINT varnobc_escritura; RELEASE SAVEPOINT varnobc_escritura");
}

Status WriteScope::finish(const Status& outcome) {
  finished_ = true;
  if (savepoint_) {
    const Status ended =
        connection_.execute(outcome.ok() ? "RELEASE SAVEPOINT varnobc_escritura"
                                         : "ROLLBACK TO SAVEPOINT varnobc_escritura; RELEASE SAVEPOINT varnobc_escritura");
    return outcome.ok() ? ended : outcome;
  }
  if (!own_) return outcome;
  if (outcome.ok()) {
    Status committed = connection_.execute("COMMIT");
    if (committed.ok()) return committed;
    connection_.execute("ROLLBACK");
    return committed;
  }
  connection_.execute("ROLLBACK");
  return outcome;
}

std::shared_ptr<Connection> threadConnection(const std::string& uri) {
  thread_local std::map<std::string, std::weak_ptr<Connection>> connections;
  auto& slot = connections[uri];
  std::shared_ptr<Connection> connection = slot.lock();
  if (!connection || !connection->ownedHere()) {
    connection = std::make_shared<Connection>(uri);
    slot = connection;
  }
  return connection;
}

}  // namespace runtime::storage::postgres
