#pragma once
// The day's automatic backup of the store (data/backup_rotation.h), made at the program's first start of each
// day on a thread of its own, so that the frame comes up at once and the office works while it runs. A backup
// that fails is written to the error log (AppError.Log) and shown once in a message box the user dismisses; the
// program goes on either way. The sub-commands never make one.

#include <chrono>

#include "data/backup_rotation.h"

namespace app {

// The day's backup of the program's store into the backup folder, today being the day given: made unless there
// is one already, older ones pruned. A failure is logged and shown (above).
data::DailyBackup runDailyBackup(std::chrono::year_month_day today);

// The local date of now.
std::chrono::year_month_day localDay(std::chrono::system_clock::time_point now);

// Starts runDailyBackup for the local date on a thread of its own; start-up calls it once the store is set up.
void startDailyBackup();

}  // namespace app
