// The error manager's log, history and procedure names.
#include "errors/error_class.h"
#include "errors/log_line.h"
#include "runtime/process/assertion.h"
#include "runtime/process/last_error.h"
#include "runtime/process/threads.h"
#include "runtime/values/date.h"

namespace errors {

void ErrorClass::writeLogLine(std::string_view text) {
  std::string failure;
  {
    // Open, write and close happen under CritSect so lines from different threads do not
    // interleave. Any failure is reported after the lock is released.
    std::lock_guard lock(CritSect);
    if (ErrorLog == nullptr) {
      failure = "Attempt to LogErrors with ErrorLogInterface NULL!";
    } else if (ErrorLog->Open(false) != Level::Benign) {
      failure = "Unable to Open error log; " + runtime::lastErrorText();
    } else {
      const std::string line = errorLogLine(runtime::today(), runtime::clockNow(), text);
      if (ErrorLog->Take(line) != Level::Benign) failure = "Unable to update error log; " + runtime::lastErrorText();
      // Closed even after a failed write, so that the log is not left open behind the report.
      if (ErrorLog->Close(false) != Level::Benign && failure.empty()) {
        // A close failure is reported only when the write succeeded, so the first failure is the
        // one shown.
        failure = "Unable to close error log; " + runtime::lastErrorText();
      }
    }
  }
  if (!failure.empty()) runtime::programmingError(runtime::Module::ERRORMGR, failure);
}

void ErrorClass::recordHistory(std::string_view text, std::uint16_t id) {
  std::lock_guard lock(CritSect);
  // With a threshold of 3 and three errors kept, one is dropped before adding, leaving three
  // again. A negative threshold skips trimming, and 0 never reaches here because Msg records only
  // when history is on.
  const int threshold = GetHistoryThreshold();
  if (threshold > 0) {
    while (History.size() >= static_cast<std::size_t>(threshold)) History.pop_front();
  }
  // CritSect is recursive, so GetCategory and AddHistory can lock it again. The text is cut to
  // 1024 characters.
  AddHistory({GetCategory(id), std::string(text.substr(0, kHistoryTextSize)), id});
}

void ErrorClass::AddHistory(HistoryEntry entry) {
  std::lock_guard lock(CritSect);
  History.push_back(std::move(entry));
}

void ErrorClass::ResetHistory() {
  std::lock_guard lock(CritSect);
  History.clear();
}

std::vector<HistoryEntry> ErrorClass::GetHistory() const {
  std::lock_guard lock(CritSect);
  // Returns a copy, so HistoryMsg builds and shows the window without holding the lock.
  return {History.begin(), History.end()};
}

int ErrorClass::HistoryMsg(std::string_view caption, Icon icon, int buttons, int defaultButton) {
  runtime::HistoryWindowRequest window{std::string(caption), icon, buttons, defaultButton, {}};
  for (const HistoryEntry& entry : GetHistory()) window.rows.push_back({entry.Txt, entry.Category});
  return runtime::messageBoxService().showHistory(window);
}

int ErrorClass::ViewHistory() {
  return HistoryMsg("Errors History", Icon::Default, Button::Ok | Button::Help, Button::Ok);
}

void ErrorClass::SetProcedureName(std::string_view name) {
  std::lock_guard lock(CritSect);
  // Names are kept per thread number, and the no-argument overload pops this thread's latest one,
  // so each thread sees only its own innermost procedure.
  ProcNames.push(runtime::threadNumber(), name);
}

void ErrorClass::SetProcedureName() {
  std::lock_guard lock(CritSect);
  ProcNames.pop(runtime::threadNumber());
}

std::string ErrorClass::GetProcedureName() const {
  std::lock_guard lock(CritSect);
  return ProcNames.innermost(runtime::threadNumber());
}

}  // namespace errors
