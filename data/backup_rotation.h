#pragma once
// The automatic backups (store_backup.h): one a day, at the program's first start of the day, into the backup
// folder. That is the folder the settings file names in [Respaldo] Carpeta= (a relative name is within the data
// folder), else "respaldos" in the data folder; with a server store the data folder is where the settings file is.
//
// Each automatic backup is named by its day, "radezo-AAAAMMDD.db". The folder keeps the backups of the 7 newest
// days (the daily ones) and, among the older ones, the newest of each of the 4 newest weeks that have one (the
// weekly ones; a week runs Monday to Sunday, as ISO weeks do); every other file of that name is removed. No other
// file of the folder is ever touched, so backups made by hand there stay.

#include <chrono>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "runtime/values/record_layout.h"

namespace data {

inline constexpr int kDailyBackupsKept = 7;
inline constexpr int kWeeklyBackupsKept = 4;

// The backup folder, as the settings manager (INIMgr) reads it now.
std::filesystem::path backupFolder();

// The automatic backup of day in folder.
std::filesystem::path dailyBackupFile(const std::filesystem::path& folder, std::chrono::year_month_day day);

// Of the days that have a backup, those the folder keeps, newest first.
std::vector<std::chrono::year_month_day> keptBackupDays(std::vector<std::chrono::year_month_day> days);

struct DailyBackup {
  enum class Result { AlreadyMade, Made, Failed };
  Result result = Result::Failed;
  std::filesystem::path file;                  // today's backup
  std::string failure;                         // why it failed (Spanish, UTF-8)
  std::vector<std::filesystem::path> removed;  // the older backups removed
};

// Makes today's backup of the store at location in folder (created when missing), unless it is there already,
// then removes the backups the folder no longer keeps.
DailyBackup makeDailyBackup(const std::string& location, const std::filesystem::path& folder,
                            std::chrono::year_month_day today, std::span<const runtime::TableDef> tables);

}  // namespace data
