// The record work of update forms: priming the record, inserting, changing, deleting, saving without closing,
// and the questions before unsaved changes are lost. Every write goes through the primary relation manager.

#include "errors/error_class.h"
#include "errors/message_ids.h"
#include "runtime/process/assertion.h"
#include "ui/window_manager.h"

namespace ui {

using runtime::Module;
namespace Event = runtime::Event;

namespace {
// The buttons offered by the retry questions below; each of them defaults to Cancel.
constexpr int kYesNoCancel = Button::Yes | Button::No | Button::Cancel;
}  // namespace

// Every record step of a form goes through this check, so a form whose procedure never called
// SetPrimary stops here as a WINDOWMGR programming error.
FormRelation& WindowManager::primary() const {
  runtime::frameworkAssert(Primary != nullptr, Module::WINDOWMGR, "El formulario no tiene tabla primaria.");
  return *Primary;
}

// Saved is passed with false here, while primeNextRecord passes true to bring the saved contents
// back into the buffer; the new handle then replaces it.
void WindowManager::takeSaved() {
  FormFile& file = primary().Me();
  file.RestoreBuffer(Saved, false);
  Saved = file.SaveBuffer();
}

void WindowManager::busy(bool on) {
  if (MyWindow) MyWindow->setCursor(on ? runtime::Cursor::Wait : runtime::Cursor::Arrow);
}

// Returns Fatal when the form must not open: PrimeFields refused the new record, or the delete was
// done without showing the form. In either case the response tells the caller the outcome.
Level WindowManager::PrimeUpdate() {
  FormRelation& relation = primary();
  relation.Me().UseFile();
  relation.Save();
  for (UpdateFile& file : Files) {
    file.File->RestoreBuffer(file.Saved, false);
    file.Saved = file.File->SaveBuffer();
  }
  Level result = Level::Benign;
  if (Request == InsertRecord && InsertAction != 0) {
    // PrimeFields may refuse the new record by answering cancelled; the form must not open then.
    Response = RequestCompleted;
    PrimeFields();
    // Until something is saved, an insert form answers cancelled; the answer becomes completed
    // only once a record is written.
    if (Response == RequestCancelled)
      result = Level::Fatal;
    else
      Response = RequestCancelled;
  } else if (Request == DeleteRecord && (DeleteAction == 2 || DeleteAction == 4)) {
    // Delete(true) asks for confirmation under DeleteAction 2, while 4 deletes without asking; a
    // declined or failed delete answers cancelled.
    Response = relation.Delete(DeleteAction == 2) == Level::Benign ? RequestCompleted : RequestCancelled;
    result = Level::Fatal;
  }
  // The baseline is taken on every path, after PrimeFields has filled the record, so priming alone
  // never counts as a change.
  takeSaved();
  return result;
}

// A failed insert keeps the window open on its first field. An InsertAction outside 2, 3 and 4
// leaves the response unset and the window open.
Level WindowManager::TakeInsertAction() {
  if (primary().Me().Insert() != Level::Benign) {
    select(FirstField);
    return Level::Notify;
  }
  if (InsertAction == 2) {
    SetResponse(RequestCompleted);
    return Level::Benign;
  }
  if (InsertAction == 4 &&
      Errors->Message(errors::msg::AddAnother, Button::Yes | Button::No, Button::No) != Button::Yes) {
    SetResponse(RequestCompleted);
    return Level::Benign;
  }
  if (InsertAction == 3 || InsertAction == 4) return primeNextRecord();
  return Level::Benign;
}

// Saved still holds the record as first primed, so restoring it with true blanks the form for the
// next entry.
Level WindowManager::primeNextRecord() {
  FormFile& file = primary().Me();
  // TakeCloseEvent uses this position to answer completed and fetch this record back when the form
  // later closes.
  LastInsertedPosition = file.Position();
  for (UpdateFile& extra : Files) {
    extra.File->RestoreBuffer(extra.Saved, true);
    extra.Saved = extra.File->SaveBuffer();
  }
  file.RestoreBuffer(Saved, true);
  file.UseFile();
  // If no new number can be primed, the form closes instead of offering a record it cannot insert.
  if (file.PrimeAutoInc() != Level::Benign) {
    if (MyWindow) MyWindow->post(Event::CloseWindow);
  } else {
    PrimeFields();
    // The new record is unsaved, so the answer goes back to cancelled; LastInsertedPosition still
    // turns it into completed on close.
    Response = RequestCancelled;
  }
  Saved = file.SaveBuffer();
  redisplay();
  select(FirstField);
  return Level::Notify;
}

// Response is reset to cancelled on every pass, so the callers set completed themselves.
WindowManager::Written WindowManager::writeChanges(bool closeOnNo) {
  for (;;) {
    Response = RequestCancelled;
    busy(true);
    Level level = Level::Benign;
    // An unchanged record is not written, and that counts as success (Nothing).
    const bool changed = !primary().Me().EqualBuffer(Saved);
    if (changed) level = primary().Update(HistoryKey != 0);
    busy(false);
    if (level == Level::Benign) return changed ? Written::Record : Written::Nothing;
    // Only a User-level failure offers the retry question; any other failure level is taken as
    // Cancel without asking.
    const int answer = level == Level::User
                           ? Errors->Message(errors::msg::UpdateFailedRetry, kYesNoCancel, Button::Cancel)
                           : Button::Cancel;
    if (answer == Button::Yes) continue;
    if (answer == Button::No) {
      if (closeOnNo && MyWindow) MyWindow->post(Event::CloseWindow);
    } else {
      // The record may hold another station's values now (errors::msg::ChangedElsewhereShown): the user sees
      // them.
      redisplay();
      select(FirstField);
    }
    return Written::Failed;
  }
}

Level WindowManager::TakeChangeAction() {
  // An insert form passes false, so answering No to the retry question does not close it.
  const Written written = writeChanges(OriginalRequest != InsertRecord);
  if (written == Written::Failed) return Level::Notify;
  const bool navigationPending = VCRRequest && *VCRRequest != 0;
  // For example, with no toolbar and nothing changed, Response stays cancelled, and a change form
  // closing under ChangeAction 2 answers cancelled.
  if (written == Written::Record || (Toolbar && !navigationPending)) Response = RequestCompleted;
  if (OriginalRequest == ChangeRecord) {
    if (ChangeAction == 2 && MyWindow) MyWindow->post(Event::CloseWindow);
    return Level::Benign;
  }
  // A new record saved with the save button, then confirmed: the insert ends here.
  if (OriginalRequest == InsertRecord && Response == RequestCompleted) {
    EnableCancelControls();
    // The save button had turned the form into a change form; it goes back to insert for what
    // follows.
    Request = InsertRecord;
    if (ChangeAction == 2 && InsertAction != 3) {
      if (MyWindow) MyWindow->post(Event::CloseWindow);
    } else {
      return primeNextRecord();
    }
  }
  return Level::Benign;
}

Level WindowManager::TakeDeleteAction() {
  for (;;) {
    Response = RequestCancelled;
    busy(true);
    // True asks the user first (DeleteAction 2); a declined confirmation comes back as
    // Level::Cancel.
    const Level level = primary().Delete(DeleteAction == 2);
    busy(false);
    if (level == Level::Benign) {
      SetResponse(RequestCompleted);
      return Level::Benign;
    }
    // The user declined the confirmation: nothing was deleted, and the caller must not think otherwise.
    if (level == Level::Cancel) {
      SetResponse(RequestCancelled);
      return Level::Benign;
    }
    const int answer = Errors->Message(errors::msg::DeleteFailedRetry, kYesNoCancel, Button::Cancel);
    if (answer == Button::Yes) continue;
    if (answer == Button::No) {
      if (MyWindow) MyWindow->post(Event::CloseWindow);
    } else {
      redisplay();
      select(FirstField);
    }
    return Level::Notify;
  }
}

Level WindowManager::SaveOnInsertAction() {
  // The first save of a new record inserts it. On success the form becomes a change form with a
  // fresh baseline, and cancelling is disabled because the record already exists.
  if (BeforeSaveRequest == InsertRecord) {
    if (primary().Me().Insert() != Level::Benign) {
      Request = InsertRecord;
    } else {
      Request = ChangeRecord;
      select(FirstField);
      takeSaved();
      DisableCancelControls();
    }
    return Level::Notify;
  }
  Request = ChangeRecord;
  // The record was already inserted by an earlier save, so only a differing buffer is written.
  if (!primary().Me().EqualBuffer(Saved)) return SaveOnChangeAction();
  return Level::Notify;
}

Level WindowManager::SaveOnChangeAction() {
  // False: a declined retry never closes a form that is only saving.
  if (writeChanges(false) != Written::Failed) {
    takeSaved();
    DisableCancelControls();
  }
  // Also after a failure: the form goes on as a change form, so that closing it still asks about the changes.
  Request = ChangeRecord;
  return Level::Notify;
}

// Benign lets the window close, while Notify keeps it open on its first field.
Level WindowManager::TakeCloseEvent() {
  if (Response == RequestCompleted || !Primary) return Level::Benign;
  if (CancelAction != 0 && (Request == InsertRecord || Request == ChangeRecord) && !Primary->Me().EqualBuffer(Saved)) {
    if (CancelAction & 1) {
      const int answer =
          (CancelAction & 2) ? Errors->Message(errors::msg::SaveChanges, kYesNoCancel, Button::Cancel) : Button::Yes;
      if (answer == Button::Yes) {
        // Saving goes through the normal accept path of the OK button; the close waits for it.
        if (MyWindow) MyWindow->post(Event::Accepted, OKControl);
        return Level::Notify;
      }
      if (answer == Button::Cancel) {
        select(FirstField);
        return Level::Notify;
      }
    } else if (Errors->Throw(errors::msg::CancelChanges) == Level::Cancel) {
      select(FirstField);
      return Level::Notify;
    }
  }
  // An insert form closing without a record gives back its reserved number; if that fails, the
  // window stays open.
  if (OriginalRequest == InsertRecord && Response == RequestCancelled && Primary->CancelAutoInc() != Level::Benign) {
    select(FirstField);
    return Level::Notify;
  }
  if (!LastInsertedPosition.empty()) {
    Response = RequestCompleted;
    Primary->Me().TryReget(LastInsertedPosition);
  }
  return Level::Benign;
}

}  // namespace ui
