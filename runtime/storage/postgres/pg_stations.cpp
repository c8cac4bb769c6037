/*
 * Keeps each process's station registration and the reservations of records. thisStation opens one
 * dedicated connection per process and URI, which holds a session advisory lock on
 * (kStationLockClass, its backend pid). That pid is the station's number, and the lock lasts as
 * long as the connection. Rows of varnobc_reserva keep a reserved record's bytes and memo under
 * the station that took it. leftovers finds the rows whose station lock is gone from pg_locks, and
 * otherStationsRunning counts locks of the same class held under other numbers.
 */
#include "runtime/storage/postgres/pg_stations.h"

#include <unistd.h>

#include <map>
#include <mutex>

#include "runtime/values/text.h"

namespace runtime::storage::postgres {
namespace {

// The first key of every station lock; the pg_locks queries below look for it as classid.
constexpr const char* kStationLockClass = "1447121487";

struct ConnectionDeleter {
  void operator()(PGconn* conn) const { PQfinish(conn); }
};

// One process's registration for one URI. owner is the pid that opened conn, so a forked child can
// tell that the connection is not its own.
struct Station {
  pid_t owner = 0;
  std::unique_ptr<PGconn, ConnectionDeleter> conn;
  std::int64_t number = 0;
};

// Writes bytes in bytea's hex input form, \x and then two lower-case digits per byte, which note
// casts with ::bytea; for example, the bytes 0x01 0xAB give \x01ab.
std::string hex(const std::vector<char>& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\\x";
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += kHex[b >> 4];
    out += kHex[b & 0x0F];
  }
  return out;
}

// Reverses hex for the server's hex output of a bytea; folding with 0x20 reads the letter digits
// in either case.
std::vector<char> unhex(std::string_view text) {
  std::vector<char> out;
  if (text.starts_with("\\x")) text.remove_prefix(2);
  const auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    out.push_back(static_cast<char>((digit(text[i]) << 4) | digit(text[i + 1])));
  }
  return out;
}

// One reservation per table and row, with (tabla, fila) as the primary key, so noting a row again
// replaces its station, bytes and memo.
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS varnobc_reserva (tabla text NOT NULL, fila bigint NOT NULL, "
    "estacion bigint NOT NULL, registro bytea NOT NULL, memo text NOT NULL, PRIMARY KEY (tabla, fila))";

}  // namespace

Status thisStation(const std::string& uri, std::int64_t& number) {
  // The registry is process-wide and guarded by the mutex, so the threads of one process share one
  // station per URI.
  static std::mutex mutex;
  static std::map<std::string, Station> stations;
  const std::lock_guard lock(mutex);
  Station& station = stations[uri];
  // The station is reused only in the process that opened it and while its connection is up. A
  // broken connection has lost its lock with its session, so a new one is opened and takes a new
  // number.
  if (station.conn && station.owner == getpid() && PQstatus(station.conn.get()) == CONNECTION_OK) {
    number = station.number;
    return {};
  }
  // A process made by fork must not use its parent's connection: it is dropped without a word to the server.
  if (station.conn && station.owner != getpid()) (void)station.conn.release();
  // Resetting here finishes a broken connection of this process through the deleter, and leaves
  // the entry empty if the attempt below fails.
  station = {};
  std::unique_ptr<PGconn, ConnectionDeleter> conn(PQconnectdb(uri.c_str()));
  if (!conn || PQstatus(conn.get()) != CONNECTION_OK) {
    return Status::failure(ErrorCode::DriverFailure, "No se pudo anotar esta estación en la base de datos " +
                                                         withoutPassword(uri) + ": " +
                                                         (conn ? PQerrorMessage(conn.get()) : "sin memoria"));
  }
  // pg_advisory_lock with two integers shows in pg_locks with objsubid 2, the first key as classid
  // and the second as objid, which is what the queries here match.
  const std::string sql =
      std::string("SELECT pg_backend_pid(), pg_advisory_lock(") + kStationLockClass + ", pg_backend_pid())";
  Result result(PQexec(conn.get(), sql.c_str()));
  if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
    return Status::failure(ErrorCode::DriverFailure, "No se pudo anotar esta estación en la base de datos " +
                                                         withoutPassword(uri) + ": " + PQerrorMessage(conn.get()));
  }
  // The backend pid serves both as the lock's second key and as the station number that
  // reservations record.
  station.number = std::stoll(PQgetvalue(result.get(), 0, 0));
  station.owner = getpid();
  station.conn = std::move(conn);
  number = station.number;
  return {};
}

Status Reservations::present(bool& exists) {
  // Only a found table is cached. While known_ is false every call asks again, so a table that
  // another station creates is seen.
  if (!known_) {
    Result result;
    if (Status s = connection_->query("SELECT to_regclass('varnobc_reserva') IS NOT NULL", {}, result); !s.ok()) {
      return s;
    }
    known_ = std::string(PQgetvalue(result.get(), 0, 0)) == "t";
  }
  exists = known_;
  return {};
}

