/*
 * Keeps reservations in one store-wide table shared by every table, keyed by the table's disk name
 * and the row id, with statements prepared on first use and reused. known_ caches that the table
 * exists: present() asks the catalog until it has seen it, and note() creates it on the first
 * reservation. release() and leftovers() do nothing while the table is absent. leftovers() reads
 * one table's reservations, keeps those of ended stations whose record is unchanged, and releases
 * the rest in one write transaction.
 */
#include "runtime/storage/sqlite/reservations.h"

#include "runtime/storage/sqlite/station.h"
#include "runtime/values/text.h"

namespace runtime::storage::sqlite {
namespace {

// PRIMARY KEY (tabla, fila) allows one reservation per record of a table.
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS varnobc_reserva (tabla TEXT NOT NULL, fila INTEGER NOT NULL, "
    "estacion INTEGER NOT NULL, registro BLOB NOT NULL, memo TEXT NOT NULL, PRIMARY KEY (tabla, fila))";
// OR REPLACE makes a second note for the same record overwrite the first instead of failing on the
// key.
constexpr const char* kInsert =
    "INSERT OR REPLACE INTO varnobc_reserva (tabla, fila, estacion, registro, memo) VALUES (?1, ?2, ?3, ?4, ?5)";
constexpr const char* kDelete = "DELETE FROM varnobc_reserva WHERE tabla = ?1 AND fila = ?2";
constexpr const char* kSelect = "SELECT fila, estacion, registro, memo FROM varnobc_reserva WHERE tabla = ?1";

struct Reservation {
  std::int64_t rowid = 0;
  std::int64_t station = 0;
  std::vector<char> bytes;
  std::string memo;
};

}  // namespace

// A statement already prepared is kept, so each SQL text is compiled at most once per
// Reservations.
Status Reservations::prepare(StatementPtr& statement, const char* sql) {
  if (statement) return {};
  return connection_->prepare(sql, statement);
}

Status Reservations::present(bool& exists) {
  if (!known_) {
    // Asked at every rewrite until some station reserves in this store: the statement is prepared once.
    if (Status s = prepare(exists_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'varnobc_reserva'");
        !s.ok()) {
      return s;
    }
    Reset reset(exists_.get());
    const int rc = sqlite3_step(exists_.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return connection_->failure(rc, "Error al leer las reservas");
    // Only a found table is cached; a missing one is asked about again on the next call, since
    // another station may create it meanwhile.
    known_ = rc == SQLITE_ROW;
  }
  exists = known_;
  return {};
}

Status Reservations::note(std::int64_t rowid, const std::vector<char>& bytes, const std::string& memo) {
  std::int64_t station = 0;
  // The station number is found before anything is written, so a failure here leaves the store
  // untouched.
  if (Status s = thisStation(connection_->file().parent_path(), station); !s.ok()) return s;
  if (!known_) {
    if (Status s = prepare(create_, kCreate); !s.ok()) return s;
    Reset reset(create_.get());
    // IF NOT EXISTS lets this succeed when another connection created the table since present()
    // last looked.
    if (const int rc = sqlite3_step(create_.get()); rc != SQLITE_DONE) {
      return connection_->failure(rc, "No se pudo crear la tabla de reservas");
    }
    known_ = true;
  }
  if (Status s = prepare(insert_, kInsert); !s.ok()) return s;
  Reset reset(insert_.get());
  // The table's disk name in UTF-8 is the first half of the reservation's key; SQLITE_TRANSIENT
  // makes SQLite copy it.
  const std::string table = toUtf8(def_.diskName);
  sqlite3_bind_text(insert_.get(), 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(insert_.get(), 2, rowid);
  sqlite3_bind_int64(insert_.get(), 3, station);
  sqlite3_bind_blob(insert_.get(), 4, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(insert_.get(), 5, memo.data(), static_cast<int>(memo.size()), SQLITE_TRANSIENT);
  if (const int rc = sqlite3_step(insert_.get()); rc != SQLITE_DONE) {
    return connection_->failure(rc, "No se pudo anotar la reserva del registro de " + toUtf8(def_.label));
  }
  return {};
}

Status Reservations::release(std::int64_t rowid, bool* wasReserved) {
  if (wasReserved != nullptr) *wasReserved = false;
  bool exists = false;
  // Without the table there is nothing to release: the ok status is returned and wasReserved stays
  // false.
  if (Status s = present(exists); !s.ok() || !exists) return s;
  if (Status s = prepare(delete_, kDelete); !s.ok()) return s;
  Reset reset(delete_.get());
  const std::string table = toUtf8(def_.diskName);
  sqlite3_bind_text(delete_.get(), 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(delete_.get(), 2, rowid);
  if (const int rc = sqlite3_step(delete_.get()); rc != SQLITE_DONE) {
    return connection_->failure(rc, "No se pudo quitar la reserva del registro de " + toUtf8(def_.label));
  }
  // sqlite3_changes counts the rows the delete just removed, at most one given the primary key.
  if (wasReserved != nullptr) *wasReserved = sqlite3_changes(connection_->handle()) > 0;
  return {};
}

Status Reservations::leftovers(const StillAsReserved& stillAsReserved, std::vector<std::int64_t>& rowids) {
  rowids.clear();
  bool exists = false;
  if (Status s = present(exists); !s.ok() || !exists) return s;
  std::vector<Reservation> reserved;
  {
    if (Status s = prepare(select_, kSelect); !s.ok()) return s;
    Reset reset(select_.get());
    const std::string table = toUtf8(def_.diskName);
    sqlite3_bind_text(select_.get(), 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(select_.get())) == SQLITE_ROW) {
      Reservation r;
      r.rowid = sqlite3_column_int64(select_.get(), 0);
      r.station = sqlite3_column_int64(select_.get(), 1);
      const auto* blob = static_cast<const char*>(sqlite3_column_blob(select_.get(), 2));
      r.bytes.assign(blob, blob + sqlite3_column_bytes(select_.get(), 2));
      const auto* memo = reinterpret_cast<const char*>(sqlite3_column_text(select_.get(), 3));
      // A NULL memo leaves the memo empty.
      if (memo != nullptr) r.memo.assign(memo, static_cast<std::size_t>(sqlite3_column_bytes(select_.get(), 3)));
      reserved.push_back(std::move(r));
    }
    if (rc != SQLITE_DONE) return connection_->failure(rc, "Error al leer las reservas de " + toUtf8(def_.label));
  }
  const std::filesystem::path directory = connection_->file().parent_path();
  std::vector<std::int64_t> forgotten;
  for (const Reservation& r : reserved) {
    bool running = true;
    // A running station may still be filling its record in, so its reservation is left alone.
    if (Status s = stationRunning(directory, r.station, running); !s.ok()) return s;
    if (running) continue;
    bool same = false;
    if (Status s = stillAsReserved(r.rowid, r.bytes, r.memo, same); !s.ok()) return s;
    (same ? rowids : forgotten).push_back(r.rowid);
  }
  // With nothing to drop no write transaction is opened.
  if (forgotten.empty()) return {};
  WriteScope scope(*connection_);
  if (!scope.started().ok()) return scope.started();
  Status status;
  for (std::int64_t rowid : forgotten) {
    // The first failed release stops the loop; its status is handed to finish, whose result is
    // returned.
    status = release(rowid);
    if (!status.ok()) break;
  }
  status = scope.finish(status);
  // The write is noted only when the whole transaction succeeded.
  if (status.ok()) connection_->noteWrite();
  return status;
}

}  // namespace runtime::storage::sqlite
