/*
 * Gives a PostgreSQL table its keyed-table operations on one shared connection. The add, reserve,
 * put and erase paths check first, then open a WriteScope in which they run the row statement,
 * note or release the reservation and journal the change; the current record is set or forgotten
 * only after the scope finishes well. Reads go through run, which keeps one prepared-statement
 * name per id for the connection's epoch, and order, which keeps one OrderSql per reading and key.
 * A screened read takes narrow batches, judges each row with the screen here, then reads the taken
 * rows whole by row id. setScreen drops the screened queries once the screen's shape changes.
 */
#include "runtime/storage/postgres/pg_table.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "runtime/expressions/expression_value.h"
#include "runtime/storage/postgres/pg_row_codec.h"
#include "runtime/storage/postgres/pg_schema.h"
#include "runtime/storage/postgres/pg_schema_reader.h"
#include "runtime/values/text.h"

namespace runtime::storage::postgres {
namespace {

std::string label(const TableDef& def) { return toUtf8(def.label); }

// The column is read from its text form; for NULL or text that does not parse, from_chars leaves
// value untouched, so the result is 0.
std::int64_t integerAt(const PGresult* result, int row, int column) {
  std::int64_t value = 0;
  const char* text = PQgetvalue(result, row, column);
  std::from_chars(text, text + PQgetlength(result, row, column), value);
  return value;
}

// Narrow reads bring at least this many records, so that a screen refusing most of them costs few round trips.
constexpr int kScreenBatch = 200;

// Prepared statements of the reading orders are named after their reading first, so that those of one reading go
// together.
std::string orderStatement(Reading reading, const std::string& name) {
  // Putting the reading first lets setScreen find every statement of the screened reading by one
  // prefix and drop them, leaving the other readings' statements prepared.
  return std::to_string(static_cast<int>(reading)) + ":" + name;
}

// A text[] parameter: every element quoted, its quotes and backslashes escaped.
std::string textArray(const std::vector<std::string>& elements) {
  // For the elements a"b and c the result is {"a\"b","c"}; an empty vector gives {}.
  std::string out = "{";
  for (const std::string& element : elements) {
    // A comma goes before each element but the first: only the opening brace has been written when
    // out.size() is 1.
    if (out.size() > 1) out += ',';
    out += '"';
    for (const char c : element) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
  }
  return out + '}';
}

}  // namespace

// reservations_ is built from connection_ after the move, which works because connection_ is
// declared before it. cleared_ holds a fresh record's bytes as the base for narrow rows.
PostgresTable::PostgresTable(std::shared_ptr<Connection> connection, const TableDef& def)
    : KeyedTable(def), connection_(std::move(connection)), reservations_(connection_, def),
      screened_(def),
      cleared_(RecordBuffer(def).bytes()) {}

PostgresTable::~PostgresTable() { release(); }

// Open to write, the table must be writable to the role this station signs in with: a role that may only read it
// is refused at the open, as read-only media are, rather than at its first write.
Status PostgresTable::connect(bool writable) {
  // A table opened only to read needs no privilege check, so the status of the open is returned as
  // it is.
  if (Status s = connection_->open(writable); !s.ok() || !writable) return s;
  Result result;
  // The server answers with "t", "f" or NULL. NULL comes back when to_regclass finds no table by
  // that name.
  if (Status s = connection_->query("SELECT has_table_privilege(to_regclass($1), 'INSERT, UPDATE, DELETE')",
                                    {quoted(def_.diskName)}, result);
      !s.ok()) {
    return s;
  }
  if (std::string(PQgetvalue(result.get(), 0, 0)) != "f") return {};  // "t", or NULL for a table not there
  return Status::failure(ErrorCode::AccessDenied, "El usuario de la base de datos no puede escribir en la tabla " +
                                                      label(def_) + ": sólo puede leerla.");
}

Status PostgresTable::readStored(StoredTable& stored) { return readStoredTable(*connection_, def_, stored); }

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
  // The check expects exactly two visible functions under the two names; any other count runs the
  // whole key-functions script.
  if (status.ok() && std::string(PQgetvalue(result.get(), 0, 0)) != "2") status = connection_->execute(keyFunctionsSql());
  if (status.ok()) status = connection_->execute(createTableSql(def_));
  StoredTable stored;
  if (status.ok()) status = readStored(stored);
  // Schema problems are looked at only when the stored table was read. Of their kinds, only a
  // missing column is added here; the loop still runs after a failure but does nothing more.
  for (const SchemaProblem& problem : status.ok() ? schemaProblems(def_, stored) : std::vector<SchemaProblem>{}) {
    if (status.ok() && problem.kind == SchemaProblem::Kind::MissingColumn) {
      status = connection_->execute(addColumnSql(def_, problem.name));
    }
  }
  // Only the missing keys: an existing index, as defined or not, is left as it is (buildKeys makes it again).
  for (std::size_t k = 0; status.ok() && k < def_.keys.size(); ++k) {
    // stored.keys is in the order of def_.keys, while the SQL builders number keys from 1.
    if (stored.keys[k] == StoredKey::Missing) status = connection_->execute(createIndexSql(def_, static_cast<int>(k + 1)));
  }
  status = scope.finish(status);
  // noteWrite is called only when finishing the scope reports success.
  if (status.ok()) connection_->noteWrite();
  return report(status);
}

