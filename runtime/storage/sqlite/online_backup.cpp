/*
 * Copies the store's SQLite file to a new file and back through SQLite's online backup, and looks
 * for other stations' locks on the station file. backupDatabase opens a connection of its own on
 * the target, copies the source connection's pages in steps of kBackupPagesPerStep, leaves the
 * copy in rollback-journal mode and closes it, removing the target and its companion files on any
 * failure. restoreDatabase copies every page in one step into a fresh Connection with the given
 * lock wait. otherStationsRunning asks whether any byte of the station file but this station's own
 * is locked.
 */
#include "runtime/storage/sqlite/online_backup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "runtime/storage/sqlite/station.h"

namespace runtime::storage::sqlite {
namespace {

// How long a step of a backup waits, in all, for a lock on the source (in write-ahead-log mode only a
// checkpoint that rewrites the log holds one back, and briefly).
constexpr int kBusyWaitMs = 10000;
// Pause between retries of a busy step: with kBusyWaitMs that allows up to 500 retries.
constexpr int kBusyPauseMs = 20;

Status sqliteFailure(sqlite3* db, int rc, const std::string& what) {
  const std::string detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if ((rc & 0xFF) == SQLITE_FULL) {
    return Status::failure(ErrorCode::StoreFull, "No hay lugar en el disco: " + what + ": " + detail);
  }
  Status status = Status::failure(ErrorCode::DriverFailure, what + ": " + detail);
  status.driverCode = std::to_string(rc);
  status.driverText = detail;
  return status;
}

// A connection of its own to a file, closed with the object.
struct Handle {
  sqlite3* db = nullptr;
  // Closing a null handle does nothing, so a failed open is covered too.
  ~Handle() { sqlite3_close_v2(db); }
};

void removeWithCompanions(const std::filesystem::path& file) {
  std::error_code ec;
  // The file and the journal, WAL and shared-memory files SQLite may have left beside it; errors
  // are ignored.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix, ec);
}

// Runs the backup to its end, a step of `pages` at a time; SQLite's code of the last step.
int runBackup(sqlite3_backup* backup, int pages) {
  // waited is never reset, so busy pauses over the whole run add up to at most kBusyWaitMs.
  int waited = 0;
  for (;;) {
    const int rc = sqlite3_backup_step(backup, pages);
    // SQLITE_OK means pages remain; SQLITE_DONE or any other code ends the loop.
    if (rc == SQLITE_OK) continue;
    if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waited < kBusyWaitMs) {
      sqlite3_sleep(kBusyPauseMs);
      waited += kBusyPauseMs;
      continue;
    }
    return rc;
  }
}

Status systemFailure(const std::string& what, const std::filesystem::path& file, int error) {
  return Status::failure(ErrorCode::DriverFailure, what + " " + file.string() + ": " + std::strerror(error) + ".");
}

}  // namespace

