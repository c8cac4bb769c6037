#include "runtime/storage/sqlite/sqlite_table.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "runtime/storage/sqlite/row_codec.h"
#include "runtime/storage/sqlite/schema.h"
#include "runtime/storage/sqlite/schema_reader.h"
#include "runtime/values/text.h"

namespace runtime::storage::sqlite {
namespace {

// Statement ids: the fixed statements below, and the seeks of an order (see seekId).
enum : std::uint32_t { kInsert = 1, kUpdate, kDelete, kSelectByRowId, kCount };

constexpr std::uint32_t kSeekIds = 0x400;

std::uint32_t seekId(int key, Direction direction, bool fromStart, int level, RowIdBound bound, bool prefix,
                     Reading reading) {
  return (static_cast<std::uint32_t>(key + 1) * kSeekIds) | (static_cast<std::uint32_t>(reading) << 8) |
         (direction == Direction::Backward ? 0x80u : 0u) | (fromStart ? 0x40u : 0u) | (prefix ? 0x20u : 0u) |
         (static_cast<std::uint32_t>(level) << 2) | static_cast<std::uint32_t>(bound);
}

Reading readingOf(std::uint32_t seekId) { return static_cast<Reading>((seekId >> 8) & 0x3u); }

std::string label(const TableDef& def) { return toUtf8(def.label); }

Status notOpen(const TableDef& def) {
  return Status::failure(ErrorCode::FileNotOpen, "La tabla " + label(def) + " no está abierta.");
}

std::size_t keyValuesSize(const KeyDef& key) {
  std::size_t size = 0;
  for (const KeyComponent& component : key.components()) size += component.field->size;
  return size;
}

}  // namespace

SqliteTable::SqliteTable(std::shared_ptr<Connection> connection, const TableDef& def)
    : connection_(std::move(connection)),
      def_(def),
      reservations_(connection_, def),
      screen_(def),
      cleared_(RecordBuffer(def).bytes()) {
  for (auto& orders : orders_) orders.resize(def.keys.size() + 1);
}

// Quietly: a table may be destroyed after its thread's error status (as at process exit).
SqliteTable::~SqliteTable() { release(); }

Status SqliteTable::usable() const { return open_ ? Status{} : notOpen(def_); }

Status SqliteTable::writableTable() const {
  if (!open_) return notOpen(def_);
  if (readOnly_ || !connection_->writable()) {
    return Status::failure(ErrorCode::AccessDenied, "La tabla " + label(def_) + " está abierta sólo para lectura.");
  }
  return {};
}

Status SqliteTable::ownRecord(const RecordBuffer& record) const {
  if (record.table().recordSize == def_.recordSize && record.bytes().size() == def_.recordSize) return {};
  return Status::failure(ErrorCode::ValueDoesNotFit,
                         "El registro no tiene el largo de un registro de " + label(def_) + ".");
}

Status SqliteTable::validKey(int key, bool tableOrder) const {
  if ((key == 0 && tableOrder) || (key >= 1 && static_cast<std::size_t>(key) <= def_.keys.size())) return {};
  return Status::failure(ErrorCode::NotSupported,
                         "La tabla " + label(def_) + " no tiene la clave número " + std::to_string(key) + ".");
}

int SqliteTable::open(std::uint8_t mode) {
  const std::uint8_t sharing = mode & 0xF0;
  if (sharing != 0 && sharing != OpenMode::DenyNone) {
    return report(Status::failure(ErrorCode::NotSupported,
                                  "Este almacenamiento sólo abre tablas compartidas (modo 40h o 42h), no exclusivas."));
  }
  release();
  const bool writable = (mode & 0x0F) != OpenMode::ReadOnly;
  Status status = connection_->open(writable);
  if (status.ok()) status = checkSchema();
  if (!status.ok()) return report(status);
  open_ = true;
  readOnly_ = !writable;
  connection_->tableOpened();
  return report({});
}

void SqliteTable::release() {
  if (!open_) return;
  statements_.clear();
  dropReadAhead();
  cursor_ = {};
  current_.reset();
  states_.clear();
  open_ = false;
  connection_->tableClosed();
}

int SqliteTable::close() {
  release();
  return report({});
}

Status SqliteTable::storedProblems(std::vector<SchemaProblem>& problems) {
  StoredTable stored;
  Status status = readStoredTable(*connection_, def_, stored);
  problems = status.ok() ? schemaProblems(def_, stored) : std::vector<SchemaProblem>{};
  return status;
}

// A table that lacks a column would read it as its name: SQLite takes an unknown name in double quotes for a
// text. So nothing is read from a table whose columns are not the dictionary's.
Status SqliteTable::checkSchema() {
  std::vector<SchemaProblem> problems;
  if (Status s = storedProblems(problems); !s.ok() || problems.empty()) return s;
  return Status::failure(problems.front().code(), openFailureText(problems));
}

int SqliteTable::verify(std::vector<SchemaProblem>& problems) {
  Status status = connection_->open(false);
  if (status.ok()) status = storedProblems(problems);
  return report(status);
}

int SqliteTable::create() {
  Status status = connection_->open(true);
  if (!status.ok()) return report(status);
  WriteScope scope(*connection_);
  if (!scope.started().ok()) return report(scope.started());
  status = connection_->execute(createTableSql(def_, true));
  std::vector<SchemaProblem> problems;
  if (status.ok()) status = storedProblems(problems);
  for (const SchemaProblem& problem : problems) {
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

int SqliteTable::buildKeys() {
  Status status = connection_->open(true);
  if (!status.ok()) return report(status);
  statements_.clear();  // they may name the indexes about to be dropped
  WriteScope scope(*connection_);
  if (!scope.started().ok()) return report(scope.started());
  for (std::size_t k = 0; status.ok() && k < def_.keys.size(); ++k) {
    status = connection_->execute("DROP INDEX IF EXISTS " + quoted(def_.keys[k].name));
    if (status.ok()) status = connection_->execute(createIndexSql(def_, static_cast<int>(k + 1)));
    if (status.code == ErrorCode::DuplicateKey) {
      status.text = "No se puede reconstruir la clave " + toUtf8(def_.keys[k].name) +
                    ": hay registros con el mismo valor. " + status.text;
    }
  }
  status = scope.finish(status);
  if (status.ok()) connection_->noteWrite();
  return report(status);
}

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

Status SqliteTable::selectByRowId(std::int64_t rowid, std::optional<Row>& row) {
  ++storeReads_;
  sqlite3_stmt* statement = nullptr;
  if (Status s = prepared(
          kSelectByRowId, [this] { return selectByRowIdSql(def_); }, statement);
      !s.ok())
    return s;
  Reset reset(statement);
  sqlite3_bind_int64(statement, 1, rowid);
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE) {
    row.reset();
    return {};
  }
  if (rc != SQLITE_ROW) return connection_->failure(rc, "Error al leer " + label(def_));
  row.emplace();
  return readRow(statement, *row);
}

void SqliteTable::makeCurrent(const Row& row, RecordBuffer* record) {
  if (current_) {
    *current_ = row;
  } else {
    current_ = row;
  }
  if (record != nullptr) {
    std::copy(row.bytes.begin(), row.bytes.end(), record->bytes().begin());
    record->setMemo(row.memo);
  }
}

int SqliteTable::add(const RecordBuffer& record) { return addRecord(record, false); }

int SqliteTable::reserve(const RecordBuffer& record) { return addRecord(record, true); }

int SqliteTable::addRecord(const RecordBuffer& record, bool reserved) {
  Status status = writableTable();
  if (status.ok()) status = ownRecord(record);
  if (!status.ok()) return report(status);
  sqlite3_stmt* statement = nullptr;
  if (status = prepared(
          kInsert, [this] { return insertSql(def_); }, statement);
      !status.ok())
    return report(status);
  WriteScope scope(*connection_);
  if (!scope.started().ok()) return report(scope.started());
  {
    Reset reset(statement);
    status = bindRecord(statement, 1, def_, record.bytes(), record.memo());
    if (status.ok()) {
      const int rc = sqlite3_step(statement);
      if (rc != SQLITE_DONE) status = connection_->failure(rc, "No se pudo agregar el registro a " + label(def_));
      if (status.code == ErrorCode::DuplicateKey) {
        status.text = "Agregar este registro a " + label(def_) + " crea una clave duplicada. " + status.text;
      }
    }
  }
  const std::int64_t rowid = sqlite3_last_insert_rowid(connection_->handle());
  if (status.ok() && reserved) status = reservations_.note(rowid, record.bytes(), record.memo());
  status = scope.finish(status);
  if (!status.ok()) return report(status);
  connection_->noteWrite();
  makeCurrent(Row{rowid, record.bytes(), record.memo()}, nullptr);
  return report({});
}

Status SqliteTable::verifyUnchanged() {
  std::optional<Row> stored;
  if (Status s = selectByRowId(current_->rowid, stored); !s.ok()) return s;
  if (!stored) {
    return Status::failure(ErrorCode::RecordChanged,
                           "Otra estación borró el registro de " + label(def_) + " después de que se leyó.");
  }
  if (stored->bytes != current_->bytes || stored->memo != current_->memo) {
    return Status::failure(ErrorCode::RecordChanged,
                           "Otra estación cambió el registro de " + label(def_) + " después de que se leyó.");
  }
  return {};
}

int SqliteTable::put(const RecordBuffer& record) {
  Status status = writableTable();
  if (status.ok()) status = ownRecord(record);
  if (status.ok() && !current_) {
    status = Status::failure(ErrorCode::RecordNotAvailable,
                             "No hay un registro actual de " + label(def_) + " para reescribir.");
  }
  if (status.ok() && current_->keyOnly) {
    status = Status::failure(ErrorCode::RecordNotAvailable, "El registro actual de " + label(def_) +
                                                                " se leyó sólo en su clave: hay que leerlo completo.");
  }
  if (!status.ok()) return report(status);
  sqlite3_stmt* statement = nullptr;
  if (status = prepared(
          kUpdate, [this] { return updateSql(def_); }, statement);
      !status.ok())
    return report(status);
  WriteScope scope(*connection_);
  if (!scope.started().ok()) return report(scope.started());
  status = verifyUnchanged();
  if (status.ok()) {
    Reset reset(statement);
    status = bindRecord(statement, 1, def_, record.bytes(), record.memo());
    if (status.ok()) sqlite3_bind_int64(statement, recordColumns(def_) + 1, current_->rowid);
    if (status.ok()) {
      const int rc = sqlite3_step(statement);
      if (rc != SQLITE_DONE) status = connection_->failure(rc, "No se pudo reescribir el registro de " + label(def_));
    }
  }
  // A record rewritten is no longer a blank reservation, whoever reserved it.
  if (status.ok()) status = reservations_.release(current_->rowid);
  status = scope.finish(status);
  if (!status.ok()) return report(status);
  connection_->noteWrite();
  makeCurrent(Row{current_->rowid, record.bytes(), record.memo()}, nullptr);
  return report({});
}

int SqliteTable::erase() {
  Status status = writableTable();
  if (status.ok() && !current_) {
    status =
        Status::failure(ErrorCode::RecordNotAvailable, "No hay un registro actual de " + label(def_) + " para borrar.");
  }
  if (!status.ok()) return report(status);
  sqlite3_stmt* statement = nullptr;
  if (status = prepared(
          kDelete, [this] { return "DELETE FROM " + quoted(def_.diskName) + " WHERE rowid = ?1"; }, statement);
      !status.ok()) {
    return report(status);
  }
  WriteScope scope(*connection_);
  if (!scope.started().ok()) return report(scope.started());
  {
    Reset reset(statement);
    sqlite3_bind_int64(statement, 1, current_->rowid);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
      status = connection_->failure(rc, "No se pudo borrar el registro de " + label(def_));
    } else if (sqlite3_changes(connection_->handle()) == 0) {
      status = Status::failure(ErrorCode::RecordNotAvailable, "El registro de " + label(def_) + " ya no existe.");
    }
  }
  if (status.ok()) status = reservations_.release(current_->rowid);
  status = scope.finish(status);
  if (!status.ok()) return report(status);
  connection_->noteWrite();
  current_.reset();
  return report({});
}

Status SqliteTable::bindKeyValues(sqlite3_stmt* statement, int key, int values, std::span<const char> bytes) {
  const auto components = def_.keys[static_cast<std::size_t>(key - 1)].components();
  for (int i = 0; i < values; ++i) {
    if (Status s = bindField(statement, i + 1, *components[static_cast<std::size_t>(i)].field, bytes); !s.ok()) {
      return s;
    }
  }
  return {};
}

int SqliteTable::get(int key, const RecordBuffer& values, RecordBuffer& record) {
  Status status = usable();
  if (status.ok()) status = validKey(key, false);
  if (status.ok()) status = ownRecord(values);
  if (status.ok()) status = ownRecord(record);
  if (!status.ok()) return report(status);
  const OrderSql& sql = order(key);
  const int n = sql.components();
  sqlite3_stmt* statement = nullptr;
  if (status = prepared(
          seekId(key, Direction::Forward, false, n, RowIdBound::None, false, Reading::Whole),
          [&] { return sql.fromLevel(Direction::Forward, n, RowIdBound::None); }, statement);
      !status.ok()) {
    return report(status);
  }
  Row row;
  ++storeReads_;
  {
    Reset reset(statement);
    status = bindKeyValues(statement, key, n, values.bytes());
    if (!status.ok()) return report(status);
    sqlite3_bind_int64(statement, sql.limitParameter(), 1);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) {
      return report(Status::failure(ErrorCode::RecordNotAvailable,
                                    "No hay un registro de " + label(def_) + " con ese valor de clave."));
    }
    if (rc != SQLITE_ROW) return report(connection_->failure(rc, "Error al leer " + label(def_)));
    status = readRow(statement, row);
  }
  if (status.ok()) makeCurrent(row, &record);
  return report(status);
}

