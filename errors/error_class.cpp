/*
 * Implements the error manager. Its table is filled from the built-in block and from AddErrors and
 * AddError, and it is searched from the end, so the entry added last for an identifier is the one
 * in force. Throw captures the runtime's last error into the calling thread's status. storeEntry
 * copies the found entry into that status's ErrorBuffer, and TakeError dispatches on its level to
 * the Take methods. Those build the text with SubsString and pass it to Msg, which logs it,
 * records history and then shows a box, the history window or nothing. Init with a status source
 * must come first, since every status access goes through it.
 */
#include "errors/error_class.h"

#include "errors/default_errors.h"
#include "errors/error_block.h"
#include "errors/placeholders.h"
#include "runtime/process/assertion.h"
#include "runtime/process/halt.h"
#include "runtime/process/last_error.h"

namespace errors {
namespace {

using runtime::Module;
using runtime::programmingError;

// A message is filled in from at most this many of its characters.
constexpr std::size_t kMessageTextSize = 2000;

[[noreturn]] void tableMissing() { programmingError(Module::ERRORMGR, "ErrorClass not correctly initialized"); }
[[noreturn]] void identifierNotFound() { programmingError(Module::ERRORMGR, "Identifier not found."); }

// The entry in force for id: the one added last.
template <class Entries>
auto findEntryIn(Entries& entries, int id) -> decltype(&entries.front()) {
  // Scanning from the back lets an entry added later for the same identifier hide the built-in one
  // until RemoveError deletes it. The returned pointer points into the container, so callers use
  // it before releasing CritSect.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->Id == id) return &*it;
  }
  return nullptr;
}

}  // namespace

ErrorClass::~ErrorClass() { Kill(); }

void ErrorClass::Init(StatusSource source) {
  Status = source;
  Init();
}

void ErrorClass::Init() {
  // Checked before locking, since every placeholder setter and each Take method reaches the status
  // through this source.
  if (Status == nullptr) programmingError(Module::ERRORMGR, "ErrorClass not correctly initialized with Status");
  std::lock_guard lock(CritSect);
  // A second Init before Kill does nothing, so settings such as the history threshold survive it.
  if (StdErrorLog) return;
  StdErrorLog = std::make_unique<StandardErrorLogClass>();
  DefaultCategory = "APP";
  // The table is dropped here so that SetErrorLog below finds none and loads the built-in block
  // afresh.
  Errors.reset();
  ProcNames.clear();
  History.clear();
  historyThreshold_ = 0;
  historyViewLevel_ = Level::Fatal;
  historyResetOnView_ = false;
  SetErrorLog(StdErrorLog.get());
}

void ErrorClass::Kill() {
  std::lock_guard lock(CritSect);
  Errors.reset();
  History.clear();
  ProcNames.clear();
  // The pointer is cleared only when it is the default log about to be destroyed; a caller's log
  // is not owned and stays set.
  if (ErrorLog == StdErrorLog.get()) ErrorLog = nullptr;
  StdErrorLog.reset();
}

void ErrorClass::SetErrorLog(ErrorLogInterface* log) {
  std::lock_guard lock(CritSect);
  ErrorLog = log;
  // CritSect is recursive, so AddErrors can take it again. Because Kill drops the table, a
  // SetErrorLog after Kill reloads the built-in entries.
  if (!Errors) {
    Errors.emplace();
    AddErrors(DEFAULTERRORS);
  }
}

void ErrorClass::AddErrors(std::span<const char> block) {
  const std::optional<std::vector<ErrorEntry>> entries = readErrorBlock(block);
  // The block is parsed before locking, and a malformed block stops here, so none of its entries
  // is ever half-added.
  if (!entries) programmingError(Module::ERRORMGR, "Unable to add new error message to queue.");
  {
    std::lock_guard lock(CritSect);
    if (Errors) {
      Errors->insert(Errors->end(), entries->begin(), entries->end());
      return;
    }
  }
  // Reached only when there is no table, that is before Init or after Kill.
  programmingError(Module::ERRORMGR, "ErrorClass incorrectly initialized.");
}

void ErrorClass::AddError(int id, std::string_view message, std::string_view title, Level level,
                          std::string_view category) {
  // Identifiers are kept in 16 bits, as in a block, so -1 or 65536 is refused rather than wrapped.
  if (id < 0 || id > 0xFFFF) programmingError(Module::ERRORMGR, "Unable to add new error message to queue.");
  {
    std::lock_guard lock(CritSect);
    if (Errors) {
      Errors->push_back(
          {static_cast<std::uint16_t>(id), std::string(message), std::string(title), level, std::string(category)});
      return;
    }
  }
  programmingError(Module::ERRORMGR, "ErrorClass incorrectly initialized.");
}

