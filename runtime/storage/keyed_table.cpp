/*
 * Implements the part of an SQL-backed keyed table that is the same for every store, leaving the
 * store-specific work to a driver's virtual methods. Each public operation runs its checks (open,
 * key number, record size) in turn, stops at the first failure, calls the driver and returns
 * report(status). A sequence is a Cursor set by set or setAt. read serves records from a batch
 * that the driver's fetch puts into reusable slots through aheadSlot, and refetches when the batch
 * is spent, when the direction changes or when this connection has written since. Whenever the
 * cursor, key-only mode, batch size or a restored state changes, the batch is dropped.
 */
#include "runtime/storage/keyed_table.h"

#include <algorithm>
#include <charconv>

#include "runtime/values/text.h"

namespace runtime::storage {
namespace {

// Converts the table's label to UTF-8 for the error texts below.
std::string label(const TableDef& def) { return toUtf8(def.label); }

// Sums the sizes of the key's fields. This is the number of bytes a position for that key carries
// after its nine-byte head.
std::size_t keyValuesSize(const KeyDef& key) {
  std::size_t size = 0;
  for (const KeyComponent& component : key.components()) size += component.field->size;
  return size;
}

constexpr std::size_t kPositionHead = 9;  // the key's byte and the row id

}  // namespace

KeyedTable::KeyedTable(const TableDef& def) : def_(def) {}

Status KeyedTable::usable() const {
  return open_ ? Status{} : Status::failure(ErrorCode::FileNotOpen, "La tabla " + label(def_) + " no está abierta.");
}

Status KeyedTable::writableTable() const {
  if (Status s = usable(); !s.ok()) return s;
  // Both must allow writing: the mode the table was opened in and the driver's own connection.
  if (readOnly_ || !storeWritable()) {
    return Status::failure(ErrorCode::AccessDenied, "La tabla " + label(def_) + " está abierta sólo para lectura.");
  }
  return {};
}

Status KeyedTable::ownRecord(const RecordBuffer& record) const {
  // The buffer's table definition and its actual bytes must both match this table's record size.
  if (record.table().recordSize == def_.recordSize && record.bytes().size() == def_.recordSize) return {};
  return Status::failure(ErrorCode::ValueDoesNotFit,
                         "El registro no tiene el largo de un registro de " + label(def_) + ".");
}

Status KeyedTable::validKey(int key, bool tableOrder) const {
  // Key 0 is the table's own row-id order and is allowed only where tableOrder is true; other keys
  // are numbered from 1. With three keys, get accepts only 1 to 3, while set, setAt and position
  // also accept 0.
  if ((key == 0 && tableOrder) || (key >= 1 && static_cast<std::size_t>(key) <= def_.keys.size())) return {};
  return Status::failure(ErrorCode::NotSupported,
                         "La tabla " + label(def_) + " no tiene la clave número " + std::to_string(key) + ".");
}

Status KeyedTable::rewritable(const RecordBuffer& record) const {
  Status status = writableTable();
  if (status.ok()) status = ownRecord(record);
  // current_ is checked before keyOnly on the next step, so that step never dereferences an empty
  // optional.
  if (status.ok() && !current_) {
    status = Status::failure(ErrorCode::RecordNotAvailable,
                             "No hay un registro actual de " + label(def_) + " para reescribir.");
  }
  // A row read only in its key lacks the stored values of the other fields, so a rewrite needs the
  // record read whole.
  if (status.ok() && current_->keyOnly) {
    status = Status::failure(ErrorCode::RecordNotAvailable, "El registro actual de " + label(def_) +
                                                                " se leyó sólo en su clave: hay que leerlo completo.");
  }
  return status;
}

Status KeyedTable::erasable() const {
  Status status = writableTable();
  if (status.ok() && !current_) {
    status =
        Status::failure(ErrorCode::RecordNotAvailable, "No hay un registro actual de " + label(def_) + " para borrar.");
  }
  return status;
}

namespace {

// Hands the journal's entries of a change to write, stopping at the first failure.
template <class Write>
Status journalChange(const ChangeJournal& journal, const RecordChange& change, const Write& write) {
  std::vector<RecordBuffer> entries;
  journal.entriesOf(change, entries);
  for (const RecordBuffer& entry : entries) {
    // The entry's table is compared by address, not by contents.
    if (&entry.table() != &journal.entryTable()) {
      return Status::failure(ErrorCode::NotSupported, "El diario de cambios dio una entrada que no es de su tabla.");
    }
    if (Status s = write(entry.table(), entry); !s.ok()) return s;
  }
  return {};
}

}  // namespace

Status KeyedTable::journalAdded(const ChangeJournal* journal, bool reserved, const RecordBuffer& record) {
  if (journal == nullptr || reserved) return {};
  return journalChange(*journal, {def_, ChangeKind::Added, {}, {}, record.bytes(), record.memo()},
                       [this](const TableDef& table, const RecordBuffer& entry) { return writeEntry(table, entry); });
}

Status KeyedTable::journalRewritten(const ChangeJournal* journal, bool wasReserved, const RecordBuffer& record) {
  if (journal == nullptr) return {};
  // This starts as an addition with no before image; only a record that was filled before gets the
  // Rewritten kind, and its before image comes from current_. The caller must have checked
  // rewritable, so that current_ is set.
  RecordChange change{def_, ChangeKind::Added, {}, {}, record.bytes(), record.memo()};
  if (!wasReserved) {
    change.kind = ChangeKind::Rewritten;
    change.before = current_->bytes;
    change.beforeMemo = current_->memo;
  }
  return journalChange(*journal, change,
                       [this](const TableDef& table, const RecordBuffer& entry) { return writeEntry(table, entry); });
}

Status KeyedTable::journalErased(const ChangeJournal* journal, bool wasReserved, const std::optional<Row>& stored) {
  // With no stored row there is nothing to journal.
  if (journal == nullptr || wasReserved || !stored) return {};
  return journalChange(*journal, {def_, ChangeKind::Erased, stored->bytes, stored->memo, {}, {}},
                       [this](const TableDef& table, const RecordBuffer& entry) { return writeEntry(table, entry); });
}

Status KeyedTable::changedByOther(bool deleted) const {
  return Status::failure(ErrorCode::RecordChanged, std::string(deleted ? "Otra estación borró" : "Otra estación cambió") +
                                                       " el registro de " + label(def_) + " después de que se leyó.");
}

Status KeyedTable::explainDuplicate(Status status) const {
  if (status.code == ErrorCode::DuplicateKey) {
    status.text = "Agregar este registro a " + label(def_) + " crea una clave duplicada. " + status.text;
  }
  return status;
}

Status KeyedTable::explainRebuildDuplicate(Status status, int key) const {
  if (status.code == ErrorCode::DuplicateKey) {
    // Keys are numbered from 1, so the caller must pass a valid key of at least 1.
    status.text = "No se puede reconstruir la clave " + toUtf8(def_.keys[static_cast<std::size_t>(key - 1)].name) +
                  ": hay registros con el mismo valor. " + status.text;
  }
  return status;
}

Reading KeyedTable::reading(int key) const {
  // Screening comes before key-only reading. Key-only reading applies only to key orders, because
  // order 0 has no key fields.
  if (screening()) return Reading::Screened;
  return keyOnly_ && key > 0 ? Reading::KeyOnly : Reading::Whole;
}

int KeyedTable::open(std::uint8_t mode) {
  // The high nibble of the mode is the sharing and the low nibble is the access. A sharing of 0 is
  // accepted as shared along with DenyNone.
  const std::uint8_t sharing = mode & 0xF0;
  if (sharing != 0 && sharing != OpenMode::DenyNone) {
    return report(Status::failure(ErrorCode::NotSupported,
                                  "Este almacenamiento sólo abre tablas compartidas (modo 40h o 42h), no exclusivas."));
  }
  // Releasing first means a reopen drops the old cursor, the read-ahead batch, the current record
  // and saved states. If the table is not open, release does nothing.
  release();
  const bool writable = (mode & 0x0F) != OpenMode::ReadOnly;
  Status status = connect(writable);
  if (status.ok()) status = checkSchema();
  // On failure open_ stays false, so every later operation fails with FileNotOpen.
  if (!status.ok()) return report(status);
  open_ = true;
  readOnly_ = !writable;
  opened();
  return report({});
}

void KeyedTable::release() {
  if (!open_) return;
  dropReadAhead();
  cursor_ = {};
  current_.reset();
  // Saved states refer to this opening only, so they are discarded along with it.
  states_.clear();
  open_ = false;
  released();
}

int KeyedTable::close() {
  release();
  return report({});
}

Status KeyedTable::storedProblems(std::vector<SchemaProblem>& problems) {
  StoredTable stored;
  Status status = readStored(stored);
  // If the stored schema cannot be read, the problems are cleared rather than left stale.
  problems = status.ok() ? schemaProblems(def_, stored) : std::vector<SchemaProblem>{};
  return status;
}

// A table that lacks a column, or holds another kind of value in it, would be read wrong: nothing is read from
// a table whose columns are not the dictionary's.
Status KeyedTable::checkSchema() {
  std::vector<SchemaProblem> problems;
  // A failed read is passed on, and a schema with no problems opens. Otherwise the first problem's
  // code decides the status, and the text covers all of them.
  if (Status s = storedProblems(problems); !s.ok() || problems.empty()) return s;
  return Status::failure(problems.front().code(), openFailureText(problems));
}

int KeyedTable::verify(std::vector<SchemaProblem>& problems) {
  // verify connects read-only and never sets open_, so it works on a closed table.
  Status status = connect(false);
  if (status.ok()) status = storedProblems(problems);
  return report(status);
}

void KeyedTable::makeCurrent(const Row& row, RecordBuffer* record) {
  if (current_) {
    *current_ = row;  // keeps the current record's buffers
  } else {
    current_ = row;
  }
  if (record != nullptr) {
    // Callers have already checked the record with ownRecord, so it is as large as the record
    // size.
    std::copy(row.bytes.begin(), row.bytes.end(), record->bytes().begin());
    record->setMemo(row.memo);
  }
}

int KeyedTable::get(int key, const RecordBuffer& values, RecordBuffer& record) {
  Status status = usable();
  if (status.ok()) status = validKey(key, false);
  if (status.ok()) status = ownRecord(values);
  if (status.ok()) status = ownRecord(record);
  if (!status.ok()) return report(status);
  std::optional<Row> row;
  // Every trip to the store is counted. recordsReadAhead compares this count to tell whether the
  // batch is still the latest read.
  ++storeReads_;
  if (status = lookUp(key, values.bytes(), row); !status.ok()) return report(status);
  // A key value that matches nothing leaves the current record unchanged.
  if (!row) {
    return report(Status::failure(ErrorCode::RecordNotAvailable,
                                  "No hay un registro de " + label(def_) + " con ese valor de clave."));
  }
  makeCurrent(*row, &record);
  return report({});
}

Status KeyedTable::decodePosition(int key, const Position& position, std::int64_t& rowid,
                                  std::vector<char>* values) const {
  // For example, a key of two fields of 4 and 10 bytes needs 9 + 14 = 23 bytes, and order 0 needs
  // exactly 9. Byte 0 must also equal the key number asked for.
  std::size_t expected = kPositionHead;
  if (key > 0) expected += keyValuesSize(def_.keys[static_cast<std::size_t>(key - 1)]);
  if (position.size() != expected || static_cast<unsigned char>(position[0]) != key) {
    return Status::failure(ErrorCode::NotSupported, "La posición no es de esta clave de " + label(def_) + ".");
  }
  std::uint64_t u = 0;
  // Rebuilds the row id from eight bytes, least significant first.
  for (int i = 0; i < 8; ++i)
    u |= std::uint64_t{static_cast<unsigned char>(position[static_cast<std::size_t>(1 + i)])} << (8 * i);
  rowid = static_cast<std::int64_t>(u);
  if (values != nullptr && key > 0) {
    // The values come back as a zero-filled record holding only the key fields at their offsets.
    // The sequence can therefore resume from them even if the row id is gone.
    values->assign(def_.recordSize, '\0');
    std::size_t at = kPositionHead;
    for (const KeyComponent& component : def_.keys[static_cast<std::size_t>(key - 1)].components()) {
      std::copy_n(position.data() + at, component.field->size, values->data() + component.field->offset);
      at += component.field->size;
    }
  }
  return {};
}

Position KeyedTable::tablePosition(std::int64_t rowid) {
  Position position(1, '\0');
  const auto u = static_cast<std::uint64_t>(rowid);
  // For example, row id 258 (0x0102) gives bytes 02 01 followed by six zeros, after the key byte.
  for (int i = 0; i < 8; ++i) position += static_cast<char>(u >> (8 * i));
  return position;
}

Position KeyedTable::position(int key) const {
  // With no current record or an invalid key, the result is an empty position.
  if (!current_ || !validKey(key, true).ok()) return {};
  Position position = tablePosition(current_->rowid);
  // The order number overwrites byte 0, which tablePosition leaves at 0.
  position[0] = static_cast<char>(key);
  if (key > 0) {
    for (const KeyComponent& component : def_.keys[static_cast<std::size_t>(key - 1)].components()) {
      position.append(current_->bytes.data() + component.field->offset, component.field->size);
    }
  }
  return position;
}

int KeyedTable::leftovers(std::vector<Position>& positions) {
  positions.clear();
  Status status = usable();
  // A read-only table reports success with no leftovers, because it could not remove them anyway.
  if (!status.ok() || readOnly_ || !storeWritable()) return report(status);
  std::vector<std::int64_t> rowids;
  status = leftoverRowIds(
      [this](std::int64_t rowid, const std::vector<char>& bytes, const std::string& memo, bool& same) {
        std::optional<Row> stored;
        Status s = selectByRowId(rowid, stored);
        // A row counts as unchanged only if the lookup succeeded and both its bytes and its memo
        // are exactly as reserved.
        same = s.ok() && stored && stored->bytes == bytes && stored->memo == memo;
        return s;
      },
      rowids);
  if (status.ok()) {
    // Leftovers are given as positions in order 0, made from the row id alone.
    for (std::int64_t rowid : rowids) positions.push_back(tablePosition(rowid));
  }
  return report(status);
}

int KeyedTable::getAt(int key, const Position& position, RecordBuffer& record) {
  Status status = usable();
  if (status.ok()) status = validKey(key, true);
  if (status.ok()) status = ownRecord(record);
  std::int64_t rowid = 0;
  // The key must match the position's first byte, but the record is found by row id alone; the key
  // values are not read here.
  if (status.ok()) status = decodePosition(key, position, rowid, nullptr);
  std::optional<Row> row;
  if (status.ok()) status = selectByRowId(rowid, row);
  // A row id that is no longer stored means the record was deleted since the position was taken.
  if (status.ok() && !row) {
    status = Status::failure(ErrorCode::RecordNotAvailable, "El registro de " + label(def_) + " ya no existe.");
  }
  if (status.ok()) makeCurrent(*row, &record);
  return report(status);
}

int KeyedTable::placeSequence(Cursor cursor) {
  cursor_ = std::move(cursor);
  // The old batch was fetched from the previous cursor, so it cannot serve the new one. The
  // current record is kept.
  dropReadAhead();
  return report({});
}

int KeyedTable::set(int key) {
  Status status = usable();
  if (status.ok()) status = validKey(key, true);
  if (!status.ok()) return report(status);
  // The sequence starts at the start of the order, with no values and no row id.
  return placeSequence(Cursor{key, true, {}, std::nullopt, true});
}

int KeyedTable::set(int key, const RecordBuffer& values) {
  Status status = usable();
  if (status.ok()) status = validKey(key, false);
  if (status.ok()) status = ownRecord(values);
  if (!status.ok()) return report(status);
  // The cursor is inclusive, so the first read returns records equal to the values.
  return placeSequence(Cursor{key, false, values.bytes(), std::nullopt, true});
}

int KeyedTable::set(int key, const RecordBuffer& values, int components) {
  Status status = usable();
  if (status.ok()) status = validKey(key, false);
  if (status.ok()) status = ownRecord(values);
  const int count = status.ok() ? static_cast<int>(def_.keys[static_cast<std::size_t>(key - 1)].componentCount) : 0;
  if (status.ok() && (components < 0 || components > count)) {
    status = Status::failure(ErrorCode::NotSupported, "La clave número " + std::to_string(key) + " de " + label(def_) +
                                                          " no tiene " + std::to_string(components) + " componentes.");
  }
  if (!status.ok()) return report(status);
  // Zero components means the start of the order. Giving all of a key's components is stored as 0,
  // meaning all: for a key of three fields, 3 becomes 0 while 2 stays 2.
  if (components == 0) return set(key);
  return placeSequence(Cursor{key, false, values.bytes(), std::nullopt, true, components == count ? 0 : components});
}

int KeyedTable::setAt(int key, const Position& position) {
  Status status = usable();
  if (status.ok()) status = validKey(key, true);
  std::int64_t rowid = 0;
  std::vector<char> values;
  if (status.ok()) status = decodePosition(key, position, rowid, &values);
  if (!status.ok()) return report(status);
  // The cursor is inclusive at the saved values and row id, so the first read can return the
  // positioned record itself if it still exists.
  return placeSequence(Cursor{key, false, std::move(values), rowid, true});
}

void KeyedTable::dropReadAhead() {
  // The slots in ahead_ are kept; only the counters are reset, so their buffers are reused.
  aheadCount_ = 0;
  aheadNext_ = 0;
  aheadEnd_ = false;
}

KeyedTable::Row& KeyedTable::aheadSlot() {
  // A new slot is added only when every existing slot is already in use.
  if (ahead_.size() == aheadCount_) ahead_.emplace_back();
  return ahead_[aheadCount_++];
}

int KeyedTable::read(Direction direction, RecordBuffer& record) {
  Status status = usable();
  if (status.ok()) status = ownRecord(record);
  if (!status.ok()) return report(status);
  // The batch is still usable when unread rows remain, or a screened fetch already hit the end, in
  // the same direction with no write since. For example, after a forward batch of 10 with 3 read,
  // next takes the fourth without a trip to the store, while previous refetches.
  const bool fresh = (aheadNext_ < aheadCount_ || aheadEnd_) && aheadDirection_ == direction &&
                     aheadGeneration_ == writeGeneration();
  if (!fresh) {
    dropReadAhead();
    ++storeReads_;
    aheadDirection_ = direction;
    aheadGeneration_ = writeGeneration();
    aheadRead_ = storeReads_;
    // At least one record is fetched even when the read-ahead setting is 0.
    status = fetch(direction, std::max(readAhead_, 1));
    if (!status.ok()) {
      dropReadAhead();
      return report(status);
    }
  }
  // A fetch that returned nothing means there are no more records. When aheadEnd_ is set, later
  // reads in that direction end here without going back to the store.
  if (aheadNext_ >= aheadCount_) {
    return report(Status::failure(ErrorCode::RecordNotAvailable, "No hay más registros en " + label(def_) + "."));
  }
  const Row& row = ahead_[aheadNext_++];
  makeCurrent(row, &record);
  // The cursor moves just past the row returned: it becomes exclusive at that row's values and row
  // id, with all components counting, so the next fetch continues after it.
  cursor_.atStart = false;
  cursor_.values = row.bytes;
  cursor_.rowid = row.rowid;
  cursor_.inclusive = false;
  cursor_.components = 0;
  return report({});
}

void KeyedTable::recordsReadAhead(std::vector<std::span<const char>>& records) const {
  records.clear();
  // Records are listed only if the batch came from the latest store read and at least one row has
  // been taken. The list starts at the current record (aheadNext_ - 1), and key-only rows are
  // skipped.
  if (aheadRead_ != storeReads_ || aheadNext_ == 0) return;
  for (std::size_t i = aheadNext_ - 1; i < aheadCount_; ++i) {
    if (!ahead_[i].keyOnly) records.emplace_back(ahead_[i].bytes);
  }
}

Status KeyedTable::lookUpMany(int, int, const std::vector<std::vector<char>>&, std::vector<std::optional<Row>>&) {
  // Stores that look up several records at once override this; otherwise lookUpEach fails.
  return Status::failure(ErrorCode::NotSupported, "Esta base de datos no busca varios registros a la vez.");
}

int KeyedTable::lookUpEach(int key, int components, const std::vector<std::vector<char>>& values,
                           std::vector<std::optional<RecordBuffer>>& found) {
  Status status = usable();
  if (status.ok()) status = validKey(key, false);
  const int count = status.ok() ? static_cast<int>(def_.keys[static_cast<std::size_t>(key - 1)].componentCount) : 0;
  // Unlike set, at least one component is required here.
  if (status.ok() && (components < 1 || components > count)) {
    status = Status::failure(ErrorCode::NotSupported, "La clave número " + std::to_string(key) + " de " + label(def_) +
                                                          " no tiene " + std::to_string(components) + " componentes.");
  }
  for (std::size_t i = 0; status.ok() && i < values.size(); ++i) {
    // Each set of values must be a whole record, so the key fields sit at their offsets.
    if (values[i].size() != def_.recordSize) {
      status = Status::failure(ErrorCode::NotSupported, "Los valores buscados no son un registro de " + label(def_) + ".");
    }
  }
  std::vector<std::optional<Row>> rows;
  if (status.ok()) {
    ++storeReads_;
    status = lookUpMany(key, components, values, rows);
  }
  if (!status.ok()) return report(status);
  // found always matches values in size; entries with no row, or beyond the rows returned, stay
  // empty.
  found.assign(values.size(), std::nullopt);
  for (std::size_t i = 0; i < rows.size() && i < values.size(); ++i) {
    if (!rows[i]) continue;
    RecordBuffer& record = found[i].emplace(def_);
    std::copy(rows[i]->bytes.begin(), rows[i]->bytes.end(), record.bytes().begin());
    record.setMemo(rows[i]->memo);
  }
  return report({});
}

int KeyedTable::next(RecordBuffer& record) { return read(Direction::Forward, record); }

int KeyedTable::previous(RecordBuffer& record) { return read(Direction::Backward, record); }

int KeyedTable::flush() {
  if (Status status = usable(); !status.ok()) return report(status);
  dropReadAhead();
  return report({});
}

int KeyedTable::command(std::string_view text) {
  constexpr std::string_view kRecover = "RECOVER=";
  // Commands are compared in upper case, so "Recover=30" and "recover=30" both set a lock wait of
  // 30 seconds.
  const std::string command = upper(text);
  if (command.starts_with(kRecover)) {
    const std::string_view number = std::string_view(command).substr(kRecover.size());
    int seconds = -1;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), seconds);
    // The whole rest of the text must be a number of zero or more. "Recover=3s" and "Recover=-1"
    // are therefore unsupported.
    if (ec == std::errc() && end == number.data() + number.size() && seconds >= 0) {
      setLockWait(seconds);
      return report({});
    }
  }
  // Quick scanning asks for sequential reads that take no record locks: reads of these stores never lock
  // records (readers and the writer are kept apart by the store), so both settings read the same way.
  if (command == "QUICKSCAN=ON" || command == "QUICKSCAN=OFF") return report({});
  return report(Status::failure(ErrorCode::NotSupported, "Orden del controlador no admitida: \"" + toUtf8(text) +
                                                             "\" (se admiten Recover=segundos y QuickScan=on|off)."));
}

