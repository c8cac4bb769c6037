#include "data/store_backup.h"

#include <stdlib.h>
#include <time.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>

#include "data/data_store.h"
#include "runtime/files/data_folder.h"
#include "runtime/files/replaced_file.h"
#include "runtime/process/last_error.h"
#include "runtime/storage/postgres/pg_stations.h"
#include "runtime/storage/sqlite/online_backup.h"
#include "runtime/storage/sqlite/sqlite_session.h"
#include "runtime/values/text.h"

namespace data {
namespace {

namespace fs = std::filesystem;
namespace OpenMode = runtime::storage::OpenMode;
namespace sqlite = runtime::storage::sqlite;
using runtime::storage::Session;
using runtime::storage::Table;

// How long putting a backup back waits for a write of another connection to end.
constexpr int kRestoreWaitSeconds = 10;

std::string label(const runtime::TableDef& def) { return runtime::toUtf8(def.label); }

// The thread's last error, as a failure says it.
std::string lastError() {
  return runtime::toUtf8(runtime::lastErrorText()) + " (error " + std::to_string(runtime::lastErrorCode()) + ")";
}

std::string statusText(const runtime::storage::Status& status) {
  return status.text + " (error " + std::to_string(status.code) + ")";
}

// A new folder beside `beside` (a file's name), removed with everything in it when the object goes.
class WorkFolder {
 public:
  explicit WorkFolder(const fs::path& beside) {
    fs::path parent = beside.parent_path();
    if (parent.empty()) parent = ".";
    std::string pattern = (parent / ("." + beside.filename().string() + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
      failure_ = "no se pudo crear una carpeta de trabajo en " + parent.string() + ": " +
                 runtime::toUtf8(runtime::fileSystemReason(errno));
      return;
    }
    path_ = pattern;
  }
  ~WorkFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  const fs::path& path() const { return path_; }
  fs::path database() const { return path_ / sqlite::kDatabaseFileName; }
  const std::string& failure() const { return failure_; }

 private:
  fs::path path_;
  std::string failure_;
};

// Each table's fingerprint, all in one read snapshot of the store, into outcome.tables; then, in the same
// snapshot, alsoInSnapshot when given. False, with outcome.failure.
bool fingerprintAll(Session& session, std::span<const runtime::TableDef> tables, BackupOutcome& outcome,
                    const std::function<bool()>& alsoInSnapshot = {}) {
  outcome.tables.clear();
  std::vector<std::unique_ptr<Table>> open;
  for (const runtime::TableDef& def : tables) {
    open.push_back(session.table(def));
    if (open.back()->open(OpenMode::ReadOnly | OpenMode::DenyNone) != 0) {
      outcome.failure = "no se pudo abrir la tabla " + label(def) + ": " + lastError();
      return false;
    }
  }
  runtime::storage::ReadSnapshot snapshot(session);
  for (std::size_t i = 0; i < tables.size(); ++i) {
    BackupTable read{&tables[i], {}};
    if (fingerprint(*open[i], read.fingerprint) != 0) {
      outcome.failure = "no se pudo leer la tabla " + label(tables[i]) + ": " + lastError();
      return false;
    }
    outcome.tables.push_back(read);
  }
  return !alsoInSnapshot || alsoInSnapshot();
}

// Whether the store holds every table as defined (which also connects the session, so that a read snapshot
// begun next holds). False, with outcome.failure.
bool asDefined(Session& session, std::span<const runtime::TableDef> tables, BackupOutcome& outcome) {
  std::vector<std::string> problems;
  for (const runtime::TableDef& def : tables) {
    std::vector<runtime::storage::SchemaProblem> found;
    if (session.table(def)->verify(found) != 0) {
      outcome.failure = "no se pudo leer: " + lastError();
      return false;
    }
    for (const auto& problem : found) problems.push_back(problem.text);
  }
  if (!problems.empty()) {
    outcome.failure = "no tiene las tablas y columnas de este programa: " + problems.front() +
                      (problems.size() > 1 ? " (y " + std::to_string(problems.size() - 1) + " problemas más)" : "");
    return false;
  }
  return true;
}

// Reads every table of the store as a backup is read: each as defined, the store's integrity, then each table's
// fingerprint in one read snapshot. False, with outcome.failure.
bool readSession(Session& session, std::span<const runtime::TableDef> tables, BackupOutcome& outcome) {
  if (!asDefined(session, tables, outcome)) return false;
  std::string integrity;
  if (session.integrityCheck(integrity) != 0) {
    outcome.failure = "no se pudo verificar: " + lastError();
    return false;
  }
  if (integrity != "ok") {
    outcome.failure = "está dañado: " + integrity.substr(0, integrity.find('\n'));
    return false;
  }
  return fingerprintAll(session, tables, outcome);
}

// The SQLite file in folder read as a backup (readSession), then left on its own, no log beside it.
bool readFolder(const fs::path& folder, std::span<const runtime::TableDef> tables, BackupOutcome& outcome) {
  {
    sqlite::SqliteSession session(folder);
    if (!readSession(session, tables, outcome)) return false;
  }
  if (const auto status = sqlite::makeStandalone(folder / sqlite::kDatabaseFileName); !status.ok()) {
    outcome.failure = statusText(status);
    return false;
  }
  return true;
}

// Whether what was read back is what was read from the store; else the failure names the tables that differ.
bool sameTables(const std::vector<BackupTable>& expected, const std::vector<BackupTable>& read, std::string& failure) {
  std::string differ;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (i >= read.size() || !(expected[i].fingerprint == read[i].fingerprint)) {
      differ += (differ.empty() ? "" : ", ") + label(*expected[i].def);
    }
  }
  if (differ.empty() && expected.size() == read.size()) return true;
  failure = "lo leído de vuelta no es lo que se copió en: " + differ;
  return false;
}

// A data folder's file copied, within one read snapshot, into the work folder's file; outcome.tables gets what
// that snapshot held.
bool copyFolder(const fs::path& folder, const WorkFolder& work, std::span<const runtime::TableDef> tables,
                BackupOutcome& outcome) {
  const std::shared_ptr<sqlite::Connection> connection = sqlite::threadConnection(folder / sqlite::kDatabaseFileName);
  sqlite::SqliteSession session(folder);
  return fingerprintAll(session, tables, outcome, [&] {
    const auto status = sqlite::backupDatabase(*connection, work.database());
    if (!status.ok()) outcome.failure = statusText(status);
    return status.ok();
  });
}

// A server's tables copied, in one read snapshot, into a new file in the work folder; outcome.tables gets what
// that snapshot held.
bool copyServer(const std::string& uri, const WorkFolder& work, std::span<const runtime::TableDef> tables,
                BackupOutcome& outcome) {
  const std::unique_ptr<Session> source = openSession(uri);
  if (!asDefined(*source, tables, outcome)) return false;
  sqlite::SqliteSession target(work.path());
  for (const runtime::TableDef& def : tables) {
    if (target.table(def)->create() != 0) {
      outcome.failure = "no se pudo crear la tabla " + label(def) + " en la copia: " + lastError();
      return false;
    }
  }
  std::ostringstream progress;
  const StoreCopy copy = copyStore(*source, target, tables, false, {}, progress);
  if (!copy.ok()) {
    outcome.failure = copy.failure;
    return false;
  }
  for (const StoreCopy::Table& table : copy.tables) outcome.tables.push_back({table.def, table.source});
  return true;
}

// The file in the work folder renamed to file, made durable.
bool moveInPlace(const WorkFolder& work, const fs::path& file, BackupOutcome& outcome) {
  if (std::rename(work.database().c_str(), file.c_str()) != 0) {
    outcome.failure =
        "no se pudo poner la copia en " + file.string() + ": " + runtime::toUtf8(runtime::fileSystemReason(errno));
    return false;
  }
  runtime::syncDirectoryOf(file);
  return true;
}

bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

}  // namespace

BackupOutcome backupStore(const std::string& location, const fs::path& file,
                          std::span<const runtime::TableDef> tables) {
  BackupOutcome outcome;
  const WorkFolder work(file);
  if (!work.failure().empty()) {
    outcome.failure = work.failure();
    return outcome;
  }
  const bool copied = isServerLocation(location) ? copyServer(location, work, tables, outcome)
                                                 : copyFolder(location, work, tables, outcome);
  if (!copied) return outcome;
  const std::vector<BackupTable> expected = outcome.tables;
  BackupOutcome read;
  if (!readFolder(work.path(), tables, read)) {
    outcome.failure = "la copia " + read.failure;
    return outcome;
  }
  if (!sameTables(expected, read.tables, outcome.failure)) return outcome;
  moveInPlace(work, file, outcome);
  return outcome;
}

BackupOutcome readBackup(const fs::path& file, std::span<const runtime::TableDef> tables) {
  BackupOutcome outcome;
  const WorkFolder work(file);
  if (!work.failure().empty()) {
    outcome.failure = work.failure();
    return outcome;
  }
  std::error_code ec;
  if (!fs::copy_file(file, work.database(), ec)) {
    outcome.failure =
        "no se pudo leer " + file.string() + ": " + runtime::toUtf8(runtime::fileSystemReason(ec.value()));
    return outcome;
  }
  if (!readFolder(work.path(), tables, outcome)) outcome.failure = "el archivo " + outcome.failure;
  return outcome;
}

std::string otherStationsUsing(const std::string& location) {
  bool running = false;
  const runtime::storage::Status status = isServerLocation(location)
                                              ? runtime::storage::postgres::otherStationsRunning(location, running)
                                              : sqlite::otherStationsRunning(location, running);
  if (!status.ok()) return "no se pudo saber si otras estaciones usan los datos: " + statusText(status);
  if (running) return "otra estación está usando los datos; ciérrela y vuelva a intentarlo";
  return {};
}

BackupOutcome restoreStore(const std::string& location, const fs::path& file, const fs::path& previous,
                           std::span<const runtime::TableDef> tables) {
  BackupOutcome outcome;
  outcome.refused = true;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    outcome.failure = "el archivo " + file.string() + (fs::exists(file, ec) ? " no es un archivo común" : " no existe");
    return outcome;
  }
  const bool server = isServerLocation(location);
  if (!server && sameFile(file, fs::path(location) / sqlite::kDatabaseFileName)) {
    outcome.failure = "el archivo es la base de datos en uso";
    return outcome;
  }
  // The file read from a copy of its own, which is then what goes in: the user's file may change meanwhile.
  const WorkFolder work(runtime::inDataFolder(sqlite::kDatabaseFileName));
  if (!work.failure().empty()) {
    outcome.failure = work.failure();
    return outcome;
  }
  if (!fs::copy_file(file, work.database(), ec)) {
    outcome.failure =
        "no se pudo leer " + file.string() + ": " + runtime::toUtf8(runtime::fileSystemReason(ec.value()));
    return outcome;
  }
  if (!readFolder(work.path(), tables, outcome)) {
    outcome.failure = "el archivo " + file.string() + " no es un respaldo que se pueda reponer: " + outcome.failure;
    return outcome;
  }
  const std::vector<BackupTable> expected = outcome.tables;
  if (const std::string why = otherStationsUsing(location); !why.empty()) {
    outcome.failure = why;
    return outcome;
  }
  // A data folder without its database yet (an office moving to a new computer) has nothing to keep.
  if (server || fs::exists(fs::path(location) / sqlite::kDatabaseFileName, ec)) {
    if (const BackupOutcome kept = backupStore(location, previous, tables); !kept.ok()) {
      outcome.failure = "no se pudo guardar antes una copia de los datos actuales: " + kept.failure;
      return outcome;
    }
    outcome.previous = previous;
  }
  outcome.refused = false;
  if (server) {
    const std::unique_ptr<Session> target = openSession(location);
    sqlite::SqliteSession source(work.path());
    if (!asDefined(source, tables, outcome)) return outcome;
    std::ostringstream progress;
    const StoreCopy copy = copyStore(source, *target, tables, true, {}, progress);
    if (!copy.ok()) {
      outcome.failure = copy.failure;
      return outcome;
    }
  } else if (const auto status = sqlite::restoreDatabase(
                 work.database(), fs::path(location) / sqlite::kDatabaseFileName, kRestoreWaitSeconds);
             !status.ok()) {
    outcome.failure = statusText(status);
    return outcome;
  }
  // Read back as the store holds it now.
  BackupOutcome now;
  if (!readSession(*openSession(location), tables, now)) {
    outcome.failure = "los datos repuestos " + now.failure;
    return outcome;
  }
  sameTables(expected, now.tables, outcome.failure);
  return outcome;
}

fs::path datedBackupName(const fs::path& folder, std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string stem = std::string("radezo-") + stamp;
  fs::path name = folder / (stem + ".db");
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(name, ec)); ++n)
    name = folder / (stem + "-" + std::to_string(n) + ".db");
  return name;
}

}  // namespace data
