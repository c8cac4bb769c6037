/*
 * Makes the day's backup of the current store into the backup folder and reports a failure two
 * ways: a line in the error log and a message box. startDailyBackup fixes the local date on the
 * calling thread, then runs runDailyBackup with that date on a thread of its own.
 */
#include "app/automatic_backup.h"

#include <time.h>

#include <string>

#include "data/data_store.h"
#include "dictionary/tables.h"
#include "errors/log_line.h"
#include "errors/standard_error_log.h"
#include "runtime/process/threads.h"
#include "runtime/values/date.h"
#include "runtime/values/text.h"
#include "runtime/window/window_runtime.h"

namespace app {
namespace {

// The failure in the error log, whether or not the error manager logs the errors it shows.
void logFailure(const std::string& text) {
  errors::StandardErrorLogClass log;
  // When the log cannot be opened the failure goes unlogged, but runDailyBackup still shows it in
  // the box.
  if (log.Open(false) != Level::Benign) return;  // the box still says it
  log.Take(errors::errorLogLine(runtime::today(), runtime::clockNow(), runtime::fromUtf8(text)));
  log.Close(false);
}

}  // namespace

data::DailyBackup runDailyBackup(std::chrono::year_month_day today) {
  const data::DailyBackup made =
      data::makeDailyBackup(data::currentStore(), data::backupFolder(), today, dictionary::kTables);
  if (made.result == data::DailyBackup::Result::Failed) {
    // One text serves both the log and the box; only the box gets the advice after '|'.
    const std::string text = "No se pudo hacer el respaldo diario en " + made.file.string() + ": " + made.failure + ".";
    logFailure(text);
    runtime::message(runtime::fromUtf8(text + "|El programa sigue funcionando; avise a quien cuida los respaldos."),
                     "Respaldo diario", Icon::Exclamation);
  }
  return made;
}

std::chrono::year_month_day localDay(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the +1900 and +1.
  return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                     std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                     std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

void startDailyBackup() {
  // The date is read before the thread starts and captured by value, so the backup keeps the
  // start-up day even if it runs past midnight.
  const std::chrono::year_month_day today = localDay(std::chrono::system_clock::now());
  runtime::startThread([today] { runDailyBackup(today); });
}

}  // namespace app