Status SqliteTable::decodePosition(int key, const Position& position, std::int64_t& rowid,
                                   std::vector<char>* values) const {
  std::size_t expected = 9;
  if (key > 0) expected += keyValuesSize(def_.keys[static_cast<std::size_t>(key - 1)]);
  if (position.size() != expected || static_cast<unsigned char>(position[0]) != key) {
    return Status::failure(ErrorCode::NotSupported, "La posición no es de esta clave de " + label(def_) + ".");
  }
  std::uint64_t u = 0;
  for (int i = 0; i < 8; ++i)
    u |= std::uint64_t{static_cast<unsigned char>(position[static_cast<std::size_t>(1 + i)])} << (8 * i);
  rowid = static_cast<std::int64_t>(u);
  if (values != nullptr && key > 0) {
    values->assign(def_.recordSize, '\0');
    std::size_t at = 9;
    for (const KeyComponent& component : def_.keys[static_cast<std::size_t>(key - 1)].components()) {
      std::copy_n(position.data() + at, component.field->size, values->data() + component.field->offset);
      at += component.field->size;
    }
  }
  return {};
}

Position SqliteTable::tablePosition(std::int64_t rowid) {
  Position position(1, '\0');
  const auto u = static_cast<std::uint64_t>(rowid);
  for (int i = 0; i < 8; ++i) position += static_cast<char>(u >> (8 * i));
  return position;
}