void ErrorClass::RemoveError(int id) {
  bool tableExists = false;
  {
    std::lock_guard lock(CritSect);
    if (Errors) {
      tableExists = true;
      if (const ErrorEntry* entry = findEntryIn(*Errors, id)) {
        // Turns the pointer back into an index for erase while the lock is still held.
        Errors->erase(Errors->begin() + (entry - Errors->data()));
        return;
      }
    }
  }
  // A missing table and a missing identifier get separate reports.
  if (!tableExists) tableMissing();
  programmingError(Module::ERRORMGR, "Unable to delete error id :" + std::to_string(id));
}

std::optional<ErrorEntry> ErrorClass::lookUp(int id) const {
  {
    std::lock_guard lock(CritSect);
    if (Errors) {
      const ErrorEntry* entry = findEntryIn(*Errors, id);
      // Returns a copy, so the caller may keep it after the lock is released and the table
      // changes.
      return entry ? std::optional<ErrorEntry>(*entry) : std::nullopt;
    }
  }
  tableMissing();
}

ErrorEntry ErrorClass::GetErrorEntry(int id) const {
  std::optional<ErrorEntry> entry = lookUp(id);
  if (!entry) identifierNotFound();
  return std::move(*entry);
}

void ErrorClass::SetCategory(int id, std::string_view category) {
  bool tableExists = false;
  {
    std::lock_guard lock(CritSect);
    // Handled before the table check, so the default category can be set with no table. AddError
    // refuses negative identifiers, so -1 never names an entry.
    if (id == kDefaultCategoryId) {
      DefaultCategory = category;
      return;
    }
    if (Errors) {
      tableExists = true;
      if (ErrorEntry* entry = findEntryIn(*Errors, id)) {
        entry->Category = category;
        return;
      }
    }
  }
  if (!tableExists) tableMissing();
  identifierNotFound();
}

std::string ErrorClass::GetCategory(int id) const {
  std::lock_guard lock(CritSect);
  if (id != kDefaultCategoryId && Errors) {
    const ErrorEntry* entry = findEntryIn(*Errors, id);
    // An entry with an empty category falls back to the default. Built-in entries, whose
    // categories readErrorBlock leaves empty, therefore report "APP" after Init.
    if (entry && !entry->Category.empty()) return entry->Category;
  }
  return DefaultCategory;
}

std::string ErrorClass::GetDefaultCategory() const { return GetCategory(kDefaultCategoryId); }

void ErrorClass::SetDefaultCategory(std::string_view category) { SetCategory(kDefaultCategoryId, category); }

ErrorStatusClass& ErrorClass::status() const {
  if (Status == nullptr) programmingError(Module::ERRORMGR, "ErrorClass not correctly initialized with Status");
  return Status();
}

void ErrorClass::SetErrors() {
  ErrorStatusClass& s = status();
  // Throw calls this before TakeError, so the captured codes and texts belong to the failure being
  // raised.
  s.SaveErrorCode = runtime::lastErrorCode();
  s.SaveError = statusText(runtime::lastErrorText());
  s.SaveFileErrorCode = statusText(runtime::lastDriverErrorCode());
  s.SaveFileError = statusText(runtime::lastDriverErrorText());
}

void ErrorClass::SetFile(std::string_view name) { status().FileName = statusText(name); }
void ErrorClass::SetKey(std::string_view name) { status().KeyName = statusText(name); }
void ErrorClass::SetField(std::string_view name) { status().FieldName = statusText(name); }
void ErrorClass::SetMessageText(std::string_view text) { status().MessageText = statusText(text); }

int ErrorClass::GetErrorBufferId() const { return status().ErrorBuffer.Id; }
std::string ErrorClass::GetErrorBufferTitle() const { return status().ErrorBuffer.Title; }
Level ErrorClass::GetErrorBufferFatality() const { return status().ErrorBuffer.Fatality; }
ErrorStatusClass ErrorClass::GetAllStatusVariables() const { return status(); }

Level ErrorClass::Throw(int id) {
  SetErrors();
  return TakeError(id);
}

Level ErrorClass::ThrowMessage(int id, std::string_view text) {
  SetMessageText(text);
  return Throw(id);
}

void ErrorClass::storeEntry(int id) {
  std::optional<ErrorEntry> entry = lookUp(id);
  if (!entry) identifierNotFound();
  ErrorStatusClass& s = status();
  // Keeps the identifier shown before, which SubsString uses for %Previous.
  s.PrevErrorId = s.ErrorBuffer.Id;
  s.ErrorBuffer = std::move(*entry);
}