int PostgresTable::buildKeys() {
  Status status = connection_->open(true);
  if (!status.ok()) return report(status);
  WriteScope scope(*connection_);
  if (!scope.started().ok()) return report(scope.started());
  // Each key's index is dropped and made again from its definition in the same transaction, and
  // the loop stops at the first key that fails.
  for (std::size_t k = 0; status.ok() && k < def_.keys.size(); ++k) {
    status = connection_->execute("DROP INDEX IF EXISTS " + quoted(def_.keys[k].name));
    if (status.ok()) status = connection_->execute(createIndexSql(def_, static_cast<int>(k + 1)));
    // explainRebuildDuplicate is given every key's status with that key's 1-based number, whether
    // the status is ok or not.
    status = explainRebuildDuplicate(status, static_cast<int>(k + 1));
  }
  status = scope.finish(status);
  if (status.ok()) connection_->noteWrite();
  return report(status);
}

Status PostgresTable::run(const std::string& id, const std::function<std::string()>& sql, const Params& params,
                          Result& result) {
  // A new epoch means the connection was made again, so every name in statements_ refers to a
  // statement the server no longer has.
  if (epoch_ != connection_->epoch()) {
    statements_.clear();  // prepared on a connection that is gone
    epoch_ = connection_->epoch();
  }
  auto found = statements_.find(id);
  // A new id gets a name from the connection once per epoch; sql() is only handed on to the
  // connection, which prepares the statement from it on first use.
  if (found == statements_.end()) found = statements_.emplace(id, connection_->statementName()).first;
  Status status = connection_->run(found->second, sql, params, result);
  if (status.code == ErrorCode::NoFile) status.code = ErrorCode::RebuildKeys;  // a table gone after the open
  return status;
}

const OrderSql& PostgresTable::order(int key, Reading reading) {
  const auto slot = std::make_pair(reading, key);
  auto found = orders_.find(slot);
  if (found == orders_.end()) {
    // The OrderSql is built from the screen as it is now, so its queries name the screen's fields,
    // conditions and bounds. That is why setScreen removes the screened entries when the shape
    // changes. References into the std::map stay valid as entries are added.
    found = orders_.try_emplace(slot, def_, key, reading, screen_.fields, screen_.conditions, screen_.bounds).first;
  }
  return found->second;
}

Status PostgresTable::readRow(const PGresult* result, int row, Row& out) const {
  // Whole rows lay out as rowid in column 0, the row version in column 1, then the fields from
  // kFirstFieldColumn. The version is kept as text because put sends it back as a parameter.
  out.rowid = integerAt(result, row, 0);
  out.version = PQgetvalue(result, row, 1);
  out.bytes.resize(def_.recordSize);
  out.keyOnly = false;
  return readRecord(result, row, kFirstFieldColumn, def_, out.bytes, out.memo);
}

Status PostgresTable::readNarrow(const PGresult* result, int row, const OrderSql& order, Row& out) const {
  out.rowid = integerAt(result, row, 0);
  out.version = PQgetvalue(result, row, 1);
  // Starting from cleared_ means fields outside the narrow query hold a cleared record's values.
  // keyOnly marks the row as partial, and erase reads the stored row again before journaling it.
  out.bytes = cleared_;
  out.memo.clear();
  out.keyOnly = true;
  int column = kFirstFieldColumn;
  // The columns follow narrowFields() in order, one per field, starting at kFirstFieldColumn.
  for (const FieldDef* field : order.narrowFields()) {
    if (Status s = readField(result, row, column++, *field, out.bytes); !s.ok()) return s;
  }
  return {};
}

