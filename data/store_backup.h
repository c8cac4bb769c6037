#pragma once
// Backups of the store and putting one back. A backup is one SQLite file in the program's format, the same as
// a data folder's radezo.db, whatever the store it was taken from, so the same file restores into a data folder
// or onto a server.
//
// Taking one: from a data folder, SQLite's online backup of one read snapshot of the file, the stations going
// on writing meanwhile; from a server, every table copied into a new file in one read snapshot of the server
// (store_copy.h). The records of each table are read in the same snapshot the copy is made of, and the copy is
// kept only when it holds every table as defined, passes the integrity check and reads back the same rows and
// checksum of each table (store_copy.h's fingerprint). It is written to a folder of its own beside the target
// and renamed over the target only once verified, so a failure leaves the target as it was.
//
// Putting one back: the file is checked as a backup is, on a copy in a folder of its own beside the data, before
// anything is touched; it is refused while another station runs on the store; the data it replaces is kept
// first as a backup of its own (a dated file); then the store gets the file's records (on a folder, every page of
// the file in one write transaction of radezo.db; on a server, the copy of store_copy.h in one transaction) and
// is read back against the file.
//
// Texts are Spanish, UTF-8.

#include <chrono>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "data/store_copy.h"
#include "runtime/values/record_layout.h"

namespace data {

// What a backup holds: each table with the fingerprint read from the store and from the backup alike.
struct BackupTable {
  const runtime::TableDef* def;
  TableFingerprint fingerprint;
};

struct BackupOutcome {
  std::string failure;              // why it stopped; empty when done and verified
  bool refused = false;             // a restore refused before it changed anything
  std::vector<BackupTable> tables;  // what the backup holds, when it was read
  std::filesystem::path previous;   // a restore: the backup of the data it replaced, once made

  bool ok() const { return failure.empty(); }
};

// Makes file a verified backup of the store at location (a data folder or a connection URI).
BackupOutcome backupStore(const std::string& location, const std::filesystem::path& file,
                          std::span<const runtime::TableDef> tables);

// Checks file as a backup and reads what it holds, changing nothing of it.
BackupOutcome readBackup(const std::filesystem::path& file, std::span<const runtime::TableDef> tables);

// Puts the backup file back into the store at location, first keeping what the store holds as the backup
// previous (which must not exist; a data folder without its database has nothing to keep).
BackupOutcome restoreStore(const std::string& location, const std::filesystem::path& file,
                           const std::filesystem::path& previous, std::span<const runtime::TableDef> tables);

// Why the store at location must not be replaced now: another station runs on it (or the stations could not be
// told); empty when none does.
std::string otherStationsUsing(const std::string& location);

// The name of a backup taken at now (local time) in folder: "radezo-AAAAMMDD-HHMMSS.db", with "-2", "-3"... before
// ".db" when that file exists already.
std::filesystem::path datedBackupName(const std::filesystem::path& folder, std::chrono::system_clock::time_point now);

}  // namespace data
