#include "runtime/storage/postgres/pg_table.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "runtime/storage/postgres/pg_row_codec.h"
#include "runtime/storage/postgres/pg_schema.h"
#include "runtime/storage/postgres/pg_schema_reader.h"
#include "runtime/values/text.h"

namespace runtime::storage::postgres {
namespace {

std::string label(const TableDef& def) { return toUtf8(def.label); }

Status notOpen(const TableDef& def) {
  return Status::failure(ErrorCode::FileNotOpen, "La tabla " + label(def) + " no está abierta.");
}

std::size_t keyValuesSize(const KeyDef& key) {
  std::size_t size = 0;
  for (const KeyComponent& component : key.components()) size += component.field->size;
  return size;
}

Position tablePosition(std::int64_t rowid) {
  Position position(1, '\0');
  const auto u = static_cast<std::uint64_t>(rowid);
  for (int i = 0; i < 8; ++i) position += static_cast<char>(u >> (8 * i));
  return position;
}

std::int64_t integerAt(const PGresult* result, int row, int column) {
  std::int64_t value = 0;
  const char* text = PQgetvalue(result, row, column);
  std::from_chars(text, text + PQgetlength(result, row, column), value);
  return value;
}

// Narrow reads bring at least this many records, so that a screen refusing most of them costs few round trips.
constexpr int kScreenBatch = 200;

}  // namespace

PostgresTable::PostgresTable(std::shared_ptr<Connection> connection, const TableDef& def)
    : connection_(std::move(connection)), def_(def), reservations_(connection_, def), screened_(def) {}

PostgresTable::~PostgresTable() { release(); }

Status PostgresTable::usable() const { return open_ ? Status{} : notOpen(def_); }

Status PostgresTable::writableTable() const {
  if (!open_) return notOpen(def_);
  if (readOnly_ || !connection_->writable()) {
    return Status::failure(ErrorCode::AccessDenied, "La tabla " + label(def_) + " está abierta sólo para lectura.");
  }
  return {};
}

Status PostgresTable::ownRecord(const RecordBuffer& record) const {
  if (record.table().recordSize == def_.recordSize && record.bytes().size() == def_.recordSize) return {};
  return Status::failure(ErrorCode::ValueDoesNotFit,
                         "El registro no tiene el largo de un registro de " + label(def_) + ".");
}

Status PostgresTable::validKey(int key, bool tableOrder) const {
  if ((key == 0 && tableOrder) || (key >= 1 && static_cast<std::size_t>(key) <= def_.keys.size())) return {};
  return Status::failure(ErrorCode::NotSupported,
                         "La tabla " + label(def_) + " no tiene la clave número " + std::to_string(key) + ".");
}

int PostgresTable::open(std::uint8_t mode) {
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
  return report({});
}

void PostgresTable::release() {
  if (!open_) return;
  dropReadAhead();
  cursor_ = {};
  current_.reset();
  states_.clear();
  open_ = false;
}

int PostgresTable::close() {
  release();
  return report({});
}

Status PostgresTable::storedProblems(std::vector<SchemaProblem>& problems) {
  StoredTable stored;
  Status status = readStoredTable(*connection_, def_, stored);
  problems = status.ok() ? schemaProblems(def_, stored) : std::vector<SchemaProblem>{};
  return status;
}

Status PostgresTable::checkSchema() {
  std::vector<SchemaProblem> problems;
  if (Status s = storedProblems(problems); !s.ok() || problems.empty()) return s;
  return Status::failure(problems.front().code(), openFailureText(problems));
}

int PostgresTable::verify(std::vector<SchemaProblem>& problems) {
  Status status = connection_->open(false);
  if (status.ok()) status = storedProblems(problems);
  return report(status);
}

int PostgresTable::create() {
  Status status = connection_->open(true);
  if (!status.ok()) return report(status);
  WriteScope scope(*connection_);
  if (!scope.started().ok()) return report(scope.started());
  // The key functions first: the indexes are made of them. They are made only where they are missing, since
  // an index of a changed function would no longer be in order.
  Result result;
  status = connection_->query("SELECT count(*) FROM pg_proc WHERE proname IN ($1, $2) AND pg_function_is_visible(oid)",
                              {kKeyFunction, kExactKeyFunction}, result);
  if (status.ok() && std::string(PQgetvalue(result.get(), 0, 0)) != "2") status = connection_->execute(keyFunctionsSql());
  if (status.ok()) status = connection_->execute(createTableSql(def_));
  std::vector<SchemaProblem> problems;
  if (status.ok()) status = storedProblems(problems);
  for (const SchemaProblem& problem : problems) {
    if (status.ok() && problem.kind == SchemaProblem::Kind::MissingColumn) {
      status = connection_->execute(addColumnSql(def_, problem.name));
    }
  }
  // Only the missing keys: an existing index, as defined or not, is left as it is (buildKeys makes it again).
  StoredTable stored;
  if (status.ok()) status = readStoredTable(*connection_, def_, stored);
  for (std::size_t k = 0; status.ok() && k < def_.keys.size(); ++k) {
    if (stored.keys[k] == StoredKey::Missing) status = connection_->execute(createIndexSql(def_, static_cast<int>(k + 1)));
  }
  status = scope.finish(status);
  if (status.ok()) connection_->noteWrite();
  return report(status);
}

int PostgresTable::buildKeys() {
  Status status = connection_->open(true);
  if (!status.ok()) return report(status);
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

Status PostgresTable::run(const std::string& id, const std::function<std::string()>& sql, const Params& params,
                          Result& result) {
  if (epoch_ != connection_->epoch()) {
    statements_.clear();  // prepared on a connection that is gone
    epoch_ = connection_->epoch();
  }
  auto found = statements_.find(id);
  if (found == statements_.end()) found = statements_.emplace(id, connection_->statementName()).first;
  Status status = connection_->run(found->second, sql, params, result);
  if (status.code == ErrorCode::NoFile) status.code = ErrorCode::RebuildKeys;  // a table gone after the open
  return status;
}

const OrderSql& PostgresTable::order(int key, Reading reading) {
  const auto slot = std::make_pair(static_cast<int>(reading), key);
  auto found = orders_.find(slot);
  if (found == orders_.end()) {
    std::vector<const FieldDef*> fields;
    if (reading == Reading::Screened) {
      // The key's fields, to read on from the last record judged, then the screen's.
      if (key > 0) {
        for (const KeyComponent& c : def_.keys[static_cast<std::size_t>(key - 1)].components()) fields.push_back(c.field);
      }
      for (const FieldDef* field : screen_.fields) {
        if (std::find(fields.begin(), fields.end(), field) == fields.end()) fields.push_back(field);
      }
    }
    found = orders_.emplace(slot, OrderSql(def_, key, reading, std::move(fields))).first;
  }
  return found->second;
}

Reading PostgresTable::reading(int key) const {
  if (screen_.test) return Reading::Screened;
  return keyOnly_ && key > 0 ? Reading::KeyOnly : Reading::Whole;
}

Status PostgresTable::readRow(const PGresult* result, int row, Row& out) const {
  out.rowid = integerAt(result, row, 0);
  out.version = PQgetvalue(result, row, 1);
  out.bytes.resize(def_.recordSize);
  out.keyOnly = false;
  return readRecord(result, row, kFirstFieldColumn, def_, out.bytes, out.memo);
}

Status PostgresTable::readNarrow(const PGresult* result, int row, const OrderSql& order, Row& out) const {
  out.rowid = integerAt(result, row, 0);
  out.version = PQgetvalue(result, row, 1);
  out.bytes = RecordBuffer(def_).bytes();
  out.memo.clear();
  out.keyOnly = true;
  int column = kFirstFieldColumn;
  for (const FieldDef* field : order.narrowFields()) {
    if (Status s = readField(result, row, column++, *field, out.bytes); !s.ok()) return s;
  }
  return {};
}

Status PostgresTable::selectByRowId(std::int64_t rowid, std::optional<Row>& row) {
  ++storeReads_;
  Result result;
  if (Status s = run("byRowId", [this] { return selectByRowIdSql(def_); }, {std::to_string(rowid)}, result); !s.ok()) {
    return s;
  }
  if (PQntuples(result.get()) == 0) {
    row.reset();
    return {};
  }
  row.emplace();
  return readRow(result.get(), 0, *row);
}

void PostgresTable::makeCurrent(const Row& row, RecordBuffer* record) {
  current_ = row;
  if (record != nullptr) {
    std::copy(row.bytes.begin(), row.bytes.end(), record->bytes().begin());
    record->setMemo(row.memo);
  }
}

int PostgresTable::add(const RecordBuffer& record) { return addRecord(record, false); }

int PostgresTable::reserve(const RecordBuffer& record) { return addRecord(record, true); }

int PostgresTable::addRecord(const RecordBuffer& record, bool reserved) {
  Status status = writableTable();
  if (status.ok()) status = ownRecord(record);
  Params params;
  if (status.ok()) status = bindRecord(params, def_, record.bytes(), record.memo());
  if (!status.ok()) return report(status);
  WriteScope scope(*connection_);
  if (!scope.started().ok()) return report(scope.started());
  Result result;
  status = run("insert", [this] { return insertSql(def_); }, params, result);
  if (status.code == ErrorCode::DuplicateKey) {
    status.text = "Agregar este registro a " + label(def_) + " crea una clave duplicada. " + status.text;
  }
  Row row{0, {}, record.bytes(), record.memo()};
  if (status.ok()) {
    row.rowid = integerAt(result.get(), 0, 0);
    row.version = PQgetvalue(result.get(), 0, 1);
  }
  if (status.ok() && reserved) status = reservations_.note(row.rowid, record.bytes(), record.memo());
  status = scope.finish(status);
  if (!status.ok()) return report(status);
  connection_->noteWrite();
  makeCurrent(row, nullptr);
  return report({});
}

int PostgresTable::put(const RecordBuffer& record) {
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
  Params params;
  if (status.ok()) status = bindRecord(params, def_, record.bytes(), record.memo());
  if (!status.ok()) return report(status);
  params.push_back(std::to_string(current_->rowid));
  params.push_back(current_->version);
  WriteScope scope(*connection_);
  if (!scope.started().ok()) return report(scope.started());
  Result result;
  // The rewrite takes place only on the version read: the write lock keeps other stations out meanwhile.
  status = run("update", [this] { return updateSql(def_); }, params, result);
  std::string version;
  if (status.ok() && PQntuples(result.get()) == 1) {
    version = PQgetvalue(result.get(), 0, 0);
  } else if (status.ok()) {
    std::optional<Row> stored;
    status = selectByRowId(current_->rowid, stored);
    if (status.ok()) {
      status = Status::failure(ErrorCode::RecordChanged, std::string(stored ? "Otra estación cambió" : "Otra estación borró") +
                                                             " el registro de " + label(def_) +
                                                             " después de que se leyó.");
    }
  }
  // A record rewritten is no longer a blank reservation, whoever reserved it.
  if (status.ok()) status = reservations_.release(current_->rowid);
  status = scope.finish(status);
  if (!status.ok()) return report(status);
  connection_->noteWrite();
  makeCurrent(Row{current_->rowid, version, record.bytes(), record.memo()}, nullptr);
  return report({});
}

int PostgresTable::erase() {
  Status status = writableTable();
  if (status.ok() && !current_) {
    status =
        Status::failure(ErrorCode::RecordNotAvailable, "No hay un registro actual de " + label(def_) + " para borrar.");
  }
  if (!status.ok()) return report(status);
  WriteScope scope(*connection_);
  if (!scope.started().ok()) return report(scope.started());
  Result result;
  status = run("delete", [this] { return "DELETE FROM " + quoted(def_.diskName) + " WHERE rowid = $1"; },
               {std::to_string(current_->rowid)}, result);
  if (status.ok() && std::string(PQcmdTuples(result.get())) == "0") {
    status = Status::failure(ErrorCode::RecordNotAvailable, "El registro de " + label(def_) + " ya no existe.");
  }
  if (status.ok()) status = reservations_.release(current_->rowid);
  status = scope.finish(status);
  if (!status.ok()) return report(status);
  connection_->noteWrite();
  current_.reset();
  return report({});
}

Params PostgresTable::keyParams(int key, const std::vector<char>& values, std::optional<std::int64_t> rowid,
                                int count) const {
  Params params;
  if (key > 0) {
    for (const KeyComponent& component : def_.keys[static_cast<std::size_t>(key - 1)].components()) {
      // Only a field's own bytes count: a value that cannot be sent is sent as empty, which finds nothing.
      if (!values.empty() && !bindField(params, *component.field, values).ok()) params.emplace_back();
      if (values.empty()) params.emplace_back(component.field->type == FieldType::String ? "" : "0");
    }
  }
  params.push_back(std::to_string(rowid.value_or(0)));
  params.push_back(std::to_string(count));
  return params;
}

int PostgresTable::get(int key, const RecordBuffer& values, RecordBuffer& record) {
  Status status = usable();
  if (status.ok()) status = validKey(key, false);
  if (status.ok()) status = ownRecord(values);
  if (status.ok()) status = ownRecord(record);
  if (!status.ok()) return report(status);
  const OrderSql& sql = order(key, Reading::Whole);
  ++storeReads_;
  Result result;
  status = run("get" + std::to_string(key), [&] { return sql.equalTo(Direction::Forward); },
               keyParams(key, values.bytes(), std::nullopt, 1), result);
  if (!status.ok()) return report(status);
  if (PQntuples(result.get()) == 0) {
    return report(Status::failure(ErrorCode::RecordNotAvailable,
                                  "No hay un registro de " + label(def_) + " con ese valor de clave."));
  }
  Row row;
  status = readRow(result.get(), 0, row);
  if (status.ok()) makeCurrent(row, &record);
  return report(status);
}

Status PostgresTable::decodePosition(int key, const Position& position, std::int64_t& rowid,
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

Position PostgresTable::position(int key) const {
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

int PostgresTable::leftovers(std::vector<Position>& positions) {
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

int PostgresTable::getAt(int key, const Position& position, RecordBuffer& record) {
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

int PostgresTable::set(int key) {
  Status status = usable();
  if (status.ok()) status = validKey(key, true);
  if (!status.ok()) return report(status);
  cursor_ = Cursor{key, true, {}, std::nullopt, true};
  dropReadAhead();
  return report({});
}

int PostgresTable::set(int key, const RecordBuffer& values) {
  Status status = usable();
  if (status.ok()) status = validKey(key, false);
  if (status.ok()) status = ownRecord(values);
  if (!status.ok()) return report(status);
  cursor_ = Cursor{key, false, values.bytes(), std::nullopt, true};
  dropReadAhead();
  return report({});
}

int PostgresTable::set(int key, const RecordBuffer& values, int components) {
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

int PostgresTable::setAt(int key, const Position& position) {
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

void PostgresTable::dropReadAhead() {
  ahead_.clear();
  aheadNext_ = 0;
  aheadEnd_ = false;
}

Status PostgresTable::seek(const Cursor& cursor, Direction direction, int count, Reading reading, Result& result) {
  ++storeReads_;
  const int key = cursor.key;
  const OrderSql& sql = order(key, reading);
  const int n = sql.components();
  const std::string kind = std::to_string(static_cast<int>(reading)) + (direction == Direction::Forward ? "f" : "b") +
                           std::to_string(key);
  if (cursor.atStart) {
    return run("start" + kind, [&] { return sql.fromStart(direction); }, {std::to_string(count)}, result);
  }
  const RowIdBound bound =
      !cursor.rowid ? RowIdBound::None : (cursor.inclusive ? RowIdBound::Inclusive : RowIdBound::Exclusive);
  // A sequence set on leading components starts with every record that has them, then goes on as usual.
  const bool prefix = cursor.components > 0;
  const int first = prefix ? cursor.components : n;
  const std::string id = "seek" + kind + "_" + std::to_string(first) + (prefix ? "p" : "") +
                         std::to_string(static_cast<int>(bound));
  return run(id, [&] { return sql.fromLevels(direction, first, bound, prefix); },
             keyParams(key, cursor.values, cursor.rowid, count), result);
}

Status PostgresTable::fetch(Direction direction, int count) {
  dropReadAhead();
  aheadDirection_ = direction;
  aheadGeneration_ = connection_->generation();
  const Reading reading = this->reading(cursor_.key);
  if (reading == Reading::Screened) return fetchScreened(direction, count);
  Result result;
  if (Status s = seek(cursor_, direction, count, reading, result); !s.ok()) return s;
  const OrderSql& sql = order(cursor_.key, reading);
  const int rows = PQntuples(result.get());
  ahead_.resize(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    Row& out = ahead_[static_cast<std::size_t>(row)];
    if (Status s = reading == Reading::KeyOnly ? readNarrow(result.get(), row, sql, out) : readRow(result.get(), row, out);
        !s.ok()) {
      return s;
    }
  }
  return {};
}

Status PostgresTable::fetchScreened(Direction direction, int count) {
  // The key's and the screen's columns of a batch, judged here; the records taken are then read whole.
  Cursor cursor = cursor_;
  const OrderSql& sql = order(cursor.key, Reading::Screened);
  const int batch = std::max(count, kScreenBatch);
  bool ended = false;
  bool exhausted = false;
  while (!ended && !exhausted && static_cast<int>(ahead_.size()) < count) {
    Result result;
    if (Status s = seek(cursor, direction, batch, Reading::Screened, result); !s.ok()) return s;
    const int rows = PQntuples(result.get());
    exhausted = rows < batch;
    for (int row = 0; row < rows && !ended && static_cast<int>(ahead_.size()) < count; ++row) {
      Row narrow;
      if (Status s = readNarrow(result.get(), row, sql, narrow); !s.ok()) return s;
      cursor = Cursor{cursor.key, false, narrow.bytes, narrow.rowid, false, 0};
      std::copy(narrow.bytes.begin(), narrow.bytes.end(), screened_.bytes().begin());
      Screening screening = Screening::Take;
      try {
        screening = screen_.test(screened_);
      } catch (...) {
        screening = Screening::Take;  // the reader's own judgement of the whole record fails again
      }
      if (screening == Screening::Skip) continue;
      ahead_.push_back(std::move(narrow));
      ended = screening == Screening::TakeLast;
    }
    if (!exhausted && !ended && static_cast<int>(ahead_.size()) < count) continue;
  }
  aheadEnd_ = !ended && static_cast<int>(ahead_.size()) < count;
  return completeRows(ahead_);
}

Status PostgresTable::completeRows(std::vector<Row>& rows) {
  if (rows.empty()) return {};
  std::string ids = "{";
  for (const Row& row : rows) ids += (ids.size() > 1 ? "," : "") + std::to_string(row.rowid);
  ids += '}';
  ++storeReads_;
  Result result;
  if (Status s = run("byRowIds",
                     [this] {
                       return "SELECT " + selectedColumns(def_) + " FROM " + quoted(def_.diskName) +
                              " WHERE rowid = ANY($1::bigint[])";
                     },
                     {ids}, result);
      !s.ok()) {
    return s;
  }
  std::unordered_map<std::int64_t, int> found;
  for (int row = 0; row < PQntuples(result.get()); ++row) found[integerAt(result.get(), row, 0)] = row;
  std::vector<Row> whole;
  whole.reserve(rows.size());
  for (const Row& narrow : rows) {
    const auto at = found.find(narrow.rowid);
    if (at == found.end()) continue;  // deleted between the two reads: as if read a moment later
    Row row;
    if (Status s = readRow(result.get(), at->second, row); !s.ok()) return s;
    whole.push_back(std::move(row));
  }
  rows = std::move(whole);
  return {};
}

int PostgresTable::read(Direction direction, RecordBuffer& record) {
  Status status = usable();
  if (status.ok()) status = ownRecord(record);
  if (!status.ok()) return report(status);
  const bool fresh = (aheadNext_ < ahead_.size() || aheadEnd_) && aheadDirection_ == direction &&
                     aheadGeneration_ == connection_->generation();
  if (!fresh) {
    status = fetch(direction, std::max(readAhead_, 1));
    if (!status.ok()) {
      dropReadAhead();
      return report(status);
    }
  }
  if (aheadNext_ >= ahead_.size()) {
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

int PostgresTable::next(RecordBuffer& record) { return read(Direction::Forward, record); }

int PostgresTable::previous(RecordBuffer& record) { return read(Direction::Backward, record); }

int PostgresTable::records(std::int64_t& count) {
  Status status = usable();
  Result result;
  if (status.ok()) {
    status = run("count", [this] { return "SELECT count(*) FROM " + quoted(def_.diskName); }, {}, result);
  }
  if (!status.ok()) return report(status);
  count = integerAt(result.get(), 0, 0);
  return report({});
}

int PostgresTable::flush() {
  if (Status status = usable(); !status.ok()) return report(status);
  dropReadAhead();
  return report({});
}

int PostgresTable::command(std::string_view text) {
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
  // Reads never lock records here either (the server keeps readers and writers apart).
  if (command == "QUICKSCAN=ON" || command == "QUICKSCAN=OFF") return report({});
  return report(Status::failure(ErrorCode::NotSupported, "Orden del controlador no admitida: \"" + toUtf8(text) +
                                                             "\" (se admiten Recover=segundos y QuickScan=on|off)."));
}

int PostgresTable::watch() { return report(usable()); }

StateHandle PostgresTable::saveState() {
  StateHandle handle = lastState_ + 1;
  if (handle <= 0) handle = 1;
  lastState_ = handle;
  states_[handle] = State{cursor_, current_, readAhead_};
  return handle;
}

int PostgresTable::restoreState(StateHandle handle) {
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

void PostgresTable::freeState(StateHandle handle) { states_.erase(handle); }

void PostgresTable::setKeyOnly(bool keyOnly) {
  keyOnly_ = keyOnly;
  dropReadAhead();
}

void PostgresTable::setScreen(RecordScreen screen) {
  const bool sameColumns = screen.fields == screen_.fields;
  screen_ = std::move(screen);
  dropReadAhead();
  if (sameColumns) return;
  std::erase_if(orders_, [](const auto& entry) { return entry.first.first == static_cast<int>(Reading::Screened); });
  std::erase_if(statements_, [](const auto& entry) { return entry.first.find("seek2") == 0 || entry.first.find("start2") == 0; });
}

void PostgresTable::setReadAhead(int records) {
  readAhead_ = std::max(records, 0);
  dropReadAhead();
}

}  // namespace runtime::storage::postgres
