/*
 * Supports the benchmarks: it finds and stamps their cached data sets, registers a runtime and a
 * raw version of each operation in pairs, and reports the ratio of their median times. The
 * reporter stores the median CPU and wall times of each run by name, then matches each driver/
 * name with its raw/ twin. The raw side decodes SQLite rows or binary PostgreSQL rows straight
 * into record buffers. The PostgreSQL helpers wrap libpq and throw on failure. pgFill creates a
 * table through the driver, bulk-loads it with COPY and then rebuilds its indexes.
 */
#include "bench_support.h"

#include <endian.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "runtime/process/last_error.h"
#include "runtime/storage/postgres/pg_connection.h"
#include "runtime/storage/postgres/pg_row_codec.h"
#include "runtime/storage/postgres/pg_schema.h"
#include "runtime/storage/postgres/pg_session.h"
#include "runtime/storage/sqlite/schema.h"
#include "runtime/values/decimal.h"
#include "runtime/values/text.h"
#include "tests/support/pg_cluster.h"

namespace bench {

std::filesystem::path dataRoot() {
  // When the environment variable is set, it takes precedence over the temporary-directory
  // default.
  if (const char* dir = std::getenv("VARNOBC_BENCH_DATA")) return dir;
  return std::filesystem::temp_directory_path() / "varnobc-bench";
}

std::string schemaStamp(std::initializer_list<const runtime::TableDef*> tables) {
  namespace sql = runtime::storage::sqlite;
  // The stamp joins each table's CREATE TABLE and one CREATE INDEX per key, numbered from 1, so a
  // change in any column or key changes the stamp.
  std::string stamp;
  for (const runtime::TableDef* table : tables) {
    stamp += sql::createTableSql(*table) + ";\n";
    for (int key = 1; key <= static_cast<int>(table->keys.size()); ++key)
      stamp += sql::createIndexSql(*table, key) + ";\n";
  }
  return stamp;
}

bool dataSetReady(const std::filesystem::path& dir, const std::string& stamp) {
  std::ifstream mark(dir / "complete", std::ios::binary);
  // A missing mark means the set was never finished and must be built.
  if (!mark) return false;
  const std::string written((std::istreambuf_iterator<char>(mark)), std::istreambuf_iterator<char>());
  // The whole file is compared byte for byte, so a stamp written under an older schema rejects the
  // set.
  return written == stamp;
}

void markDataSetReady(const std::filesystem::path& dir, const std::string& stamp) {
  // Overwrites any earlier mark. Write it only after the set is fully built, because dataSetReady
  // takes the mark as proof of that.
  std::ofstream(dir / "complete", std::ios::binary) << stamp;
}

bool smokeRun() { return std::getenv("VARNOBC_BENCH_SMOKE") != nullptr; }

std::vector<std::int64_t> sizes(std::initializer_list<std::int64_t> full, std::int64_t smoke) {
  // For example, sizes({1000, 100000}, 100) gives {100} in a smoke run and both full sizes
  // otherwise.
  if (smokeRun()) return {smoke};
  return full;
}

void registerPair(const std::string& operation, BenchmarkFunction onDriver, BenchmarkFunction onRaw,
                  std::int64_t records, benchmark::TimeUnit unit, Clock clock) {
  // Registers the operation twice, as driver/<operation> and raw/<operation>, so that printRatios
  // can pair the names; Arg(records) appends /<records> to both.
  for (const auto& [side, function] : {std::pair{"driver/", onDriver}, std::pair{"raw/", onRaw}}) {
    auto* registered = benchmark::RegisterBenchmark((side + operation).c_str(), function)->Arg(records)->Unit(unit);
    if (smokeRun()) {
      // One iteration and one repetition produce no aggregate rows, so the reporter treats the
      // single run as the median.
      registered->Iterations(1)->Repetitions(1);
    } else {
      // Only the aggregates of the three repetitions are reported, and the reporter keeps only the
      // median among them.
      registered->Repetitions(3)->ReportAggregatesOnly(true);
    }
    // Real-time pairs get a non-empty time type in their run name, which ReportRuns records as
    // onWall.
    if (clock == Clock::Wall) registered->UseRealTime();
  }
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // The flag stays set once any run reports an error, so the program ends with status 1.
    failed_ = failed_ || run.error_occurred;
    // A smoke run has one repetition and no aggregates: its single run stands for the median.
    const bool median = run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median" : smokeRun();
    if (run.error_occurred || !median) continue;
    // The key is function name plus args, for example driver/scan/1000 for operation scan with
    // 1000 records. Only error-free median rows reach this line.
    times_[run.run_name.function_name + '/' + run.run_name.args] = {run.GetAdjustedCPUTime(), run.GetAdjustedRealTime(),
                                                                    !run.run_name.time_type.empty()};
  }
}