Position SqliteTable::position(int key) const {
  if (!current_ || !validKey(key, true).ok()) return {};
  Position position = tablePosition(current_->rowid);
  position[0] = static_cast<char>(key);
  if (key > 0) {
    for (const KeyComponent& component : def_.keys[static_cast<std::size_t>(key - 1)].components()) {
      position.append(current_->bytes.data() + component.field->offset, component.field->size);
    }
  }
  return position;
}

int SqliteTable::leftovers(std::vector<Position>& positions) {
  positions.clear();
  Status status = usable();
  if (!status.ok() || readOnly_ || !connection_->writable()) return report(status);
  std::vector<std::int64_t> rowids;
  status = reservations_.leftovers(
      [this](std::int64_t rowid, const std::vector<char>& bytes, const std::string& memo, bool& same) {
        std::optional<Row> stored;
        Status s = selectByRowId(rowid, stored);
        same = s.ok() && stored && stored->bytes == bytes && stored->memo == memo;
        return s;
      },
      rowids);
  if (status.ok()) {
    for (std::int64_t rowid : rowids) positions.push_back(tablePosition(rowid));
  }
  return report(status);
}

int SqliteTable::getAt(int key, const Position& position, RecordBuffer& record) {
  Status status = usable();
  if (status.ok()) status = validKey(key, true);
  if (status.ok()) status = ownRecord(record);
  std::int64_t rowid = 0;
  if (status.ok()) status = decodePosition(key, position, rowid, nullptr);
  std::optional<Row> row;
  if (status.ok()) status = selectByRowId(rowid, row);
  if (status.ok() && !row) {
    status = Status::failure(ErrorCode::RecordNotAvailable, "El registro de " + label(def_) + " ya no existe.");
  }
  if (status.ok()) makeCurrent(*row, &record);
  return report(status);
}

