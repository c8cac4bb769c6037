/*
 * Implements the SQLite table behind KeyedTable. Each write runs inside a WriteScope on the shared
 * connection, updates reservations and the journal in the same scope, and on success notes the
 * write and makes the written row current. Reads use statements cached by a numeric id, so each
 * fixed query and each seek shape is prepared once. fetch fills the base class's read-ahead from
 * OrderSql keyset seeks that read whole rows, key columns only, or rows passed through the screen
 * function.
 */
#include "runtime/storage/sqlite/sqlite_table.h"

#include <algorithm>
#include <cstring>

#include "runtime/storage/sqlite/row_codec.h"
#include "runtime/storage/sqlite/schema.h"
#include "runtime/storage/sqlite/schema_reader.h"
#include "runtime/values/text.h"

namespace runtime::storage::sqlite {
namespace {

// Statement ids: the fixed statements below, and the seeks of an order (see seekId).
enum : std::uint32_t { kInsert = 1, kUpdate, kDelete, kSelectByRowId, kCount };

// Seek ids are (key + 1) * kSeekIds or'ed with low bits, so they never meet the fixed ids 1 to 5:
// reading in bits 8-9, backward 0x80, from start 0x40, prefix 0x20, level from bit 2, row id bound
// lowest. Key 0, backward from the start at level 0, gives 0x4C0 plus the reading and bound bits.
constexpr std::uint32_t kSeekIds = 0x400;

std::uint32_t seekId(int key, Direction direction, bool fromStart, int level, RowIdBound bound, bool prefix,
                     Reading reading) {
  return (static_cast<std::uint32_t>(key + 1) * kSeekIds) | (static_cast<std::uint32_t>(reading) << 8) |
         (direction == Direction::Backward ? 0x80u : 0u) | (fromStart ? 0x40u : 0u) | (prefix ? 0x20u : 0u) |
         (static_cast<std::uint32_t>(level) << 2) | static_cast<std::uint32_t>(bound);
}

// Meaningful only for ids of kSeekIds and above, which is why setScreen checks that first.
Reading readingOf(std::uint32_t seekId) { return static_cast<Reading>((seekId >> 8) & 0x3u); }

std::string label(const TableDef& def) { return toUtf8(def.label); }

}  // namespace

SqliteTable::SqliteTable(std::shared_ptr<Connection> connection, const TableDef& def)
    : KeyedTable(def),
      connection_(std::move(connection)),
      reservations_(connection_, def),
      screen_(def),
      cleared_(RecordBuffer(def).bytes()) {
  // Slot 0 is the order with no key index; slot k + 1 belongs to def.keys[k], matching the 1-based
  // key numbers bindKeyValues takes.
  for (auto& orders : orders_) orders.resize(def.keys.size() + 1);
}

// Quietly: a table may be destroyed after its thread's error status (as at process exit).
SqliteTable::~SqliteTable() { release(); }

void SqliteTable::released() {
  statements_.clear();
  entryStatements_.clear();
  connection_->tableClosed();
}

Status SqliteTable::readStored(StoredTable& stored) { return readStoredTable(*connection_, def_, stored); }

// Table, missing columns and indexes are made in one write scope. Of the schema problems, only
// missing columns are acted on here. The first failure skips the remaining steps and goes to
// scope.finish.
int SqliteTable::create() {
  Status status = connection_->open(true);
  if (!status.ok()) return report(status);
  WriteScope scope(*connection_);
  if (!scope.started().ok()) return report(scope.started());
  status = connection_->execute(createTableSql(def_, true));
  StoredTable stored;
  if (status.ok()) status = readStored(stored);
  for (const SchemaProblem& problem : status.ok() ? schemaProblems(def_, stored) : std::vector<SchemaProblem>{}) {
    if (status.ok() && problem.kind == SchemaProblem::Kind::MissingColumn) {
      status = connection_->execute(addColumnSql(def_, problem.name));
    }
  }
  for (std::size_t k = 0; status.ok() && k < def_.keys.size(); ++k) {
    status = connection_->execute(createIndexSql(def_, static_cast<int>(k + 1), true));
  }
  status = scope.finish(status);
  if (status.ok()) connection_->noteWrite();
  return report(status);
}

// Every key index is dropped and recreated in one scope; explainRebuildDuplicate sees each index's
// status with its key number.
int SqliteTable::buildKeys() {
  Status status = connection_->open(true);
  if (!status.ok()) return report(status);
  statements_.clear();  // they may name the indexes about to be dropped
  WriteScope scope(*connection_);
  if (!scope.started().ok()) return report(scope.started());
  for (std::size_t k = 0; status.ok() && k < def_.keys.size(); ++k) {
    status = connection_->execute("DROP INDEX IF EXISTS " + quoted(def_.keys[k].name));
    if (status.ok()) status = connection_->execute(createIndexSql(def_, static_cast<int>(k + 1)));
    status = explainRebuildDuplicate(status, static_cast<int>(k + 1));
  }
  status = scope.finish(status);
  if (status.ok()) connection_->noteWrite();
  return report(status);
}

// The SQL is built only on a cache miss, and a failed prepare caches nothing, so the next call
// tries again. SQLite's no such index error becomes RebuildKeys.
Status SqliteTable::prepared(std::uint32_t id, const std::function<std::string()>& sql, sqlite3_stmt*& out) {
  auto found = statements_.find(id);
  if (found == statements_.end()) {
    StatementPtr statement;
    Status status = connection_->prepare(sql(), statement);
    if (!status.ok()) {
      if (sqlite3_errcode(connection_->handle()) == SQLITE_ERROR &&
          std::strstr(sqlite3_errmsg(connection_->handle()), "no such index") != nullptr) {
        status.code = ErrorCode::RebuildKeys;
      }
      return status;
    }
    found = statements_.emplace(id, std::move(statement)).first;
  }
  out = found->second.get();
  return {};
}

// A screened order names the screen's columns at the time it is built, so setScreen empties these
// slots when those columns change.
const OrderSql& SqliteTable::order(int key, Reading reading) {
  auto& slot = orders_[static_cast<std::size_t>(reading)][static_cast<std::size_t>(key)];
  if (!slot) {
    slot.emplace(def_, key, reading,
                 reading == Reading::Screened ? screen_.screen().fields : std::vector<const FieldDef*>{});
  }
  return *slot;
}

Status SqliteTable::readRow(sqlite3_stmt* statement, Row& row) const {
  row.rowid = sqlite3_column_int64(statement, 0);
  row.bytes.resize(def_.recordSize);
  row.keyOnly = false;
  return readRecord(statement, 1, def_, row.bytes, row.memo);
}

// Fields outside the order's key columns keep their cleared values and the memo is empty; keyOnly
// marks that the rest was not read.
Status SqliteTable::readKey(sqlite3_stmt* statement, const OrderSql& order, Row& row) const {
  row.rowid = sqlite3_column_int64(statement, 0);
  row.bytes = cleared_;
  row.memo.clear();
  row.keyOnly = true;
  int column = 1;
  for (const KeyComponent& component : order.keyColumns()) {
    if (Status s = readField(statement, column++, *component.field, row.bytes); !s.ok()) return s;
  }
  return {};
}

// Steps once without resetting, since callers hold a Reset; SQLITE_DONE yields an empty row, not
// an error.
Status SqliteTable::stepToRow(sqlite3_stmt* statement, std::optional<Row>& row) const {
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE) {
    row.reset();
    return {};
  }
  if (rc != SQLITE_ROW) return connection_->failure(rc, "Error al leer " + label(def_));
  row.emplace();
  return readRow(statement, *row);
}