void RatioReporter::printRatios(std::ostream& out) const {
  // Two passes: the first prints each pair on its own clock (RATIO), the second prints every pair
  // on wall time (RATIO_WALL).
  for (const bool wall : {false, true}) {
    for (const auto& [name, time] : times_) {
      if (!name.starts_with("driver/")) continue;
      const std::string operation = name.substr(std::strlen("driver/"));
      const auto raw = times_.find("raw/" + operation);
      if (raw == times_.end()) continue;
      // A wall-clock pair uses wall time in the first pass as well; CPU pairs switch to wall time
      // only in the second pass.
      const bool onWall = wall || time.onWall;
      const double driverTime = onWall ? time.wall : time.cpu;
      const double rawTime = onWall ? raw->second.wall : raw->second.cpu;
      // A pair whose raw time is zero is skipped. For example, driver 12 ms over raw 8 ms prints
      // RATIO scan/1000 1.5.
      if (rawTime > 0) out << (wall ? "RATIO_WALL " : "RATIO ") << operation << ' ' << driverTime / rawTime << '\n';
    }
  }
}

int runWithRatios(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize removes the flags it recognises; any argument left over ends the program with
  // status 1 before anything runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The ratios are printed after every benchmark has run and the console table is complete.
  reporter.printRatios(std::cout);
  benchmark::Shutdown();
  return reporter.failed() ? 1 : 0;
}

