#pragma once
// ErrorClass: the program's single error manager (GlobalErrors). Failures are raised by identifier; the
// manager looks the identifier up in its message table, fills in the placeholders from the calling
// thread's error status and, by the entry's level, shows an information box, asks yes or no, or shows the
// message and ends the program. It also keeps the optional error log, the optional history of recent
// errors and the per-thread names of the running window procedures.
//
// Any thread may raise errors: the table, the history, the procedure names and each log write are
// guarded by one lock held for one operation at a time, never while a box is shown; the placeholder
// values live in each thread's own status. Misuse of the manager is a programming error (ERRORMGR).

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "errors/error_entry.h"
#include "errors/error_log.h"
#include "errors/error_status.h"
#include "errors/procedure_names.h"
#include "errors/standard_error_log.h"
#include "runtime/process/level.h"
#include "runtime/process/message_box.h"

namespace errors {

// One remembered error of the history.
struct HistoryEntry {
  std::string Category;
  std::string Txt;  // the message as shown, at most kHistoryTextSize characters
  std::uint16_t Id = 0;

  friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;
};

constexpr std::size_t kHistoryTextSize = 1024;

class ErrorClass {
 public:
  // Gives the calling thread's error status (threadErrorStatus for the program's own).
  using StatusSource = ErrorStatusClass& (*)();

  static constexpr int kDefaultCategoryId = -1;

  ErrorClass() = default;
  virtual ~ErrorClass();
  ErrorClass(const ErrorClass&) = delete;
  ErrorClass& operator=(const ErrorClass&) = delete;

  // Takes the status source, then Init().
  void Init(StatusSource source);
  // Loads the built-in table and creates the default log, once until Kill.
  void Init();
  // Releases the table, the history, the procedure names and the default log; safe to call twice.
  void Kill();

  // Appends every entry of an error block (see error_block.h).
  virtual void AddErrors(std::span<const char> block);
  virtual void AddError(int id, std::string_view message, std::string_view title, Level level,
                        std::string_view category = {});
  // Deletes the entry in force for id (the one added last), uncovering any earlier one.
  virtual void RemoveError(int id);
  // Sets the log that LogErrors writes to (not owned; nullptr for none); loads the built-in table when
  // there is none yet.
  virtual void SetErrorLog(ErrorLogInterface* log);

  // kDefaultCategoryId addresses the default category.
  void SetCategory(int id, std::string_view category);
  std::string GetCategory(int id) const;

  // The calling thread's placeholder values.
  void SetErrors();  // captures the runtime's last error, at the moment of the failure
  void SetFile(std::string_view name);
  void SetKey(std::string_view name);
  void SetField(std::string_view name);
  void SetMessageText(std::string_view text);

  Level Throw(int id);
  Level ThrowMessage(int id, std::string_view text);
  // Shows the entry as its level says and returns the outcome: Level::Benign for nothing shown or a yes,
  // Level::Cancel for any other answer to a question, Level::Notify after an information box; a fatal
  // or programming-level entry ends the program after its box.
  Level TakeError(int id);

  // A question with the entry's texts and the caller's buttons; returns the button pressed (the default
  // one when Silent). Neither logged nor kept in the history.
  int Message(int id, int buttons, int defaultButton);
  // Shows text as the current error of the thread: logs it, records it in the history, and shows a box
  // or the history window as the settings say.
  virtual int Msg(std::string_view text, std::string_view caption, Icon icon, int buttons, int defaultButton,
                  int style);
  // The message box itself; the level is there for derived managers.
  virtual int MessageBox(Level level, std::string_view text, std::string_view caption, Icon icon, int buttons,
                         int defaultButton, int style);

  ErrorEntry GetErrorEntry(int id) const;

  // Window procedures push their name when they start and pop it when they end, per thread.
  void SetProcedureName(std::string_view name);
  void SetProcedureName();
  std::string GetProcedureName() const;

  virtual void AddHistory(HistoryEntry entry);
  void ResetHistory();
  std::vector<HistoryEntry> GetHistory() const;
  // The message window with the history list; returns the button pressed.
  virtual int HistoryMsg(std::string_view caption, Icon icon, int buttons, int defaultButton);
  virtual int ViewHistory();

  bool GetSilent() const { return silent_; }
  void SetSilent(bool silent) { silent_ = silent; }
  bool GetLogErrors() const { return logErrors_; }
  void SetLogErrors(bool logErrors) { logErrors_ = logErrors; }
  // 0: no history; above 0: keep at most that many errors; below 0: keep every error.
  int GetHistoryThreshold() const { return historyThreshold_; }
  void SetHistoryThreshold(int threshold) { historyThreshold_ = threshold; }
  Level GetHistoryViewLevel() const { return historyViewLevel_; }
  void SetHistoryViewLevel(Level level) { historyViewLevel_ = level; }
  bool GetHistoryResetOnView() const { return historyResetOnView_; }
  void SetHistoryResetOnView(bool reset) { historyResetOnView_ = reset; }
  std::string GetDefaultCategory() const;
  void SetDefaultCategory(std::string_view category);
  int GetMsgStyle() const { return msgStyle_; }
  void SetMsgStyle(int style) { msgStyle_ = style; }

  int GetErrorBufferId() const;
  std::string GetErrorBufferTitle() const;
  Level GetErrorBufferFatality() const;
  ErrorStatusClass GetAllStatusVariables() const;

 protected:
  virtual Level TakeBenign();
  virtual Level TakeUser();
  virtual Level TakeNotify();
  virtual Level TakeFatal();
  virtual Level TakeProgram();
  virtual Level TakeOther();

  // The current entry's message with the placeholders filled in.
  std::string SubsString() const;
  ErrorStatusClass& status() const;

 private:
  std::optional<ErrorEntry> lookUp(int id) const;  // asserts the table exists
  // Makes the entry the thread's current error (PrevErrorId keeps the one before).
  void storeEntry(int id);
  void writeLogLine(std::string_view text);
  void recordHistory(std::string_view text, std::uint16_t id);

  mutable std::recursive_mutex CritSect;
  StatusSource Status = nullptr;
  std::string DefaultCategory;
  std::optional<std::vector<ErrorEntry>> Errors;
  ErrorLogInterface* ErrorLog = nullptr;
  std::deque<HistoryEntry> History;
  ProcedureNames ProcNames;
  std::unique_ptr<StandardErrorLogClass> StdErrorLog;

  std::atomic<bool> silent_{false};
  std::atomic<bool> logErrors_{false};
  std::atomic<int> historyThreshold_{0};
  std::atomic<Level> historyViewLevel_{Level::Fatal};
  std::atomic<bool> historyResetOnView_{false};
  std::atomic<int> msgStyle_{0};
};

}  // namespace errors