Status PostgresTable::firstRow(const PGresult* result, std::optional<Row>& row) const {
  if (PQntuples(result) == 0) {
    row.reset();
    return {};
  }
  row.emplace();
  return readRow(result, 0, *row);
}

Status PostgresTable::selectByRowId(std::int64_t rowid, std::optional<Row>& row) {
  countStoreRead();
  Result result;
  if (Status s = run("byRowId", [this] { return selectByRowIdSql(def_); }, {std::to_string(rowid)}, result); !s.ok()) {
    return s;
  }
  return firstRow(result.get(), row);
}

int PostgresTable::add(const RecordBuffer& record) { return addRecord(record, false); }

int PostgresTable::reserve(const RecordBuffer& record) { return addRecord(record, true); }

int PostgresTable::addRecord(const RecordBuffer& record, bool reserved) {
  Status status = writableTable();
  if (status.ok()) status = ownRecord(record);
  Params params;
  // Binding is done before the write scope opens, so a record that cannot be sent fails without
  // starting a transaction.
  if (status.ok()) status = bindRecord(params, def_, record.bytes(), record.memo());
  if (!status.ok()) return report(status);
  const auto journal = journalOf(def_);
  WriteScope scope(*connection_);
  if (!scope.started().ok()) return report(scope.started());
  Result result;
  status = explainDuplicate(run("insert", [this] { return insertSql(def_); }, params, result));
  // The row starts from the record as sent; the insert's result gives the new rowid in column 0
  // and the version in column 1.
  Row row{0, {}, record.bytes(), record.memo()};
  if (status.ok()) {
    row.rowid = integerAt(result.get(), 0, 0);
    row.version = PQgetvalue(result.get(), 0, 1);
  }
  // The reservation is written in the insert's transaction, so a later failure in this scope does
  // not leave a note for a row that was never committed.
  if (status.ok() && reserved) status = reservations_.note(row.rowid, record.bytes(), record.memo());
  if (status.ok()) status = journalAdded(journal.get(), reserved, record);
  status = scope.finish(status);
  if (!status.ok()) return report(status);
  connection_->noteWrite();
  makeCurrent(row, nullptr);
  return report({});
}

int PostgresTable::put(const RecordBuffer& record) {
  Status status = rewritable(record);
  Params params;
  if (status.ok()) status = bindRecord(params, def_, record.bytes(), record.memo());
  if (!status.ok()) return report(status);
  // The update takes the record's fields, then the current row id, then the version read; the two
  // are appended last in that order.
  params.push_back(std::to_string(current()->rowid));
  params.push_back(current()->version);
  const auto journal = journalOf(def_);
  WriteScope scope(*connection_);
  if (!scope.started().ok()) return report(scope.started());
  Result result;
  // The rewrite takes place only on the version read: the write lock keeps other stations out meanwhile.
  status = run("update", [this] { return updateSql(def_); }, params, result);
  std::string version;
  // One returned row means the stored version still matched, and column 0 holds the new version.
  if (status.ok() && PQntuples(result.get()) == 1) {
    version = PQgetvalue(result.get(), 0, 0);
  } else if (status.ok()) {
    // No row was updated, so the row is read again: changedByOther is told whether it is gone
    // altogether or was rewritten by someone else.
    std::optional<Row> stored;
    status = selectByRowId(current()->rowid, stored);
    if (status.ok()) status = changedByOther(!stored);
  }
  // A record rewritten is no longer a blank reservation, whoever reserved it.
  bool wasReserved = false;
  if (status.ok()) status = reservations_.release(current()->rowid, &wasReserved);
  if (status.ok()) status = journalRewritten(journal.get(), wasReserved, record);
  status = scope.finish(status);
  if (!status.ok()) return report(status);
  connection_->noteWrite();
  // The current record takes the new version, so the next put on it matches the stored row.
  makeCurrent(Row{current()->rowid, version, record.bytes(), record.memo()}, nullptr);
  return report({});
}