namespace {

// UTF-8 text into a field as the program keeps it: Windows-1252, padded with blanks.
void storeText(char* at, const runtime::FieldDef& f, std::string_view utf8) {
  bool ascii = true;
  // Pure ASCII is stored unchanged; only text with a byte of 0x80 or above goes through fromUtf8.
  for (const char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  runtime::assignFixed(std::span<char>(at, f.size), ascii ? utf8 : std::string_view(runtime::fromUtf8(utf8)));
}

}  // namespace

void readColumns(sqlite3_stmt* s, int first, runtime::RecordBuffer& record) {
  char* bytes = record.bytes().data();
  int column = first;
  // Fields are read in declaration order, one column each starting at first, and written at their
  // offsets in the record's bytes. The query's column order must match.
  for (const runtime::FieldDef& f : record.table().fields) {
    char* at = bytes + f.offset;
    switch (f.type) {
      case runtime::FieldType::Long:
        runtime::storeLong(at, static_cast<std::int32_t>(sqlite3_column_int64(s, column)));
        break;
      case runtime::FieldType::Byte: *at = static_cast<char>(sqlite3_column_int(s, column)); break;
      case runtime::FieldType::Decimal:
        // A decimal column is read as a 64-bit integer, passed to Decimal::cents and packed into
        // the field's width.
        runtime::packDecimal(runtime::Decimal::cents(sqlite3_column_int64(s, column)), std::span<char>(at, f.size));
        break;
      case runtime::FieldType::String:
        storeText(at, f,
                  {reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
                   static_cast<std::size_t>(sqlite3_column_bytes(s, column))});
        break;
    }
    ++column;
  }
  // The memo column, when the table has one, follows the last field; a NULL memo becomes empty
  // text.
  if (record.table().hasMemo()) {
    const auto* memo = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    record.setMemo(memo != nullptr ? runtime::fromUtf8(memo) : std::string());
  }
}

void readColumns(const PGresult* result, int row, int first, runtime::RecordBuffer& record) {
  char* bytes = record.bytes().data();
  int column = first;
  // Binary values are big-endian integers of the column's width, and text's own bytes.
  const auto integer = [&](int at) -> std::int64_t {
    const char* value = PQgetvalue(result, row, at);
    // The value's length selects the width, and the bytes are converted from network byte order:
    // for example, the four bytes 00 00 04 D2 read as 1234. A NULL has length 0 and reads as 0.
    switch (PQgetlength(result, row, at)) {
      case 2: {
        std::uint16_t v;
        // Copying into a local variable avoids an unaligned read from the result's buffer.
        std::memcpy(&v, value, 2);
        return static_cast<std::int16_t>(be16toh(v));
      }
      case 4: {
        std::uint32_t v;
        std::memcpy(&v, value, 4);
        return static_cast<std::int32_t>(be32toh(v));
      }
      case 8: {
        std::uint64_t v;
        std::memcpy(&v, value, 8);
        return static_cast<std::int64_t>(be64toh(v));
      }
      default: return 0;  // NULL
    }
  };
  for (const runtime::FieldDef& f : record.table().fields) {
    char* at = bytes + f.offset;
    switch (f.type) {
      case runtime::FieldType::Long: runtime::storeLong(at, static_cast<std::int32_t>(integer(column))); break;
      case runtime::FieldType::Byte: *at = static_cast<char>(integer(column)); break;
      case runtime::FieldType::Decimal:
        runtime::packDecimal(runtime::Decimal::cents(integer(column)), std::span<char>(at, f.size));
        break;
      case runtime::FieldType::String:
        // Text arrives as UTF-8 bytes with an explicit length, which storeText converts when it is
        // not ASCII.
        storeText(at, f, {PQgetvalue(result, row, column), static_cast<std::size_t>(PQgetlength(result, row, column))});
        break;
    }
    ++column;
  }
  if (record.table().hasMemo()) {
    // A NULL memo has length 0 and gives empty text.
    const char* memo = PQgetvalue(result, row, column);
    record.setMemo(runtime::fromUtf8({memo, static_cast<std::size_t>(PQgetlength(result, row, column))}));
  }
}

// ---- PostgreSQL ----

std::string pgDatabase() { return testing_support::PgCluster::shared().createDatabase(); }

// Saves the connection's round-trip count when constructed; the destructor reports the difference.
RoundTrips::RoundTrips(benchmark::State& state, const std::string& uri)
    : state_(state), uri_(uri), start_(runtime::storage::postgres::threadConnection(uri)->roundTrips()) {}

RoundTrips::~RoundTrips() {
  const std::uint64_t made = runtime::storage::postgres::threadConnection(uri_)->roundTrips() - start_;
  // kAvgIterations divides the total by the iteration count: 30000 round trips over 10000
  // iterations show as 3.
  state_.counters["round_trips"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}

std::string pgColumns(const runtime::TableDef& table, const std::string& alias) {
  namespace pg = runtime::storage::postgres;
  // Without an alias the names are bare; with alias t they become t.rowid, t.<column> and so on.
  const std::string prefix = alias.empty() ? "" : alias + ".";
  // rowid comes first, so the field columns start at index 1 of the result.
  std::string columns = prefix + "rowid";
  for (const runtime::FieldDef& f : table.fields) columns += ", " + prefix + pg::columnName(f);
  if (table.hasMemo()) columns += ", " + prefix + pg::memoColumnName(table);
  return columns;
}

PgConnection pgConnect(const std::string& uri) {
  PgConnection connection(PQconnectdb(uri.c_str()));
  // A null connection means libpq could not allocate one; otherwise the status tells whether the
  // connection succeeded.
  if (!connection || PQstatus(connection.get()) != CONNECTION_OK) {
    throw std::runtime_error("cannot connect to " + uri + ": " +
                             (connection ? PQerrorMessage(connection.get()) : "out of memory"));
  }
  // Sets the client encoding to UTF-8, whatever the server's default, which is what readColumns
  // and storeText expect.
  pgRun(connection.get(), "SET client_encoding = 'UTF8'");
  return connection;
}

void pgRun(PGconn* connection, const std::string& sql) {
  const PgResult result(PQexec(connection, sql.c_str()));
  // A null result is treated as a fatal error.
  const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  // Both statuses count as success, so statements that return rows can be run here as well.
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    throw std::runtime_error(std::string("SQL failed: ") + PQerrorMessage(connection) + "SQL: " + sql);
  }
}

void pgPrepare(PGconn* connection, const std::string& name, const std::string& sql) {
  // Zero parameter types are given, so the server infers them from the SQL.
  const PgResult result(PQprepare(connection, name.c_str(), sql.c_str(), 0, nullptr));
  if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
    throw std::runtime_error(std::string("cannot prepare: ") + PQerrorMessage(connection) + "SQL: " + sql);
  }
}

PgResult pgExecute(PGconn* connection, const std::string& name, std::initializer_list<std::string> params) {
  std::vector<const char*> values;
  for (const std::string& p : params) values.push_back(p.c_str());
  // Parameters are sent as text (null lengths and formats), and the final 1 requests binary
  // results for readColumns.
  PgResult result(
      PQexecPrepared(connection, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 1));
  const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  // On failure a null result is returned, and the error text stays on the connection for
  // PQerrorMessage.
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) result.reset();
  return result;
}

std::int64_t pgReadAll(PGconn* connection, const std::string& query, int batch,
                       const std::function<void(const PGresult*)>& read) {
  // The cursor exists only inside a transaction, hence the BEGIN here and the COMMIT after the
  // loop.
  pgRun(connection, "BEGIN");
  pgRun(connection, "DECLARE everything BINARY NO SCROLL CURSOR FOR " + query);
  const std::string fetch = "FETCH " + std::to_string(batch) + " FROM everything";
  std::int64_t rows = 0;
  // Fetches until a batch comes back short: 25000 rows with batch 10000 take fetches of 10000,
  // 10000 and 5000. When the row count is an exact multiple of the batch, a final empty fetch ends
  // the loop, and read is also called with that empty result.
  for (int fetched = batch; fetched == batch;) {
    const PgResult result(PQexec(connection, fetch.c_str()));
    if (!result || PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
      throw std::runtime_error(std::string("FETCH failed: ") + PQerrorMessage(connection));
    }
    read(result.get());
    fetched = PQntuples(result.get());
    rows += fetched;
  }
  pgRun(connection, "COMMIT");
  return rows;
}