Status SqliteTable::selectByRowId(std::int64_t rowid, std::optional<Row>& row) {
  countStoreRead();
  sqlite3_stmt* statement = nullptr;
  if (Status s = prepared(
          kSelectByRowId, [this] { return selectByRowIdSql(def_); }, statement);
      !s.ok())
    return s;
  Reset reset(statement);
  sqlite3_bind_int64(statement, 1, rowid);
  return stepToRow(statement, row);
}

int SqliteTable::add(const RecordBuffer& record) { return addRecord(record, false); }

int SqliteTable::reserve(const RecordBuffer& record) { return addRecord(record, true); }

// Shared by add and reserve: a reserved record is also noted in reservations_ under its new rowid,
// and the journal is told which it was.
int SqliteTable::addRecord(const RecordBuffer& record, bool reserved) {
  Status status = writableTable();
  if (status.ok()) status = ownRecord(record);
  if (!status.ok()) return report(status);
  sqlite3_stmt* statement = nullptr;
  if (status = prepared(
          kInsert, [this] { return insertSql(def_); }, statement);
      !status.ok())
    return report(status);
  const auto journal = journalOf(def_);
  WriteScope scope(*connection_, journal != nullptr);
  if (!scope.started().ok()) return report(scope.started());
  {
    // Scoped to the inner block so the insert is reset before the reservation and journal writes
    // use the connection.
    Reset reset(statement);
    status = bindRecord(statement, 1, def_, record.bytes(), record.memo());
    if (status.ok()) {
      const int rc = sqlite3_step(statement);
      if (rc != SQLITE_DONE) {
        status = explainDuplicate(connection_->failure(rc, "No se pudo agregar el registro a " + label(def_)));
      }
    }
  }
  const std::int64_t rowid = sqlite3_last_insert_rowid(connection_->handle());
  if (status.ok() && reserved) status = reservations_.note(rowid, record.bytes(), record.memo());
  if (status.ok()) status = journalAdded(journal.get(), reserved, record);
  status = scope.finish(status);
  if (!status.ok()) return report(status);
  connection_->noteWrite();
  // The written record becomes current, so a following put or erase acts on it without rereading.
  makeCurrent(Row{rowid, {}, record.bytes(), record.memo()}, nullptr);
  return report({});
}