Status backupDatabase(Connection& source, const std::filesystem::path& target) {
  if (Status s = source.open(false); !s.ok()) return s;
  std::error_code ec;
  // symlink_status counts a dangling symbolic link as existing, so SQLite never writes through
  // one.
  if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) {
    return Status::failure(ErrorCode::DriverFailure, "Ya existe el archivo " + target.string() + ".");
  }
  Status status;
  {
    Handle copy;
    int rc = sqlite3_open_v2(target.c_str(), &copy.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    // The copied pages bring the source's WAL setting in their header, so the mode is set to
    // DELETE again after the copy.
    if (rc == SQLITE_OK) rc = sqlite3_exec(copy.db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      status = sqliteFailure(copy.db, rc, "No se pudo crear la copia " + target.string());
    } else if (sqlite3_backup* backup = sqlite3_backup_init(copy.db, "main", source.handle(), "main");
               backup == nullptr) {
      status = sqliteFailure(copy.db, sqlite3_errcode(copy.db), "No se pudo empezar la copia " + target.string());
    } else {
      rc = runBackup(backup, kBackupPagesPerStep);
      const int finished = sqlite3_backup_finish(backup);
      // backup_finish's error counts only when the steps reached SQLITE_DONE; an earlier step's
      // error is kept.
      if (rc == SQLITE_DONE && finished != SQLITE_OK) rc = finished;
      if (rc != SQLITE_DONE) {
        status = sqliteFailure(copy.db, rc, "No se pudo copiar la base de datos a " + target.string());
      } else if (rc = sqlite3_exec(copy.db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        status = sqliteFailure(copy.db, rc, "No se pudo terminar la copia " + target.string());
      }
    }
    // Closing here catches a failed close; on success db is cleared so that Handle does not close
    // it again.
    if (status.ok() && sqlite3_close(copy.db) != SQLITE_OK) {
      status = sqliteFailure(copy.db, sqlite3_errcode(copy.db), "No se pudo cerrar la copia " + target.string());
    } else if (status.ok()) {
      copy.db = nullptr;
    }
  }
  // A failed copy leaves no partial file behind.
  if (!status.ok()) removeWithCompanions(target);
  return status;
}

Status makeStandalone(const std::filesystem::path& file) {
  Handle handle;
  int rc = sqlite3_open_v2(file.c_str(), &handle.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(handle.db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK)
    return sqliteFailure(handle.db, rc, "No se pudo cerrar el registro de cambios de " + file.string());
  return {};
}

Status restoreDatabase(const std::filesystem::path& from, const std::filesystem::path& database, int lockWaitSeconds) {
  Handle source;
  if (const int rc = sqlite3_open_v2(from.c_str(), &source.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
      rc != SQLITE_OK) {
    return sqliteFailure(source.db, rc, "No se pudo abrir " + from.string());
  }
  // A connection of its own, so the lock wait given applies only here and the handle closes on
  // return.
  Connection live(database);
  live.setLockWait(lockWaitSeconds);
  if (Status s = live.open(true); !s.ok()) return s;
  sqlite3_backup* backup = sqlite3_backup_init(live.handle(), "main", source.db, "main");
  if (backup == nullptr) {
    return live.failure(sqlite3_errcode(live.handle()), "No se pudo empezar a reponer la base de datos");
  }
  // -1 copies every page in one step, hence in one write transaction of database.
  int rc = runBackup(backup, -1);
  const int finished = sqlite3_backup_finish(backup);
  if (rc == SQLITE_DONE && finished != SQLITE_OK) rc = finished;
  if (rc == SQLITE_DONE) return {};
  // SQLite's backup reports read-only when the page sizes differ and the destination is in
  // write-ahead-log mode.
  if ((rc & 0xFF) == SQLITE_READONLY) {
    return Status::failure(ErrorCode::DriverFailure, "No se pudo reponer la base de datos desde " + from.string() +
                                                         ": sus páginas son de otro tamaño que las de " +
                                                         database.filename().string() + ".");
  }
  return live.failure(rc, "No se pudo reponer la base de datos desde " + from.string());
}

Status otherStationsRunning(const std::filesystem::path& dataDirectory, bool& running) {
  running = false;
  std::int64_t own = 0;
  if (Status s = thisStation(dataDirectory, own); !s.ok()) return s;
  const std::filesystem::path file = dataDirectory / kStationFileName;
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return systemFailure("No se pudo abrir el archivo de estaciones", file, errno);
  // Every byte but this station's own: a lock on any of them is another station's.
  struct Range {
    std::int64_t start;
    std::int64_t length;  // 0: to the end
  };
  Status status;
  // The bytes before own and those after it: own 3 gives bytes 0 to 2 and 4 onward.
  for (const Range range : {Range{0, own}, Range{own + 1, 0}}) {
    // With own 0 the first range would read as the whole file, own byte included, so it is
    // skipped.
    if (range.start == 0 && range.length == 0) continue;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = range.start;
    lock.l_len = range.length;
    // Open-file-description locks conflict even with this process's other descriptions, which is
    // why this station's own byte is left out.
    if (fcntl(fd, F_OFD_GETLK, &lock) != 0) {
      status = systemFailure("No se pudo consultar las estaciones en", file, errno);
      break;
    }
    // l_type stays F_UNLCK only when no lock conflicts with the range.
    if (lock.l_type != F_UNLCK) {
      running = true;
      break;
    }
  }
  close(fd);
  return status;
}

}  // namespace runtime::storage::sqlite