namespace {

// A value as COPY's text format takes it.
void appendCopyValue(std::string& line, const std::string& value) {
  // COPY's text format treats backslash as its escape character, tab as the column separator and
  // newline as the row separator, so these characters and carriage return are escaped.
  for (char c : value) {
    switch (c) {
      case '\\': line += "\\\\"; break;
      case '\t': line += "\\t"; break;
      case '\n': line += "\\n"; break;
      case '\r': line += "\\r"; break;
      default: line += c;
    }
  }
}

void check(int code) {
  // Any nonzero code from a runtime call is thrown with the runtime's last error text.
  if (code != 0) throw std::runtime_error(runtime::lastErrorText());
}

}  // namespace

void pgFill(const std::string& uri, const runtime::TableDef& table,
            const std::function<bool(runtime::RecordBuffer&)>& next) {
  namespace pg = runtime::storage::postgres;
  {
    // The driver creates the table in its own session, which closes at the end of this block
    // before the raw connection opens.
    pg::PostgresSession session(uri);
    auto created = session.table(table);
    check(created->create());
  }
  const PgConnection connection = pgConnect(uri);
  PGconn* c = connection.get();
  // Drops each key's index so that COPY loads the rows without maintaining indexes; they are
  // rebuilt after the load.
  for (const runtime::KeyDef& key : table.keys) pgRun(c, "DROP INDEX " + pg::quoted(key.name));
  std::string columns;
  // This column list leaves out rowid, unlike the list from pgColumns.
  for (const runtime::FieldDef& field : table.fields) columns += (columns.empty() ? "" : ", ") + pg::columnName(field);
  if (table.hasMemo()) columns += ", " + pg::memoColumnName(table);
  {
    const PgResult started(PQexec(c, ("COPY " + pg::quoted(table.diskName) + " (" + columns + ") FROM STDIN").c_str()));
    // The connection must now be in the COPY_IN state; the data itself goes through PQputCopyData.
    if (!started || PQresultStatus(started.get()) != PGRES_COPY_IN) {
      throw std::runtime_error(std::string("COPY failed: ") + PQerrorMessage(c));
    }
  }
  runtime::RecordBuffer record(table);
  std::vector<std::string> values;
  std::string lines;
  const auto send = [&] {
    if (PQputCopyData(c, lines.data(), static_cast<int>(lines.size())) != 1) {
      throw std::runtime_error(std::string("COPY failed: ") + PQerrorMessage(c));
    }
    lines.clear();
  };
  while (next(record)) {
    values.clear();
    // bindRecord produces each field's value as the driver writes it, so the copied rows carry the
    // same text.
    const runtime::storage::Status bound = pg::bindRecord(values, table, record.bytes(), record.memo());
    if (!bound.ok()) throw std::runtime_error(bound.text);
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0) lines += '\t';
      appendCopyValue(lines, values[i]);
    }
    lines += '\n';
    // Data is sent in chunks once the buffer passes 1 << 20 = 1048576 bytes, which bounds memory
    // for large tables.
    if (lines.size() > (1 << 20)) send();
  }
  // Sends whatever remains after the last record, which may be nothing.
  send();
  if (PQputCopyEnd(c, nullptr) != 1) throw std::runtime_error(std::string("COPY failed: ") + PQerrorMessage(c));
  // After PQputCopyEnd, the next result tells whether the load succeeded; the loop that follows
  // drains any remaining results so the connection can take the next statement.
  const PgResult copied(PQgetResult(c));
  if (!copied || PQresultStatus(copied.get()) != PGRES_COMMAND_OK) {
    throw std::runtime_error(std::string("COPY failed: ") + PQerrorMessage(c));
  }
  while (PGresult* rest = PQgetResult(c)) PQclear(rest);
  // The driver's indexes, as its create() and buildKeys() make them.
  pgRun(c, "SET maintenance_work_mem = '256MB'");
  // Rebuilds one index per key, numbered from 1, with the same SQL the driver uses.
  for (int key = 1; key <= static_cast<int>(table.keys.size()); ++key) pgRun(c, pg::createIndexSql(table, key));
  // Runs in autocommit, outside any transaction block, as VACUUM requires.
  pgRun(c, "VACUUM (ANALYZE) " + pg::quoted(table.diskName));
}

}  // namespace bench