// Compares the stored bytes and memo with what this table last read or wrote; changedByOther is
// told whether the row is gone or changed.
Status SqliteTable::verifyUnchanged() {
  std::optional<Row> stored;
  if (Status s = selectByRowId(current()->rowid, stored); !s.ok()) return s;
  if (!stored || stored->bytes != current()->bytes || stored->memo != current()->memo) return changedByOther(!stored);
  return {};
}

int SqliteTable::put(const RecordBuffer& record) {
  Status status = rewritable(record);
  if (!status.ok()) return report(status);
  sqlite3_stmt* statement = nullptr;
  if (status = prepared(
          kUpdate, [this] { return updateSql(def_); }, statement);
      !status.ok())
    return report(status);
  const auto journal = journalOf(def_);
  WriteScope scope(*connection_, journal != nullptr);
  if (!scope.started().ok()) return report(scope.started());
  // Checked after the write scope starts, so the check and the update share one transaction.
  status = verifyUnchanged();
  if (status.ok()) {
    Reset reset(statement);
    status = bindRecord(statement, 1, def_, record.bytes(), record.memo());
    if (status.ok()) sqlite3_bind_int64(statement, recordColumns(def_) + 1, current()->rowid);
    if (status.ok()) {
      const int rc = sqlite3_step(statement);
      if (rc != SQLITE_DONE) status = connection_->failure(rc, "No se pudo reescribir el registro de " + label(def_));
    }
  }
  // A record rewritten is no longer a blank reservation, whoever reserved it.
  bool wasReserved = false;
  if (status.ok()) status = reservations_.release(current()->rowid, &wasReserved);
  if (status.ok()) status = journalRewritten(journal.get(), wasReserved, record);
  status = scope.finish(status);
  if (!status.ok()) return report(status);
  connection_->noteWrite();
  makeCurrent(Row{current()->rowid, {}, record.bytes(), record.memo()}, nullptr);
  return report({});
}