Level ErrorClass::TakeError(int id) {
  storeEntry(id);
  // User and Cancel entries both ask yes or no; Program and Fatal both end in TakeFatal.
  switch (status().ErrorBuffer.Fatality) {
    case Level::Benign: return TakeBenign();
    case Level::User:
    case Level::Cancel: return TakeUser();
    case Level::Program: return TakeProgram();
    case Level::Fatal: return TakeFatal();
    case Level::Notify: TakeNotify(); return Level::Notify;
  }
  // Reached for a level value outside the listed ones, such as a block byte that matches no Level;
  // it follows TakeProgram to TakeFatal.
  return TakeOther();
}

Level ErrorClass::TakeBenign() { return Level::Benign; }

Level ErrorClass::TakeUser() {
  const int answer = Msg(SubsString(), status().ErrorBuffer.Title, Icon::Exclamation, Button::Yes | Button::No,
                         Button::Yes, GetMsgStyle());
  // Yes gives Benign and any other button gives Cancel.
  return answer == Button::Yes ? Level::Benign : Level::Cancel;
}

Level ErrorClass::TakeNotify() {
  Msg(SubsString(), status().ErrorBuffer.Title, Icon::Information, Button::Ok, Button::Ok, GetMsgStyle());
  return Level::Notify;
}

Level ErrorClass::TakeFatal() {
  // The title is captured before the box and handed to runtime::halt afterwards; TakeProgram and
  // TakeOther both come here.
  const std::string title = status().ErrorBuffer.Title;
  Msg(SubsString() + "  Press OK to end this application", title, Icon::Information, Button::Ok, Button::Ok,
      GetMsgStyle());
  runtime::halt(title);
}

Level ErrorClass::TakeProgram() { return TakeFatal(); }
Level ErrorClass::TakeOther() { return TakeProgram(); }

std::string ErrorClass::SubsString() const {
  const ErrorStatusClass& s = status();
  // Only the first 2000 characters take part in substitution; a built-in message, at most 255
  // bytes, is never cut.
  const std::string_view message = std::string_view(s.ErrorBuffer.Message).substr(0, kMessageTextSize);
  const std::string procedure = GetProcedureName();
  const std::string category = s.ErrorBuffer.Category.empty() ? GetDefaultCategory() : s.ErrorBuffer.Category;
  std::string previous;
  // The earlier entry is looked up only when the text uses %Previous; if PrevErrorId no longer
  // names an entry, the value stays empty.
  if (containsPlaceholder(message, "%Previous")) {
    if (std::optional<ErrorEntry> entry = lookUp(s.PrevErrorId)) previous = std::move(entry->Message);
  }
  return substitutePlaceholders(message, s, {procedure, category, previous});
}

int ErrorClass::Message(int id, int buttons, int defaultButton) {
  // Silent also skips storeEntry, so the thread's current error and PrevErrorId are left
  // unchanged.
  if (GetSilent()) return defaultButton;
  storeEntry(id);
  const ErrorEntry& entry = status().ErrorBuffer;
  return MessageBox(entry.Fatality, SubsString(), entry.Title, Icon::Exclamation, buttons, defaultButton,
                    GetMsgStyle());
}

int ErrorClass::Msg(std::string_view text, std::string_view caption, Icon icon, int buttons, int defaultButton,
                    int style) {
  int result = defaultButton;
  if (GetLogErrors()) writeLogLine(text);
  // With history on, the text is logged and recorded even when Silent. Instead of a box, the
  // history window is shown only when the current level equals the history view level, which is
  // Fatal after Init. Otherwise nothing is shown and the default button is returned.
  const bool keepsHistory = GetHistoryThreshold() != 0;
  const ErrorEntry& current = status().ErrorBuffer;
  if (keepsHistory) recordHistory(text, current.Id);
  if (GetSilent()) return result;
  if (!keepsHistory) return MessageBox(current.Fatality, text, caption, icon, buttons, defaultButton, style);
  if (current.Fatality == GetHistoryViewLevel()) {
    result = HistoryMsg(caption, icon, buttons, defaultButton);
    if (GetHistoryResetOnView()) ResetHistory();
  }
  return result;
}

int ErrorClass::MessageBox([[maybe_unused]] Level level, std::string_view text, std::string_view caption, Icon icon,
                           int buttons, int defaultButton, int style) {
  // The level is not used here; caption, text, icon, buttons and style go to the runtime's message
  // box service.
  return runtime::messageBoxService().showMessage(
      {std::string(caption), std::string(text), icon, buttons, defaultButton, style});
}

}  // namespace errors