Status Reservations::note(std::int64_t rowid, const std::vector<char>& bytes, const std::string& memo) {
  std::int64_t station = 0;
  if (Status s = thisStation(connection_->uri(), station); !s.ok()) return s;
  // note creates the table on first use, and CREATE IF NOT EXISTS also covers another station
  // creating it first.
  if (!known_) {
    if (Status s = connection_->execute(kCreate); !s.ok()) return s;
    known_ = true;
  }
  Result result;
  return connection_->query(
      "INSERT INTO varnobc_reserva (tabla, fila, estacion, registro, memo) VALUES ($1, $2, $3, $4::bytea, $5) "
      "ON CONFLICT (tabla, fila) DO UPDATE SET estacion = EXCLUDED.estacion, registro = EXCLUDED.registro, "
      "memo = EXCLUDED.memo",
      {toUtf8(def_.diskName), std::to_string(rowid), std::to_string(station), hex(bytes), toUtf8(memo)}, result);
}

Status Reservations::release(std::int64_t rowid, bool* wasReserved) {
  // Without the table there is nothing to release, which counts as success with wasReserved left
  // false.
  if (wasReserved != nullptr) *wasReserved = false;
  bool exists = false;
  if (Status s = present(exists); !s.ok() || !exists) return s;
  Result result;
  Status status = connection_->query("DELETE FROM varnobc_reserva WHERE tabla = $1 AND fila = $2",
                                     {toUtf8(def_.diskName), std::to_string(rowid)}, result);
  // PQcmdTuples gives the number of rows deleted as text, "0" when the row had no reservation.
  if (status.ok() && wasReserved != nullptr) *wasReserved = std::string(PQcmdTuples(result.get())) != "0";
  return status;
}

Status Reservations::leftovers(const StillAsReserved& stillAsReserved, std::vector<std::int64_t>& rowids) {
  rowids.clear();
  bool exists = false;
  if (Status s = present(exists); !s.ok() || !exists) return s;
  // The reservations whose station holds no station lock any more.
  Result result;
  // The station's number is cast to oid to match objid. Only locks granted on this same database
  // count.
  if (Status s = connection_->query(
          std::string("SELECT r.fila, r.registro, r.memo FROM varnobc_reserva r WHERE r.tabla = $1 AND NOT EXISTS "
                      "(SELECT 1 FROM pg_locks l WHERE l.locktype = 'advisory' AND l.granted AND l.database = "
                      "(SELECT oid FROM pg_database WHERE datname = current_database()) AND l.classid = ") +
              kStationLockClass + "::oid AND l.objid = r.estacion::oid AND l.objsubid = 2) ORDER BY r.fila",
          {toUtf8(def_.diskName)}, result);
      !s.ok()) {
    return s;
  }
  std::vector<std::int64_t> forgotten;
  for (int row = 0; row < PQntuples(result.get()); ++row) {
    const std::int64_t rowid = std::stoll(PQgetvalue(result.get(), row, 0));
    const std::vector<char> bytes = unhex(PQgetvalue(result.get(), row, 1));
    const std::string memo = fromUtf8(PQgetvalue(result.get(), row, 2));
    bool same = false;
    // The callback decides whether the record still holds the reserved bytes and memo. Those rows
    // go back to the caller in row id order, and the others are released.
    if (Status s = stillAsReserved(rowid, bytes, memo, same); !s.ok()) return s;
    (same ? rowids : forgotten).push_back(rowid);
  }
  if (forgotten.empty()) return {};
  // All releases run in one write scope, which finish ends with the first failing status;
  // noteWrite follows only a success.
  WriteScope scope(*connection_);
  if (!scope.started().ok()) return scope.started();
  Status status;
  for (std::int64_t rowid : forgotten) {
    status = release(rowid);
    if (!status.ok()) break;
  }
  status = scope.finish(status);
  if (status.ok()) connection_->noteWrite();
  return status;
}

// Registering this process's own station first gives the number to exclude. Any granted lock of
// the class on this database under a different number means another station runs, and count(*)
// always yields exactly one row.
Status otherStationsRunning(const std::string& uri, bool& running) {
  running = false;
  std::int64_t own = 0;
  if (Status s = thisStation(uri, own); !s.ok()) return s;
  const std::shared_ptr<Connection> connection = threadConnection(uri);
  if (Status s = connection->open(false); !s.ok()) return s;
  // The station locks are session advisory locks of two numbers: kStationLockClass and the station's number.
  Result result;
  if (Status s = connection->query(
          "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND granted AND objsubid = 2 AND database = "
          "(SELECT oid FROM pg_database WHERE datname = current_database()) AND classid = " +
              std::string(kStationLockClass) + "::oid AND objid <> $1::bigint::oid",
          {std::to_string(own)}, result);
      !s.ok()) {
    return s;
  }
  running = std::string(PQgetvalue(result.get(), 0, 0)) != "0";
  return {};
}

}  // namespace runtime::storage::postgres
