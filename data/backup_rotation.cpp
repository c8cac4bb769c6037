/*
 * Finds the backup folder from the settings, names each day's backup file, makes today's and
 * prunes the old ones. makeDailyBackup returns early when today's file exists, creates the folder,
 * copies the store through backupStore, then lists the folder, parses dated names with dayOf and
 * asks keptBackupDays which days stay. Files of the other days are removed and reported in the
 * result. Pruning happens only after a new backup succeeds.
 */
#include "data/backup_rotation.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "data/store_backup.h"
#include "runtime/files/data_folder.h"
#include "runtime/files/replaced_file.h"
#include "runtime/values/text.h"
#include "util/ini_mgr.h"

namespace data {
namespace {

namespace fs = std::filesystem;
using std::chrono::year_month_day;

constexpr std::string_view kPrefix = "radezo-";
constexpr std::string_view kSuffix = ".db";

// The day of an automatic backup's file name; nullopt for any other name.
std::optional<year_month_day> dayOf(const std::string& name) {
  // The name must be the prefix, eight characters and the suffix: 7 + 8 + 3 = 18 characters in
  // all.
  if (name.size() != kPrefix.size() + 8 + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix)) {
    return std::nullopt;
  }
  const std::string digits = name.substr(kPrefix.size(), 8);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  const year_month_day day{std::chrono::year{std::stoi(digits.substr(0, 4))},
                           std::chrono::month{static_cast<unsigned>(std::stoi(digits.substr(4, 2)))},
                           std::chrono::day{static_cast<unsigned>(std::stoi(digits.substr(6, 2)))}};
  // Eight digits that are no calendar date, such as month 13, are rejected.
  if (!day.ok()) return std::nullopt;
  return day;
}

// The Monday of day's week.
std::chrono::sys_days weekOf(year_month_day day) {
  const std::chrono::sys_days days{day};
  const std::chrono::weekday weekday{days};
  // iso_encoding runs Monday 1 to Sunday 7, so a Wednesday steps back 2 days; the Monday serves as
  // the week's key.
  return days - std::chrono::days{weekday.iso_encoding() - 1};
}

}  // namespace

fs::path backupFolder() {
  const std::string chosen = INIMgr.TryFetch("Respaldo", "Carpeta");
  // An empty or all-space setting falls back to the default; otherwise trailing spaces are trimmed
  // before conversion.
  if (chosen.find_first_not_of(' ') == std::string::npos) return runtime::inDataFolder("respaldos");
  return runtime::inDataFolder(runtime::toUtf8(chosen.substr(0, chosen.find_last_not_of(' ') + 1)));
}

fs::path dailyBackupFile(const fs::path& folder, year_month_day day) {
  char name[32];
  // Zero-padded to the fixed width that dayOf parses.
  std::snprintf(name, sizeof name, "radezo-%04d%02u%02u.db", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
  return folder / name;
}

std::vector<year_month_day> keptBackupDays(std::vector<year_month_day> days) {
  // Newest first and without repeats, so the first kDailyBackupsKept entries are the newest
  // distinct days.
  std::sort(days.begin(), days.end(), std::greater<>());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  std::vector<year_month_day> kept;
  std::set<std::chrono::sys_days> weeks;
  for (std::size_t i = 0; i < days.size(); ++i) {
    if (i < static_cast<std::size_t>(kDailyBackupsKept)) {
      kept.push_back(days[i]);
    } else if (weeks.size() < static_cast<std::size_t>(kWeeklyBackupsKept) && weeks.insert(weekOf(days[i])).second) {
      kept.push_back(days[i]);  // newest first: the first day met of a week is its newest
    }
  }
  return kept;
}

DailyBackup makeDailyBackup(const std::string& location, const fs::path& folder, year_month_day today,
                            std::span<const runtime::TableDef> tables) {
  DailyBackup made;
  made.file = dailyBackupFile(folder, today);
  std::error_code ec;
  // An existing file counts as made, so a second start that day neither copies nor prunes.
  if (fs::exists(made.file, ec)) {
    made.result = DailyBackup::Result::AlreadyMade;
    return made;
  }
  fs::create_directories(folder, ec);
  if (ec) {
    made.failure = "no se pudo crear la carpeta de respaldos " + folder.string() + ": " +
                   runtime::toUtf8(runtime::fileSystemReason(ec.value()));
    return made;
  }
  if (const BackupOutcome backup = backupStore(location, made.file, tables); !backup.ok()) {
    made.failure = backup.failure;
    return made;
  }
  made.result = DailyBackup::Result::Made;
  std::map<year_month_day, fs::path> found;
  // A listing error ends the loop through ec; the map orders the files by day.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (const auto day = dayOf(entry.path().filename().string()); day && entry.is_regular_file(ec)) {
      found[*day] = entry.path();
    }
  }
  std::vector<year_month_day> days;
  for (const auto& [day, file] : found) days.push_back(day);
  const std::vector<year_month_day> kept = keptBackupDays(days);
  for (const auto& [day, file] : found) {
    // Only files whose removal succeeded are reported.
    if (std::find(kept.begin(), kept.end(), day) == kept.end() && fs::remove(file, ec)) made.removed.push_back(file);
  }
  return made;
}

}  // namespace data