// Only checks that the table is open.
int KeyedTable::watch() { return report(usable()); }

StateHandle KeyedTable::saveState() {
  StateHandle handle = lastState_ + 1;
  // Handles count up from 1 and go back to 1 if the count would pass the largest handle.
  if (handle <= 0) handle = 1;
  lastState_ = handle;
  // Copies the cursor, the current record and the read-ahead setting; the batch itself is not
  // kept.
  states_[handle] = State{cursor_, current_, readAhead_};
  return handle;
}

int KeyedTable::restoreState(StateHandle handle) {
  const auto found = states_.find(handle);
  if (found == states_.end()) {
    return report(
        Status::failure(ErrorCode::NotSupported, "No hay un estado guardado de " + label(def_) + " con ese número."));
  }
  cursor_ = found->second.cursor;
  current_ = found->second.current;
  readAhead_ = found->second.readAhead;
  // The next read fetches again from the restored cursor. The saved state stays until freeState is
  // called.
  dropReadAhead();
  return report({});
}

// Freeing an unknown handle does nothing.
void KeyedTable::freeState(StateHandle handle) { states_.erase(handle); }

void KeyedTable::setKeyOnly(bool keyOnly) {
  keyOnly_ = keyOnly;
  // Rows fetched in the other mode cannot be served after the switch.
  dropReadAhead();
}

void KeyedTable::setReadAhead(int records) {
  // A negative count becomes 0, and read still fetches one record at a time.
  readAhead_ = std::max(records, 0);
  dropReadAhead();
}

}  // namespace runtime::storage