int PostgresTable::erase() {
  Status status = erasable();
  if (!status.ok()) return report(status);
  const auto journal = journalOf(def_);
  WriteScope scope(*connection_);
  if (!scope.started().ok()) return report(scope.started());
  // The journal tells of the record as it is stored: the one read may be key values only.
  std::optional<Row> stored;
  // The stored row is read only when there is a journal to write it to.
  if (journal) status = selectByRowId(current()->rowid, stored);
  Result result;
  if (status.ok()) {
    status = run("delete", [this] { return "DELETE FROM " + quoted(def_.diskName) + " WHERE rowid = $1"; },
                 {std::to_string(current()->rowid)}, result);
  }
  // An affected-row count of "0" means another station deleted the row after it was read.
  if (status.ok() && std::string(PQcmdTuples(result.get())) == "0") {
    status = Status::failure(ErrorCode::RecordNotAvailable, "El registro de " + label(def_) + " ya no existe.");
  }
  bool wasReserved = false;
  // Release is called for every erased row; wasReserved only tells the journal whether a
  // reservation was there.
  if (status.ok()) status = reservations_.release(current()->rowid, &wasReserved);
  if (status.ok()) status = journalErased(journal.get(), wasReserved, stored);
  status = scope.finish(status);
  if (!status.ok()) return report(status);
  connection_->noteWrite();
  forgetCurrent();
  return report({});
}

Status PostgresTable::writeEntry(const TableDef& entryTable, const RecordBuffer& entry) {
  Params params;
  if (Status s = bindRecord(params, entryTable, entry.bytes(), entry.memo()); !s.ok()) return s;
  Result result;
  // Each entry table gets its own prepared insert, named after the table.
  const Status status = run("entry " + std::string(entryTable.name), [&entryTable] { return insertSql(entryTable); },
                            params, result);
  if (status.ok()) return status;
  Status explained = status;
  // The failure keeps its error code; only its text gets the entry table's and this table's labels
  // in front.
  explained.text = "No se pudo anotar en " + label(entryTable) + " el cambio de " + label(def_) + ": " + status.text;
  return explained;
}

Params PostgresTable::keyParams(int key, const std::vector<char>& values, std::optional<std::int64_t> rowid,
                                int count) const {
  Params params;
  // Key 0 has no components, so only the row id and the count are sent.
  if (key > 0) {
    for (const KeyComponent& component : def_.keys[static_cast<std::size_t>(key - 1)].components()) {
      // Only a field's own bytes count: a value that cannot be sent is sent as empty, which finds nothing.
      if (!values.empty() && !bindField(params, *component.field, values).ok()) params.emplace_back();
      // Empty values stand for no position. For a key of a string and a number, with no row id and
      // a count of 1, the parameters are "", "0", "0", "1".
      if (values.empty()) params.emplace_back(component.field->type == FieldType::String ? "" : "0");
    }
  }
  // A missing row id is sent as 0, followed by the count; the order queries expect components, row
  // id, count in that order.
  params.push_back(std::to_string(rowid.value_or(0)));
  params.push_back(std::to_string(count));
  return params;
}

Status PostgresTable::lookUp(int key, const std::vector<char>& values, std::optional<Row>& row) {
  const OrderSql& sql = order(key, Reading::Whole);
  Result result;
  if (Status s = run(orderStatement(Reading::Whole, "get" + std::to_string(key)),
                     [&] { return sql.equalTo(Direction::Forward); }, keyParams(key, values, std::nullopt, 1), result);
      !s.ok()) {
    return s;
  }
  return firstRow(result.get(), row);
}

Status PostgresTable::lookUpMany(int key, int components, const std::vector<std::vector<char>>& values,
                                 std::vector<std::optional<Row>>& rows) {
  // Every slot starts empty, so sets not sent and sets with no match both come back as none.
  rows.assign(values.size(), std::nullopt);
  const auto parts = def_.keys[static_cast<std::size_t>(key - 1)].components();
  // Values a field cannot hold are sent by no one: no record has them.
  std::vector<std::size_t> sent;
  std::vector<std::vector<std::string>> columns(static_cast<std::size_t>(components));
  for (std::size_t i = 0; i < values.size(); ++i) {
    Params set;
    for (int c = 0; c < components; ++c) {
      if (!bindField(set, *parts[static_cast<std::size_t>(c)].field, values[i]).ok()) break;
    }
    // A set with any component that cannot be bound is left short by the break and is skipped.
    // sent maps each sent set's 1-based position to its index in values.
    if (static_cast<int>(set.size()) != components) continue;
    sent.push_back(i);
    for (int c = 0; c < components; ++c) columns[static_cast<std::size_t>(c)].push_back(std::move(set[static_cast<std::size_t>(c)]));
  }
  // When nothing could be bound, no query is run and every row stays empty.
  if (sent.empty()) return {};
  Params params;
  for (const auto& column : columns) params.push_back(textArray(column));
  const OrderSql& sql = order(key, Reading::Whole);
  Result result;
  if (Status s = run(orderStatement(Reading::Whole, "each" + std::to_string(key) + "_" + std::to_string(components)),
                     [&] { return sql.firstOfEach(components); }, params, result);
      !s.ok()) {
    return s;
  }
  // The query's last column is the 1-based number of the set the row answers. With three sets
  // where the second cannot be bound, sent is {0, 2} and a row of set 2 goes to rows[2].
  const int setColumn = PQnfields(result.get()) - 1;
  for (int row = 0; row < PQntuples(result.get()); ++row) {
    const std::int64_t set = integerAt(result.get(), row, setColumn);
    if (set < 1 || static_cast<std::size_t>(set) > sent.size()) continue;
    std::optional<Row>& out = rows[sent[static_cast<std::size_t>(set - 1)]];
    if (Status s = readRow(result.get(), row, out.emplace()); !s.ok()) return s;
  }
  return {};
}