int SqliteTable::set(int key) {
  Status status = usable();
  if (status.ok()) status = validKey(key, true);
  if (!status.ok()) return report(status);
  cursor_ = Cursor{key, true, {}, std::nullopt, true};
  dropReadAhead();
  return report({});
}

int SqliteTable::set(int key, const RecordBuffer& values) {
  Status status = usable();
  if (status.ok()) status = validKey(key, false);
  if (status.ok()) status = ownRecord(values);
  if (!status.ok()) return report(status);
  cursor_ = Cursor{key, false, values.bytes(), std::nullopt, true};
  dropReadAhead();
  return report({});
}

int SqliteTable::set(int key, const RecordBuffer& values, int components) {
  Status status = usable();
  if (status.ok()) status = validKey(key, false);
  if (status.ok()) status = ownRecord(values);
  const int count = status.ok() ? static_cast<int>(def_.keys[static_cast<std::size_t>(key - 1)].componentCount) : 0;
  if (status.ok() && (components < 0 || components > count)) {
    status = Status::failure(ErrorCode::NotSupported, "La clave número " + std::to_string(key) + " de " + label(def_) +
                                                          " no tiene " + std::to_string(components) + " componentes.");
  }
  if (!status.ok()) return report(status);
  if (components == 0) return set(key);
  cursor_ = Cursor{key, false, values.bytes(), std::nullopt, true, components == count ? 0 : components};
  dropReadAhead();
  return report({});
}