int SqliteTable::erase() {
  Status status = erasable();
  if (!status.ok()) return report(status);
  sqlite3_stmt* statement = nullptr;
  if (status = prepared(
          kDelete, [this] { return "DELETE FROM " + quoted(def_.diskName) + " WHERE rowid = ?1"; }, statement);
      !status.ok()) {
    return report(status);
  }
  const auto journal = journalOf(def_);
  WriteScope scope(*connection_, journal != nullptr);
  if (!scope.started().ok()) return report(scope.started());
  // The journal tells of the record as it is stored: the one read may be key values only.
  std::optional<Row> stored;
  if (journal) status = selectByRowId(current()->rowid, stored);
  if (status.ok()) {
    Reset reset(statement);
    sqlite3_bind_int64(statement, 1, current()->rowid);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
      status = connection_->failure(rc, "No se pudo borrar el registro de " + label(def_));
    } else if (sqlite3_changes(connection_->handle()) == 0) {
      status = Status::failure(ErrorCode::RecordNotAvailable, "El registro de " + label(def_) + " ya no existe.");
    }
  }
  bool wasReserved = false;
  if (status.ok()) status = reservations_.release(current()->rowid, &wasReserved);
  if (status.ok()) status = journalErased(journal.get(), wasReserved, stored);
  status = scope.finish(status);
  if (!status.ok()) return report(status);
  connection_->noteWrite();
  forgetCurrent();
  return report({});
}

// Journal inserts are cached apart from statements_, by entry table name, since their SQL comes
// from another definition; they run on this table's connection.
Status SqliteTable::writeEntry(const TableDef& entryTable, const RecordBuffer& entry) {
  auto found = entryStatements_.find(entryTable.name);
  if (found == entryStatements_.end()) {
    StatementPtr statement;
    if (Status s = connection_->prepare(insertSql(entryTable), statement); !s.ok()) return s;
    found = entryStatements_.emplace(entryTable.name, std::move(statement)).first;
  }
  sqlite3_stmt* statement = found->second.get();
  Reset reset(statement);
  if (Status s = bindRecord(statement, 1, entryTable, entry.bytes(), entry.memo()); !s.ok()) return s;
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE) return {};
  return connection_->failure(rc, "No se pudo anotar en " + label(entryTable) + " el cambio de " + label(def_));
}

// Binds the first values components of key (1-based) to parameters 1 to values.
Status SqliteTable::bindKeyValues(sqlite3_stmt* statement, int key, int values, std::span<const char> bytes) {
  const auto components = def_.keys[static_cast<std::size_t>(key - 1)].components();
  for (int i = 0; i < values; ++i) {
    if (Status s = bindField(statement, i + 1, *components[static_cast<std::size_t>(i)].field, bytes); !s.ok()) {
      return s;
    }
  }
  return {};
}

// An exact match: all n components bound, no rowid bound, limit 1, giving the first row in key
// order with those values, or none.
Status SqliteTable::lookUp(int key, const std::vector<char>& values, std::optional<Row>& row) {
  const OrderSql& sql = order(key);
  const int n = sql.components();
  sqlite3_stmt* statement = nullptr;
  if (Status s = prepared(
          seekId(key, Direction::Forward, false, n, RowIdBound::None, false, Reading::Whole),
          [&] { return sql.fromLevel(Direction::Forward, n, RowIdBound::None); }, statement);
      !s.ok()) {
    return s;
  }
  Reset reset(statement);
  if (Status s = bindKeyValues(statement, key, n, values); !s.ok()) return s;
  sqlite3_bind_int64(statement, sql.limitParameter(), 1);
  return stepToRow(statement, row);
}

Status SqliteTable::leftoverRowIds(const StillAsReserved& stillAsReserved, std::vector<std::int64_t>& rowids) {
  return reservations_.leftovers(stillAsReserved, rowids);
}