Status PostgresTable::leftoverRowIds(const StillAsReserved& stillAsReserved, std::vector<std::int64_t>& rowids) {
  return reservations_.leftovers(stillAsReserved, rowids);
}

Status PostgresTable::seek(const Cursor& cursor, Direction direction, int count, Reading reading, Result& result) {
  const int key = cursor.key;
  const OrderSql& sql = order(key, reading);
  const int n = sql.components();
  const std::string kind = (direction == Direction::Forward ? "f" : "b") + std::to_string(key);
  // From the start, only the count and, when screened, the screen's values are sent.
  if (cursor.atStart) {
    Params params{std::to_string(count)};
    addScreenValues(sql, params);
    return run(orderStatement(reading, "start" + kind), [&] { return sql.fromStart(direction); }, params, result);
  }
  const RowIdBound bound = cursor.bound();
  // A sequence set on leading components starts with every record that has them, then goes on as usual.
  const bool prefix = cursor.components > 0;
  const int first = prefix ? cursor.components : n;
  // The id tells apart every query shape. Forward on key 2, positioned on one leading component,
  // gives "seekf2_1p" followed by the bound's number.
  const std::string id = "seek" + kind + "_" + std::to_string(first) + (prefix ? "p" : "") +
                         std::to_string(static_cast<int>(bound));
  Params params = keyParams(key, cursor.values, cursor.rowid, count);
  addScreenValues(sql, params);
  return run(orderStatement(reading, id), [&] { return sql.fromLevels(direction, first, bound, prefix); }, params,
             result);
}

void PostgresTable::addScreenValues(const OrderSql& sql, Params& params) const {
  // Only screened queries take parameters for the screen.
  if (sql.reading() != Reading::Screened) return;
  for (const FieldCondition& condition : screen_.conditions) {
    // A Decimal is sent as its number text; any other value as clipped UTF-8 text.
    if (const auto* number = std::get_if<Decimal>(&condition.value)) {
      params.emplace_back(NumberText(*number).view());
    } else {
      params.push_back(toUtf8(clip(std::get<std::string>(condition.value))));
    }
  }
  // Bounds are added only when the query uses some. The low bound's first lowBound() components
  // come first, then the high bound's first highBound() components.
  if (sql.lowBound() + sql.highBound() == 0) return;
  const auto components = def_.keys[static_cast<std::size_t>(screen_.bounds.key - 1)].components();
  const auto bound = [&](int count, const std::vector<char>& values) {
    for (int c = 0; c < count; ++c) {
      // The view stores only values the fields hold exactly.
      if (!bindField(params, *components[static_cast<std::size_t>(c)].field, values).ok()) params.emplace_back();
    }
  };
  bound(sql.lowBound(), screen_.bounds.low);
  bound(sql.highBound(), screen_.bounds.high);
}

Status PostgresTable::fetch(Direction direction, int count) {
  // The reading is chosen per key, and a screened reading goes its own way.
  const Reading reading = this->reading(cursor().key);
  if (reading == Reading::Screened) return fetchScreened(direction, count);
  Result result;
  if (Status s = seek(cursor(), direction, count, reading, result); !s.ok()) return s;
  const OrderSql& sql = order(cursor().key, reading);
  const int rows = PQntuples(result.get());
  for (int row = 0; row < rows; ++row) {
    Row& out = aheadSlot();
    // A key-only reading fills each slot narrowly; any other reads the whole row into it.
    if (Status s = reading == Reading::KeyOnly ? readNarrow(result.get(), row, sql, out) : readRow(result.get(), row, out);
        !s.ok()) {
      return s;
    }
  }
  return {};
}