int SqliteTable::setAt(int key, const Position& position) {
  Status status = usable();
  if (status.ok()) status = validKey(key, true);
  std::int64_t rowid = 0;
  std::vector<char> values;
  if (status.ok()) status = decodePosition(key, position, rowid, &values);
  if (!status.ok()) return report(status);
  cursor_ = Cursor{key, false, std::move(values), rowid, true};
  dropReadAhead();
  return report({});
}

void SqliteTable::dropReadAhead() {
  aheadCount_ = 0;
  aheadNext_ = 0;
  aheadEnd_ = false;
}

Status SqliteTable::runSeek(sqlite3_stmt* statement, const OrderSql& order, int count) {
  Reset reset(statement);
  int rc = SQLITE_ROW;
  for (int i = 0; i < count && (rc = sqlite3_step(statement)) == SQLITE_ROW; ++i) {
    if (ahead_.size() == aheadCount_) ahead_.emplace_back();
    Row& row = ahead_[aheadCount_];
    if (Status s = order.reading() == Reading::KeyOnly ? readKey(statement, order, row) : readRow(statement, row);
        !s.ok()) {
      return s;
    }
    ++aheadCount_;
    if (screen_.ended()) break;
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return connection_->failure(rc, "Error al leer " + label(def_));
  return {};
}

Status SqliteTable::fetch(Direction direction, int count) {
  dropReadAhead();
  ++storeReads_;
  aheadDirection_ = direction;
  aheadGeneration_ = connection_->generation();
  const int key = cursor_.key;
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
  if (cursor_.atStart) {
    Status status = prepared(
        seekId(key, direction, true, 0, RowIdBound::None, false, reading), [&] { return sql.fromStart(direction); },
        statement);
    if (status.ok()) status = bindScreenOf();
    if (!status.ok()) return status;
    sqlite3_bind_int64(statement, sql.limitParameter(), count);
    status = runSeek(statement, sql, count);
    noteScreenedEnd(reading, count);
    return status;
  }
  const RowIdBound bound =
      !cursor_.rowid ? RowIdBound::None : (cursor_.inclusive ? RowIdBound::Inclusive : RowIdBound::Exclusive);
  // A sequence set on leading components starts with every record that has them, then goes on as usual.
  const int first = cursor_.components > 0 ? cursor_.components : n;
  for (int level = first; level >= 0 && aheadCount_ < static_cast<std::size_t>(count) && !screen_.ended(); --level) {
    const RowIdBound levelBound = level == n ? bound : RowIdBound::None;
    const bool prefix = cursor_.components > 0 && level == cursor_.components;
    Status status = prepared(
        seekId(key, direction, false, level, levelBound, prefix, reading),
        [&] { return prefix ? sql.withPrefix(direction, level) : sql.fromLevel(direction, level, levelBound); },
        statement);
    if (status.ok()) status = bindScreenOf();
    if (!status.ok()) return status;
    if (key > 0) {
      status = bindKeyValues(statement, key, prefix ? level : std::min(level + 1, n), cursor_.values);
      if (!status.ok()) {
        sqlite3_clear_bindings(statement);
        return status;
      }
    }
    if (cursor_.rowid) sqlite3_bind_int64(statement, sql.rowIdParameter(), *cursor_.rowid);
    sqlite3_bind_int64(statement, sql.limitParameter(), count - static_cast<int>(aheadCount_));
    if (status = runSeek(statement, sql, count - static_cast<int>(aheadCount_)); !status.ok()) return status;
  }
  noteScreenedEnd(reading, count);
  return {};
}

void SqliteTable::noteScreenedEnd(Reading reading, int count) {
  aheadEnd_ = reading == Reading::Screened && aheadCount_ < static_cast<std::size_t>(count) && !screen_.ended();
}

int SqliteTable::read(Direction direction, RecordBuffer& record) {
  Status status = usable();
  if (status.ok()) status = ownRecord(record);
  if (!status.ok()) return report(status);
  const bool fresh = (aheadNext_ < aheadCount_ || aheadEnd_) && aheadDirection_ == direction &&
                     aheadGeneration_ == connection_->generation();
  if (!fresh) {
    status = fetch(direction, std::max(readAhead_, 1));
    if (!status.ok()) {
      dropReadAhead();
      return report(status);
    }
  }
  if (aheadNext_ >= aheadCount_) {
    return report(Status::failure(ErrorCode::RecordNotAvailable, "No hay más registros en " + label(def_) + "."));
  }
  const Row& row = ahead_[aheadNext_++];
  makeCurrent(row, &record);
  cursor_.atStart = false;
  cursor_.values = row.bytes;
  cursor_.rowid = row.rowid;
  cursor_.inclusive = false;
  cursor_.components = 0;
  return report({});
}

int SqliteTable::next(RecordBuffer& record) { return read(Direction::Forward, record); }

int SqliteTable::previous(RecordBuffer& record) { return read(Direction::Backward, record); }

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

int SqliteTable::flush() {
  if (Status status = usable(); !status.ok()) return report(status);
  dropReadAhead();
  return report({});
}

int SqliteTable::command(std::string_view text) {
  constexpr std::string_view kRecover = "RECOVER=";
  const std::string command = upper(text);
  if (command.starts_with(kRecover)) {
    const std::string_view number = std::string_view(command).substr(kRecover.size());
    int seconds = -1;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), seconds);
    if (ec == std::errc() && end == number.data() + number.size() && seconds >= 0) {
      connection_->setLockWait(seconds);
      return report({});
    }
  }
  // Quick scanning asks for sequential reads that take no record locks: reads of this store never lock
  // records (a write-ahead log keeps readers and the writer apart), so both settings read the same way.
  if (command == "QUICKSCAN=ON" || command == "QUICKSCAN=OFF") return report({});
  return report(Status::failure(ErrorCode::NotSupported, "Orden del controlador no admitida: \"" + toUtf8(text) +
                                                             "\" (se admiten Recover=segundos y QuickScan=on|off)."));
}