// Queues up to count rows; once the screen takes a record as the last, the loop stops right after
// queuing it.
Status SqliteTable::runSeek(sqlite3_stmt* statement, const OrderSql& order, int count) {
  Reset reset(statement);
  int rc = SQLITE_ROW;
  for (int i = 0; i < count && (rc = sqlite3_step(statement)) == SQLITE_ROW; ++i) {
    Row& row = aheadSlot();
    if (Status s = order.reading() == Reading::KeyOnly ? readKey(statement, order, row) : readRow(statement, row);
        !s.ok()) {
      return s;
    }
    if (screen_.ended()) break;
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return connection_->failure(rc, "Error al leer " + label(def_));
  return {};
}

// ScreenCall::start clears the last-record mark before each fetch; noteEnd reports a screened read
// that ran out, with fewer rows ahead than asked and no record taken as last.
Status SqliteTable::fetch(Direction direction, int count) {
  const Cursor& at = cursor();
  const int key = at.key;
  const Reading reading = this->reading(key);
  const OrderSql& sql = order(key, reading);
  const int n = sql.components();
  screen_.start();
  sqlite3_stmt* statement = nullptr;
  const auto bindScreenOf = [&] {
    if (reading == Reading::Screened && bindScreen(statement, sql.screenParameter(), screen_) != SQLITE_OK) {
      return Status::failure(ErrorCode::DriverFailure, "No se pudo pasar el filtro de lectura de " + label(def_));
    }
    return Status{};
  };
  const auto noteEnd = [&] {
    noteScreenedEnd(reading == Reading::Screened && aheadCount() < static_cast<std::size_t>(count) && !screen_.ended());
  };
  if (at.atStart) {
    Status status = prepared(
        seekId(key, direction, true, 0, RowIdBound::None, false, reading), [&] { return sql.fromStart(direction); },
        statement);
    if (status.ok()) status = bindScreenOf();
    if (!status.ok()) return status;
    sqlite3_bind_int64(statement, sql.limitParameter(), count);
    status = runSeek(statement, sql, count);
    noteEnd();
    return status;
  }
  // A sequence set on leading components starts with every record that has them, then goes on as usual.
  const int first = at.components > 0 ? at.components : n;
  // Levels run from the cursor's depth down to 0, each seek asking only for the rows still wanted:
  // with count 10 and 4 rows from the first level, the next asks for 6.
  for (int level = first; level >= 0 && aheadCount() < static_cast<std::size_t>(count) && !screen_.ended(); --level) {
    const RowIdBound levelBound = level == n ? at.bound() : RowIdBound::None;
    const bool prefix = at.components > 0 && level == at.components;
    Status status = prepared(
        seekId(key, direction, false, level, levelBound, prefix, reading),
        [&] { return prefix ? sql.withPrefix(direction, level) : sql.fromLevel(direction, level, levelBound); },
        statement);
    if (status.ok()) status = bindScreenOf();
    if (!status.ok()) return status;
    if (key > 0) {
      // A prefix seek binds its level's values; other levels bind one more, capped at n. With 3
      // components and a full cursor, levels 3, 2, 1 and 0 bind 3, 3, 2 and 1 values.
      status = bindKeyValues(statement, key, prefix ? level : std::min(level + 1, n), at.values);
      if (!status.ok()) {
        // No Reset is in scope yet (runSeek owns it), so partial bindings are cleared here.
        sqlite3_clear_bindings(statement);
        return status;
      }
    }
    if (at.rowid) sqlite3_bind_int64(statement, sql.rowIdParameter(), *at.rowid);
    const int wanted = count - static_cast<int>(aheadCount());
    sqlite3_bind_int64(statement, sql.limitParameter(), wanted);
    if (status = runSeek(statement, sql, wanted); !status.ok()) return status;
  }
  noteEnd();
  return {};
}

int SqliteTable::records(std::int64_t& count) {
  Status status = usable();
  sqlite3_stmt* statement = nullptr;
  if (status.ok()) {
    status = prepared(
        kCount, [this] { return "SELECT count(*) FROM " + quoted(def_.diskName); }, statement);
  }
  if (!status.ok()) return report(status);
  Reset reset(statement);
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_ROW)
    return report(connection_->failure(rc, "No se pudieron contar los registros de " + label(def_)));
  count = sqlite3_column_int64(statement, 0);
  return report({});
}

// Queued rows were chosen under the former screen, so the read-ahead always goes; statements
// survive when the columns match, since the screen itself is bound on every fetch.
void SqliteTable::setScreen(RecordScreen screen) {
  const bool sameColumns = screen.fields == screen_.screen().fields;
  screen_.set(std::move(screen));
  dropReadAhead();
  if (sameColumns) return;
  // The screened queries name the screen's columns: those prepared for the former columns go.
  for (auto& slot : orders_[static_cast<std::size_t>(Reading::Screened)]) slot.reset();
  // Fixed ids lie below kSeekIds and stay; screened seeks of every key go.
  std::erase_if(statements_, [](const auto& entry) {
    return entry.first >= kSeekIds && readingOf(entry.first) == Reading::Screened;
  });
}

}  // namespace runtime::storage::sqlite