Status PostgresTable::fetchScreened(Direction direction, int count) {
  // The key's and the screen's columns of a batch, judged here; the records taken are then read whole.
  Cursor cursor = this->cursor();
  const OrderSql& sql = order(cursor.key, Reading::Screened);
  // Batches are never smaller than kScreenBatch: a count of 1 asks for 200 rows, and a count of
  // 500 asks for 500.
  const int batch = std::max(count, kScreenBatch);
  std::vector<Row> taken;
  bool ended = false;
  bool exhausted = false;
  while (!ended && !exhausted && static_cast<int>(taken.size()) < count) {
    Result result;
    if (Status s = seek(cursor, direction, batch, Reading::Screened, result); !s.ok()) return s;
    const int rows = PQntuples(result.get());
    // A batch shorter than asked means the store has no more rows in this direction.
    exhausted = rows < batch;
    // A reader that reads ahead gets every record of the batch the screen takes, rather than having the rest
    // brought over again by its next read; one that reads one record at a time gets one.
    for (int row = 0; row < rows && !ended && (count > 1 || taken.empty()); ++row) {
      Row narrow;
      if (Status s = readNarrow(result.get(), row, sql, narrow); !s.ok()) return s;
      // The cursor moves past every row judged, skipped ones included, so the next batch begins
      // after the last row looked at rather than the last one taken.
      cursor = Cursor{cursor.key, false, narrow.bytes, narrow.rowid, false, 0};
      // The screen judges screened_, so the narrow bytes are copied over it first.
      std::copy(narrow.bytes.begin(), narrow.bytes.end(), screened_.bytes().begin());
      Screening screening = Screening::Take;
      try {
        screening = screen_.test(screened_);
      } catch (...) {
        screening = Screening::Take;  // the reader's own judgement of the whole record fails again
      }
      if (screening == Screening::Skip) continue;
      taken.push_back(std::move(narrow));
      ended = screening == Screening::TakeLast;
    }
  }
  // Reaching here with no TakeLast and fewer rows than asked means the rows ran out.
  noteScreenedEnd(!ended && static_cast<int>(taken.size()) < count);
  return completeRows(taken);
}

Status PostgresTable::completeRows(const std::vector<Row>& narrow) {
  if (narrow.empty()) return {};
  std::string ids = "{";
  // Rows 7 and 12 give the literal {7,12}.
  for (const Row& row : narrow) ids += (ids.size() > 1 ? "," : "") + std::to_string(row.rowid);
  ids += '}';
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
  // The ANY query returns rows in no set order, so they are looked up by row id and read in the
  // narrow rows' order, which keeps the key order.
  for (int row = 0; row < PQntuples(result.get()); ++row) found[integerAt(result.get(), row, 0)] = row;
  for (const Row& row : narrow) {
    const auto at = found.find(row.rowid);
    if (at == found.end()) continue;  // deleted between the two reads: as if read a moment later
    if (Status s = readRow(result.get(), at->second, aheadSlot()); !s.ok()) return s;
  }
  return {};
}

int PostgresTable::records(std::int64_t& count) {
  // The count query runs only when the table is usable.
  Status status = usable();
  Result result;
  if (status.ok()) {
    status = run("count", [this] { return "SELECT count(*) FROM " + quoted(def_.diskName); }, {}, result);
  }
  if (!status.ok()) return report(status);
  count = integerAt(result.get(), 0, 0);
  return report({});
}

void PostgresTable::setScreen(RecordScreen screen) {
  // Conditions compare by shape, not by value: values go in as parameters (addScreenValues), so
  // queries built for another value still serve.
  const bool sameQueries =
      screen.fields == screen_.fields &&
      std::equal(screen.conditions.begin(), screen.conditions.end(), screen_.conditions.begin(), screen_.conditions.end(),
                 [](const FieldCondition& a, const FieldCondition& b) { return a.sameShape(b); }) &&
      screen.bounds.sameShape(screen_.bounds);
  screen_ = std::move(screen);
  // Rows already read ahead were judged by the former screen, so they are dropped whatever the new
  // screen is.
  dropReadAhead();
  if (sameQueries) return;
  // The screened queries name the screen's columns and conditions: those made for the former ones go.
  std::erase_if(orders_, [](const auto& entry) { return entry.first.first == Reading::Screened; });
  const std::string screened = orderStatement(Reading::Screened, "");
  // The prefix is the screened reading's number and colon, which matches every screened statement
  // id and no other.
  std::erase_if(statements_, [&](const auto& entry) { return entry.first.starts_with(screened); });
}

}  // namespace runtime::storage::postgres