int SqliteTable::watch() { return report(usable()); }

StateHandle SqliteTable::saveState() {
  StateHandle handle = lastState_ + 1;
  if (handle <= 0) handle = 1;
  lastState_ = handle;
  states_[handle] = State{cursor_, current_, readAhead_};
  return handle;
}

int SqliteTable::restoreState(StateHandle handle) {
  const auto found = states_.find(handle);
  if (found == states_.end()) {
    return report(
        Status::failure(ErrorCode::NotSupported, "No hay un estado guardado de " + label(def_) + " con ese número."));
  }
  cursor_ = found->second.cursor;
  current_ = found->second.current;
  readAhead_ = found->second.readAhead;
  dropReadAhead();
  return report({});
}

void SqliteTable::freeState(StateHandle handle) { states_.erase(handle); }

void SqliteTable::setKeyOnly(bool keyOnly) {
  keyOnly_ = keyOnly;
  dropReadAhead();
}

void SqliteTable::setScreen(RecordScreen screen) {
  const bool sameColumns = screen.fields == screen_.screen().fields;
  screen_.set(std::move(screen));
  dropReadAhead();
  if (sameColumns) return;
  // The screened queries name the screen's columns: those prepared for the former columns go.
  for (auto& slot : orders_[static_cast<std::size_t>(Reading::Screened)]) slot.reset();
  std::erase_if(statements_, [](const auto& entry) {
    return entry.first >= kSeekIds && readingOf(entry.first) == Reading::Screened;
  });
}

void SqliteTable::setReadAhead(int records) {
  readAhead_ = std::max(records, 0);
  dropReadAhead();
}

}  // namespace runtime::storage::sqlite
