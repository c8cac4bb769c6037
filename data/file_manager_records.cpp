// The record operations of FileManager: insert with auto-numbering, update, delete, sequential reads, fetches.

#include <limits>
#include <string>

#include "data/file_manager.h"
#include "errors/message_ids.h"
#include "runtime/process/assertion.h"
#include "runtime/process/last_error.h"
#include "runtime/values/text.h"

namespace data {
namespace {

// Number of tries within one round of PrimeAutoIncServer before AutoNumberFailed is reported.
constexpr int kAutoNumberAttempts = 3;

// The values of the key components before the numbered one, each followed by "|": the group a number is in.
std::string groupText(const runtime::RecordBuffer& record, const KeyEntry& key) {
  std::string text;
  // AutoInc is the one-based position of the numbered component, so only the components before it
  // are written. For example, a key (Customer, Line) with AutoInc 2 and Customer 42 gives "42|".
  for (int i = 0; i + 1 < key.AutoInc; ++i) {
    const runtime::FieldDef& field = *key.Fields[i].Field;
    switch (field.type) {
      case runtime::FieldType::Long: text += std::to_string(record.getLong(field)); break;
      case runtime::FieldType::Byte: text += std::to_string(record.getByte(field)); break;
      case runtime::FieldType::Decimal: text += record.getDecimal(field).toString(); break;
      case runtime::FieldType::String: {
        const std::string_view value = runtime::clip(record.getString(field));
        // Values are upper-cased on no-case keys, so two records that the key treats as equal
        // produce the same group text.
        text += key.NoCase ? runtime::upper(value) : std::string(value);
        break;
      }
    }
    text += '|';
  }
  return text;
}

}  // namespace

Level FileManager::Insert() { return InsertServer(true); }

Level FileManager::TryInsert() { return InsertServer(false); }

Level FileManager::InsertServer(bool handleError) {
  if (UseFile() != Level::Benign) return Level::Fatal;
  if (ValidateRecord() != Level::Benign) return Level::Notify;
  SetReadAhead(0);
  int code = runtime::ErrorCode::NoError;
  // There are three paths. A file without auto-numbering adds the record directly. A primed file
  // rereads its reserved record and puts the buffer over it. An unprimed file is numbered and
  // added in one step. When that last step succeeds, code stays NoError and the insert succeeds
  // below.
  if (!HasAutoInc) {
    code = Call(TableOp::Insert, [this] { return File->add(*Buffer); });
  } else if (AutoIncDone) {
    // Checks that the reserved record still exists. The lookup writes into a separate buffer, so
    // the caller's values are kept.
    code = RegetPrimed();
    if (code == runtime::ErrorCode::RecordNotAvailable) {
      // Another station deleted the reserved record (with its business, say): the record is reserved again,
      // under the next free number, and then written as for any reservation.
      AutoIncDone = false;
      if ((handleError ? PrimeAutoInc() : TryPrimeAutoInc()) != Level::Benign) return Level::Notify;
      code = RegetPrimed();
    }
    if (code == runtime::ErrorCode::NoError) code = Call(TableOp::Update, [this] { return File->put(*Buffer); });
  } else if (PrimeAutoIncServer(handleError, false) != Level::Benign) {
    // Not primed: the record is numbered and added complete, never as a reservation, which the next start
    // would take for the leftover of a station that died while adding once this station has ended.
    return Level::Notify;
  }
  if (code == runtime::ErrorCode::NoError) {
    // Cleared so that the next insert numbers afresh instead of overwriting the old reservation.
    AutoIncDone = false;
    return Level::Benign;
  }
  if (code == runtime::ErrorCode::DuplicateKey) {
    // The try form only records the error. The handling form also looks for the clashing key so
    // that the message can name it.
    if (!handleError) {
      SetError(errors::msg::AddDuplicatesKey);
      return Level::Notify;
    }
    SetError(errors::msg::AddDuplicatesKey);
    const KeyEntry* duplicated = FirstDuplicatedKey();
    // If no unique key finds a match, the error stays recorded but no message is shown.
    if (duplicated == nullptr) return Level::Notify;
    NameKeyForErrors(*duplicated);
    ThrowMessage(errors::msg::AddDuplicatesKey,
                 duplicated->Description.empty() ? duplicated->Key->name : duplicated->Description);
    return Level::Notify;
  }
  SetError(errors::msg::AddFailed);
  return handleError ? Throw() : Level::Notify;
}

int FileManager::RegetPrimed() {
  // Only the first auto-numbered key is looked up. A file without one reports NoError.
  for (const KeyEntry& key : Keys) {
    if (key.AutoInc == 0) continue;
    runtime::RecordBuffer stored(*Def);
    return File->get(KeyNumber(key), *Buffer, stored);
  }
  return runtime::ErrorCode::NoError;
}

const KeyEntry* FileManager::FirstDuplicatedKey() {
  // The look-ups must not move the driver off the record the caller works on.
  const runtime::storage::StateHandle state = File->saveState();
  const int code = runtime::lastErrorCode();
  const std::string text = runtime::lastErrorText();
  const KeyEntry* found = nullptr;
  runtime::RecordBuffer stored(*Def);
  for (const KeyEntry& key : Keys) {
    // An auto-numbered key is skipped while a record is reserved, because the reservation itself
    // would match the buffer's values on that key.
    if (key.Dups || (AutoIncDone && key.AutoInc != 0)) continue;
    if (File->get(KeyNumber(key), *Buffer, stored) == runtime::ErrorCode::NoError) {
      found = &key;
      break;
    }
  }
  // The driver position and the last error are put back, so the caller's record and error text are
  // as they were before the search.
  File->restoreState(state);
  File->freeState(state);
  runtime::setLastError(code, text);
  return found;
}

void FileManager::NameKeyForErrors(const KeyEntry& key) {
  // The key's description is used if there is one, otherwise its name.
  Errors->SetKey(key.Description.empty() ? std::string(key.Key->name) : key.Description);
}

Level FileManager::Update() { return UpdateServer(1); }

Level FileManager::TryUpdate() { return UpdateServer(0); }

// handleError is 0 for the try form and 1 for the normal form. A value of 2 selects the "shown"
// variant of the changed-elsewhere message.
Level FileManager::UpdateServer(int handleError) {
  if (UseFile() != Level::Benign) return Level::Fatal;
  if (ValidateRecord() != Level::Benign) return Level::User;
  // The position is taken before the put so that, after a RecordChanged conflict, the record can
  // be read again from the same place.
  const std::string kept = Position();
  const int code = Call(TableOp::Update, [this] { return File->put(*Buffer); });
  if (code == runtime::ErrorCode::NoError) return Level::Benign;
  if (code == runtime::ErrorCode::RecordChanged) {
    SetError(handleError == 2 ? errors::msg::ChangedElsewhereShown : errors::msg::ChangedElsewhere);
    // The result of Throw is ignored here: the conflict still ends in a reread and Notify.
    if (handleError != 0) Throw();
    // The buffer now shows the other station's version, which the next put is checked against.
    File->watch();
    TryReget(kept);
    return Level::Notify;
  }
  SetError(errors::msg::UpdateFailed);
  return handleError != 0 ? Throw() : Level::Notify;
}

Level FileManager::DeleteRecord(bool query) {
  if (UseFile() != Level::Benign) return Level::Fatal;
  // Any answer to the confirmation other than Benign cancels the delete before anything is erased.
  if (query && Throw(errors::msg::ConfirmDelete) != Level::Benign) return Level::Cancel;
  if (Call(TableOp::Delete, [this] { return File->erase(); }) != runtime::ErrorCode::NoError) {
    SetError(errors::msg::DeleteFailed);
    return Level::Notify;
  }
  return Level::Benign;
}

Level FileManager::Next() { return NextServer(true, false); }
Level FileManager::TryNext() { return NextServer(false, false); }
Level FileManager::Previous() { return NextServer(true, true); }
Level FileManager::TryPrevious() { return NextServer(false, true); }

Level FileManager::NextServer(bool handleError, bool backwards) {
  if (UseFile() != Level::Benign) return Level::Fatal;
  // The loop repeats only on a held record when SkipHeldRecords is set. Each pass clears AtEOF,
  // and running out of records sets it again.
  for (;;) {
    AtEOF = false;
    // Read-ahead is turned back on with MRPSize when it has been set to 0, for example by an
    // insert.
    if (UseMRP && File->readAhead() == 0) SetReadAhead(MRPSize);
    const int code =
        Call(TableOp::Read, [this, backwards] { return backwards ? File->previous(*Buffer) : File->next(*Buffer); });
    switch (code) {
      case runtime::ErrorCode::NoError: return Level::Benign;
      case runtime::ErrorCode::RecordNotAvailable: AtEOF = true; return Level::Notify;
      case runtime::ErrorCode::RecordHeld:
        if (SkipHeldRecords) continue;
        SetError(errors::msg::LockedRecordNotRead);
        return handleError ? Throw() : Level::Notify;
      // Without error handling, a read failure is Fatal, whereas a held record is only Notify.
      default: SetError(errors::msg::ReadFailed); return handleError ? Throw() : Level::Fatal;
    }
  }
}

Level FileManager::TryFetch(const runtime::KeyDef& key) {
  if (UseFile() != Level::Benign) return Level::Fatal;
  SetKey(key);
  // The buffer's key values are copied because get writes the found record into Buffer.
  const runtime::RecordBuffer values = *Buffer;
  const int code = Call(TableOp::Read, [&] { return File->get(KeyNumber(*CurrentKey), values, *Buffer); });
  return code == runtime::ErrorCode::NoError ? Level::Benign : Level::Notify;
}

Level FileManager::Fetch(const runtime::KeyDef& key) {
  const Level level = TryFetch(key);
  // A failed Fetch leaves a cleared buffer. TryFetch instead leaves Buffer as the driver left it.
  if (level != Level::Benign) Buffer->clear();
  return level;
}

std::string FileManager::Position() {
  if (UseFile() != Level::Benign) return {};
  // Position is taken by the primary key's number. It is empty when the file cannot be used.
  return File->position(PrimaryKey);
}

Level FileManager::TryReget(const std::string& position) {
  if (UseFile() != Level::Benign) return Level::Fatal;
  const int code = Call(TableOp::Read, [&] { return File->getAt(PrimaryKey, position, *Buffer); });
  return code == runtime::ErrorCode::NoError ? Level::Benign : Level::Notify;
}

Level FileManager::PrimeRecord(bool suppressClear) {
  if (UseFile() != Level::Benign) return Level::Fatal;
  if (AliasedFile != nullptr) return PrimeAliased(suppressClear);
  // After clearing, the field values from PrimeFields are set. Auto-numbers are then reserved
  // under fresh numbers.
  if (!suppressClear) Buffer->clear();
  PrimeFields();
  if (HasAutoInc) {
    AutoIncDone = false;
    return PrimeAutoInc();
  }
  return Level::Benign;
}

Level FileManager::PrimeAliased(bool suppressClear) {
  CheckAlias();
  FileManager& aliased = *AliasedFile;
  aliased.Open();
  // The aliased file's record is saved before priming and restored afterwards, so only this file
  // takes the primed values.
  SnapshotHandle aliasedState = aliased.SaveFile();
  if (suppressClear) {
    SnapshotHandle mine = SaveBuffer();
    // With suppressClear, this file's current values are copied into the alias first, so that
    // priming starts from them.
    aliased.RestoreBuffer(mine, true, *this);
  }
  const Level level = aliased.PrimeRecord(suppressClear);
  if (level == Level::Benign) {
    SnapshotHandle primed = aliased.SaveFile();
    RestoreFile(primed, true, aliased);
  }
  aliased.RestoreFile(aliasedState, true);
  aliased.Close();
  return level;
}

Level FileManager::PrimeAutoInc() { return PrimeAutoIncServer(true); }

Level FileManager::TryPrimeAutoInc() { return PrimeAutoIncServer(false); }

Level FileManager::PrimeAutoIncServer(bool handleError, bool reserve) {
  if (UseFile() != Level::Benign) return Level::Fatal;
  // A file that is already primed keeps its reservation and numbers nothing.
  if (!HasAutoInc || AutoIncDone) return Level::Benign;
  // A station that died while adding left its reserved record; it goes before a new one is reserved.
  RemoveLeftovers(OwnRelation(), handleError);
  SetReadAhead(0);
  int failures = 0;
  for (;;) {
    for (const KeyEntry& key : Keys) {
      if (key.AutoInc == 0) continue;
      // Every auto-numbered key is numbered afresh on each try, so a number lost to another
      // station is recomputed.
      if (const Level level = NumberKey(key, handleError); level != Level::Benign) return level;
    }
    const int code =
        Call(TableOp::Insert, [this, reserve] { return reserve ? File->reserve(*Buffer) : File->add(*Buffer); });
    if (code == runtime::ErrorCode::NoError) {
      AutoIncDone = true;
      return Level::Benign;
    }
    // Another station took the number meanwhile: numbers are computed afresh.
    if (++failures < kAutoNumberAttempts) continue;
    if (code == runtime::ErrorCode::DuplicateKey) {
      if (const KeyEntry* duplicated = FirstDuplicatedKey()) NameKeyForErrors(*duplicated);
    }
    SetError(errors::msg::AutoNumberFailed);
    // In the handling form, a Benign answer from Throw resets the counter and starts another round
    // of tries. Any other answer ends with Notify.
    if (!handleError || Throw() != Level::Benign) return Level::Notify;
    failures = 0;
  }
}

Level FileManager::NumberKey(const KeyEntry& key, bool handleError) {
  NameKeyForErrors(key);
  // The numbered component must be a LONG field; any other type fails the assertion below.
  const KeyComponentEntry& numbered = key.Fields[key.AutoInc - 1];
  runtime::frameworkAssert(numbered.Field->type == runtime::FieldType::Long, runtime::Module::FILEMGR,
                           "An auto-numbered component must be a LONG field");
  const int keyNumber = KeyNumber(key);
  runtime::RecordBuffer neighbour(*Def);
  int code = runtime::ErrorCode::NoError;
  const bool single = key.Fields.size() == 1;
  if (single) {
    code = File->set(keyNumber);
  } else {
    runtime::RecordBuffer values = *Buffer;
    // The highest number of the group is the last record at or before the highest value in either direction.
    values.setLong(*numbered.Field, std::numeric_limits<std::int32_t>::max());
    code = File->set(keyNumber, values);
  }
  if (code == runtime::ErrorCode::NoError) {
    // Ascending keys step back and descending keys step forward, either way reaching the group's
    // highest number.
    code = numbered.Ascend ? File->previous(neighbour) : File->next(neighbour);
  }
  std::int32_t value = 1;
  if (code == runtime::ErrorCode::NoError) {
    // The number continues only if the neighbour lies in the same group. For example, if group
    // "42|" ends at 7, the result is 8. If the neighbour is in "41|", or no record is found, the
    // number is 1.
    if (single || groupText(*Buffer, key) == groupText(neighbour, key)) {
      value = neighbour.getLong(*numbered.Field) + 1;
    }
  } else if (code != runtime::ErrorCode::RecordNotAvailable) {
    SetError(errors::msg::ReadFailed);
    return handleError ? Throw() : Level::Notify;
  }
  Buffer->setLong(*numbered.Field, value);
  return Level::Benign;
}

Level FileManager::CancelAutoInc(CascadeDelete* relation) {
  // Only a primed reservation is given back. In every other case nothing happens and Benign is
  // returned.
  if (UseFile() != Level::Benign || !HasAutoInc || !AutoIncDone) return Level::Benign;
  if (const int code = RegetPrimed(); code != runtime::ErrorCode::NoError) {
    // A reserved record another station deleted meanwhile is nothing to give back.
    if (code == runtime::ErrorCode::RecordNotAvailable) {
      AutoIncDone = false;
      return Level::Benign;
    }
    SetError(errors::msg::DeleteFailed);
    return Level::Notify;
  }
  // With a relation, the delete goes through it. Otherwise the record is deleted without asking.
  // The reservation is forgotten only if the delete succeeds.
  const Level level = relation != nullptr ? relation->Delete(false) : DeleteRecord(false);
  if (level == Level::Benign) AutoIncDone = false;
  return level;
}

}  // namespace data
