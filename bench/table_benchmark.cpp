// The table layer on COMERCIO against the same work written straight on SQLite's C API, and on the PostgreSQL
// driver against the same work written straight on libpq (the pg/ operations), in one run:
//   seek_*      set the position at a random value of a key and read the next 20 records
//   scan_name   read the whole table in the order of COM1:Por_RazonSocial
//   add_10000   add 10,000 records in one transaction
// with 10^5 and 10^6 records; and raw/pg/round_trip, one round trip to the server and nothing else. The SQLite
// data is built once into $VARNOBC_BENCH_DATA (default: a folder in the temporary directory) and reused by later
// runs; the PostgreSQL data (the same records) once a run, in a throw-away server that the program starts
// (tests/support/pg_cluster.h) and removes. The raw libpq side uses prepared statements with binary results: a
// keyset query on the key's index for a seek, a cursor over one query for the scan, one INSERT a record.
// After the usual table, one line per operation:
//   RATIO <operation>/<records> <driver time / raw time>
// from the medians of three repetitions of each: in CPU time for SQLite (the machines this runs on are shared,
// and wall-clock time then measures the neighbours as much as the code), in wall-clock time for the pg/ pairs
// (the server does its part in processes of its own, which the client's CPU time leaves out). RATIO_WALL lines
// give the wall-clock ratios of every pair. The pg/ driver benchmarks show their round trips to the server per
// iteration (round_trips).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "dictionary/tables.h"
#include "runtime/storage/postgres/pg_schema.h"
#include "runtime/storage/postgres/pg_session.h"
#include "runtime/storage/sqlite/collation.h"
#include "runtime/storage/sqlite/schema.h"
#include "runtime/storage/sqlite/sqlite_session.h"
#include "runtime/values/decimal.h"
#include "runtime/values/record_buffer.h"
#include "runtime/values/text.h"

namespace {

using runtime::RecordBuffer;
using runtime::storage::Table;
namespace OpenMode = runtime::storage::OpenMode;
namespace sql = runtime::storage::sqlite;
namespace pg = runtime::storage::postgres;

const runtime::TableDef& comercio() { return dictionary::tableDef(dictionary::Table::COMERCIO); }
const runtime::FieldDef& field(const char* name) { return *runtime::findField(comercio(), name); }
int keyNumber(const char* name) {
  return static_cast<int>(runtime::findKey(comercio(), name) - comercio().keys.data()) + 1;
}

constexpr int kPage = 20;
constexpr int kAdded = 10000;
constexpr std::int32_t kProvinces[] = {2,  6,  10, 14, 18, 22, 26, 30, 34, 38, 42, 46,
                                       50, 54, 58, 62, 66, 70, 74, 78, 82, 86, 90, 94};

std::string randomWord(std::mt19937& random) {
  static constexpr const char* kSyllables[] = {"ma", "re", "ti", "lo", "su", "ca", "de", "ni", "po", "ra", "el",
                                               "an", "ta", "ve", "mi", "go", "pe", "li", "sa", "to", "ba", "co"};
  std::string word;
  const int syllables = 2 + static_cast<int>(random() % 3);
  for (int i = 0; i < syllables; ++i) word += kSyllables[random() % std::size(kSyllables)];
  word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word;
}

// A name to seek: never past the last stored name (which begins with the last syllable, "Ve"), so that a
// full page always follows.
std::string seekTarget(std::mt19937& random) {
  std::string word;
  do word = randomWord(random);
  while (word[0] == 'V');
  return word;
}

// A business as the program would store it; the number keeps the name unique.
void fillBusiness(RecordBuffer& r, std::int32_t id, std::mt19937& random) {
  r.clear();
  r.setLong(field("COM1:ID"), id);
  r.setString(field("COM1:RAZONSOCIAL"), randomWord(random) + " " + randomWord(random) + " " + std::to_string(id));
  r.setString(field("COM1:NROEMPRESA"), std::to_string(100000 + id));
  r.setString(field("COM1:CUIT"), "30-" + std::to_string(10000000 + id) + "-1");
  r.setLong(field("COM1:PROVINCIA"), kProvinces[random() % std::size(kProvinces)]);
  r.setLong(field("COM1:LOCALIDAD"), static_cast<std::int32_t>(random() % 500));
  r.setString(field("COM1:TELEFONO"), "0362-44" + std::to_string(random() % 100000));
  r.setLong(field("COM1:CONDICIONIVA"), 1);
  r.setString(field("COM1:EMAIL"), "contacto" + std::to_string(id) + "@correo.com.ar");
  r.setDecimal(field("COM1:REMUNART100"), runtime::Decimal::cents(static_cast<std::int64_t>(random() % 100000000)));
  r.setLong(field("COM1:PERSART100"), static_cast<std::int32_t>(random() % 50));
  r.setString(field("COM1:DOMICILIO"), "Calle " + randomWord(random) + " " + std::to_string(random() % 3000));
}

// The data directory with n businesses, built on first use.
std::filesystem::path dataFor(std::int64_t n) {
  const auto dir = bench::dataRoot() / ("comercio-" + std::to_string(n));
  const std::string stamp = bench::schemaStamp({&comercio()});
  if (bench::dataSetReady(dir, stamp)) return dir;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::cerr << "table_benchmark: building " << n << " businesses in " << dir << " (once)\n";
  {
    sql::SqliteSession session(dir);
    auto table = session.table(comercio());
    if (table->create() != 0 || table->open(OpenMode::Default) != 0) throw std::runtime_error(runtime::lastErrorText());
    std::mt19937 random(12345);
    RecordBuffer r(comercio());
    runtime::storage::Transaction transaction(session, 10);
    for (std::int32_t id = 1; id <= n; ++id) {
      fillBusiness(r, id, random);
      if (table->add(r) != 0) throw std::runtime_error(runtime::lastErrorText());
    }
    if (transaction.commit() != 0) throw std::runtime_error(runtime::lastErrorText());
  }
  bench::markDataSetReady(dir, stamp);
  return dir;
}

// The database with the same n businesses on the benchmarks' PostgreSQL server, built on first use in the run.
const std::string& pgDataFor(std::int64_t n) {
  static std::map<std::int64_t, std::string> databases;
  std::string& uri = databases[n];
  if (uri.empty()) {
    std::cerr << "table_benchmark: building " << n << " businesses on the PostgreSQL server (once a run)\n";
    const std::string made = bench::pgDatabase();
    std::mt19937 random(12345);
    std::int32_t id = 0;
    bench::pgFill(made, comercio(), [&](RecordBuffer& r) {
      if (id == n) return false;
      fillBusiness(r, ++id, random);
      return true;
    });
    uri = made;
  }
  return uri;
}

// ---- the table driver ----

enum class Store { Sqlite, Postgres };

template <Store store>
struct DriverFixture {
  explicit DriverFixture(std::int64_t n)
      : session(open(n)), table(session->table(comercio())), record(comercio()), values(comercio()) {
    if (table->open(OpenMode::Default) != 0) throw std::runtime_error(runtime::lastErrorText());
  }
  static std::unique_ptr<runtime::storage::Session> open(std::int64_t n) {
    if constexpr (store == Store::Sqlite) {
      return std::make_unique<sql::SqliteSession>(dataFor(n));
    } else {
      return std::make_unique<pg::PostgresSession>(pgDataFor(n));
    }
  }
  std::unique_ptr<runtime::storage::Session> session;
  std::unique_ptr<Table> table;
  RecordBuffer record;
  RecordBuffer values;
};

template <Store store>
DriverFixture<store>& driver(std::int64_t n) {
  return bench::fixtureFor<DriverFixture<store>>(n);
}

// The round trips to the server of a benchmark on the PostgreSQL driver.
template <Store store>
std::optional<bench::RoundTrips> roundTrips(benchmark::State& state) {
  if constexpr (store == Store::Postgres)
    return std::make_optional<bench::RoundTrips>(state, pgDataFor(state.range(0)));
  return std::nullopt;
}

template <Store store>
void driverSeek(benchmark::State& state, const char* key, bool byName) {
  auto& f = driver<store>(state.range(0));
  const auto trips = roundTrips<store>(state);
  const int number = keyNumber(key);
  f.table->setReadAhead(kPage);
  std::mt19937 random(7);
  for (auto _ : state) {
    f.values.clear();
    if (byName) {
      f.values.setString(field("COM1:RAZONSOCIAL"), seekTarget(random));
    } else {
      f.values.setLong(field("COM1:PROVINCIA"), kProvinces[random() % std::size(kProvinces)]);
    }
    f.table->set(number, f.values);
    for (int i = 0; i < kPage; ++i) {
      if (f.table->next(f.record) != 0) state.SkipWithError("short page");
    }
    benchmark::DoNotOptimize(f.record.bytes().data());
  }
}

template <Store store>
void driverScan(benchmark::State& state) {
  auto& f = driver<store>(state.range(0));
  const auto trips = roundTrips<store>(state);
  f.table->setReadAhead(100);
  for (auto _ : state) {
    f.table->set(keyNumber("COM1:Por_RazonSocial"));
    std::int64_t read = 0;
    while (f.table->next(f.record) == 0) ++read;
    if (read != state.range(0)) state.SkipWithError("scan did not read every record");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Removes what an add benchmark added, outside the timing; on the server, what it leaves of them too.
template <Store store>
void removeAdded(std::int64_t n) {
  if constexpr (store == Store::Sqlite) {
    auto connection = sql::threadConnection(dataFor(n) / sql::kDatabaseFileName);
    if (!connection->execute("DELETE FROM Comercio WHERE rowid > " + std::to_string(n)).ok()) {
      throw std::runtime_error("cleanup failed");
    }
  } else {
    const bench::PgConnection connection = bench::pgConnect(pgDataFor(n));
    bench::pgRun(connection.get(), "DELETE FROM \"Comercio\" WHERE rowid > " + std::to_string(n));
    bench::pgRun(connection.get(), "VACUUM \"Comercio\"");
  }
}

template <Store store>
void driverAdd(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  auto& f = driver<store>(n);
  const auto trips = roundTrips<store>(state);
  std::mt19937 random(99);
  for (auto _ : state) {
    runtime::storage::Transaction transaction(*f.session, 10);
    for (std::int32_t i = 1; i <= kAdded; ++i) {
      fillBusiness(f.record, static_cast<std::int32_t>(n) + i, random);
      if (f.table->add(f.record) != 0) state.SkipWithError("add failed");
    }
    transaction.commit();
    state.PauseTiming();
    removeAdded<store>(n);
    state.ResumeTiming();
  }
}

// ---- the same work straight on SQLite ----

struct Statement {
  sqlite3_stmt* handle = nullptr;
  ~Statement() { sqlite3_finalize(handle); }
};

struct RawFixture {
  explicit RawFixture(std::int64_t n) : record(comercio()) {
    sqlite3_open_v2((dataFor(n) / "radezo.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sql::registerCollations(db);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    const std::string columns = sql::selectedColumns(comercio());
    // The keys' indexes leave out records whose values are all empty, as the driver's do: the queries carry the
    // same condition, or SQLite cannot use them.
    prepare(byName, "SELECT " + columns +
                        " FROM Comercio INDEXED BY \"COM1:Por_RazonSocial\" WHERE RAZONSOCIAL COLLATE "
                        "VARNOBC_NOCASE >= ?1 AND NOT (RAZONSOCIAL = '') ORDER BY RAZONSOCIAL COLLATE VARNOBC_NOCASE, "
                        "rowid LIMIT 20");
    prepare(byProvince,
            "SELECT " + columns +
                " FROM Comercio INDEXED BY \"COM1:Por_Provincia\" WHERE PROVINCIA >= ?1 AND NOT (PROVINCIA = 0) "
                "ORDER BY PROVINCIA, rowid LIMIT 20");
    prepare(scan, "SELECT " + columns +
                      " FROM Comercio INDEXED BY \"COM1:Por_RazonSocial\" WHERE NOT (RAZONSOCIAL = '') ORDER BY "
                      "RAZONSOCIAL COLLATE VARNOBC_NOCASE, rowid");
    prepare(insert, sql::insertSql(comercio()));
  }
  ~RawFixture() {
    for (Statement* s : {&byName, &byProvince, &scan, &insert}) {
      sqlite3_finalize(s->handle);
      s->handle = nullptr;
    }
    sqlite3_close(db);
  }
  void prepare(Statement& s, const std::string& text) {
    if (sqlite3_prepare_v3(db, text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s.handle, nullptr) != SQLITE_OK) {
      throw std::runtime_error(sqlite3_errmsg(db));
    }
  }

  void readRow(sqlite3_stmt* s) { bench::readColumns(s, 1, record); }

  int readRows(sqlite3_stmt* s) {
    int rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
      readRow(s);
      ++rows;
    }
    sqlite3_reset(s);
    return rows;
  }

  sqlite3* db = nullptr;
  Statement byName;
  Statement byProvince;
  Statement scan;
  Statement insert;
  RecordBuffer record;
};

RawFixture& raw(std::int64_t n) { return bench::fixtureFor<RawFixture>(n); }

void rawSeek(benchmark::State& state, bool byName) {
  RawFixture& f = raw(state.range(0));
  std::mt19937 random(7);
  for (auto _ : state) {
    sqlite3_stmt* s = byName ? f.byName.handle : f.byProvince.handle;
    if (byName) {
      const std::string word = seekTarget(random);
      sqlite3_bind_text(s, 1, word.data(), static_cast<int>(word.size()), SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_int(s, 1, kProvinces[random() % std::size(kProvinces)]);
    }
    if (f.readRows(s) != kPage) state.SkipWithError("short page");
    benchmark::DoNotOptimize(f.record.bytes().data());
  }
}

void rawScan(benchmark::State& state) {
  RawFixture& f = raw(state.range(0));
  for (auto _ : state) {
    if (f.readRows(f.scan.handle) != state.range(0)) state.SkipWithError("scan did not read every record");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void rawAdd(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  RawFixture& f = raw(n);
  std::mt19937 random(99);
  RecordBuffer r(comercio());
  for (auto _ : state) {
    sqlite3_exec(f.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (std::int32_t i = 1; i <= kAdded; ++i) {
      fillBusiness(r, static_cast<std::int32_t>(n) + i, random);
      sqlite3_stmt* s = f.insert.handle;
      int column = 1;
      for (const runtime::FieldDef& field : comercio().fields) {
        switch (field.type) {
          case runtime::FieldType::Long: sqlite3_bind_int(s, column, r.getLong(field)); break;
          case runtime::FieldType::Byte: sqlite3_bind_int(s, column, r.getByte(field)); break;
          case runtime::FieldType::Decimal:
            sqlite3_bind_int64(s, column, static_cast<std::int64_t>(r.getDecimal(field).unitsAt(2)));
            break;
          case runtime::FieldType::String: {
            const std::string text = runtime::toUtf8(runtime::clip(r.getString(field)));
            sqlite3_bind_text(s, column, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
          }
        }
        ++column;
      }
      sqlite3_bind_text(s, column, "", 0, SQLITE_STATIC);
      if (sqlite3_step(s) != SQLITE_DONE) state.SkipWithError("insert failed");
      sqlite3_reset(s);
    }
    sqlite3_exec(f.db, "COMMIT", nullptr, nullptr, nullptr);
    state.PauseTiming();
    sqlite3_exec(f.db, ("DELETE FROM Comercio WHERE rowid > " + std::to_string(n)).c_str(), nullptr, nullptr, nullptr);
    state.ResumeTiming();
  }
}

// ---- the same work straight on libpq ----

struct PgRawFixture {
  explicit PgRawFixture(std::int64_t n) : connection(bench::pgConnect(pgDataFor(n))), record(comercio()) {
    PGconn* c = connection.get();
    const std::string select = "SELECT " + bench::pgColumns(comercio()) + " FROM \"Comercio\"";
    // The indexes are those of the driver: a name through the key function, in the "C" collation; every key's
    // index leaves out the records whose values are all empty, so the queries repeat that condition.
    const std::string name = "varnobc_clave(\"RAZONSOCIAL\") COLLATE \"C\"";
    bench::pgPrepare(c, "by_name",
                     select + " WHERE " + name +
                         " >= varnobc_clave($1::text) AND NOT (\"RAZONSOCIAL\" = '') ORDER BY " + name + " LIMIT 20");
    bench::pgPrepare(c, "by_province",
                     select +
                         " WHERE \"PROVINCIA\" >= $1::integer AND NOT (\"PROVINCIA\" = 0) ORDER BY \"PROVINCIA\", "
                         "rowid LIMIT 20");
    scan = select + " WHERE NOT (\"RAZONSOCIAL\" = '') ORDER BY " + name;
    bench::pgPrepare(c, "nothing", "SELECT 1");
    std::string names;
    std::string values;
    int column = 0;
    for (const runtime::FieldDef& field : comercio().fields) {
      names += (names.empty() ? "" : ", ") + pg::columnName(field);
      values += (values.empty() ? "$" : ", $") + std::to_string(++column);
    }
    bench::pgPrepare(c, "insert",
                     "INSERT INTO \"Comercio\" (" + names + ", " + pg::memoColumnName(comercio()) + ") VALUES (" +
                         values + ", $" + std::to_string(column + 1) + ")");
  }

  int readRows(const PGresult* result) {
    const int rows = result != nullptr ? PQntuples(result) : -1;
    for (int row = 0; row < rows; ++row) bench::readColumns(result, row, 1, record);
    return rows;
  }

  bench::PgConnection connection;
  RecordBuffer record;
  std::string scan;  // read through a cursor
};

PgRawFixture& pgRaw(std::int64_t n) { return bench::fixtureFor<PgRawFixture>(n); }

void pgRawSeek(benchmark::State& state, bool byName) {
  PgRawFixture& f = pgRaw(state.range(0));
  std::mt19937 random(7);
  for (auto _ : state) {
    const std::string value =
        byName ? seekTarget(random) : std::to_string(kProvinces[random() % std::size(kProvinces)]);
    const bench::PgResult result = bench::pgExecute(f.connection.get(), byName ? "by_name" : "by_province", {value});
    if (f.readRows(result.get()) != kPage) state.SkipWithError("short page");
    benchmark::DoNotOptimize(f.record.bytes().data());
  }
}

void pgRawScan(benchmark::State& state) {
  PgRawFixture& f = pgRaw(state.range(0));
  for (auto _ : state) {
    const std::int64_t rows =
        bench::pgReadAll(f.connection.get(), f.scan, bench::kPgFetch, [&](const PGresult* r) { f.readRows(r); });
    if (rows != state.range(0)) state.SkipWithError("scan did not read every record");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One round trip to the server and nothing else, to read the pg/ pairs by: a driver that sends k statements more
// than the raw side takes about k of these longer (they cost more on a busy machine).
void pgRoundTrip(benchmark::State& state) {
  PgRawFixture& f = pgRaw(state.range(0));
  for (auto _ : state) {
    if (!bench::pgExecute(f.connection.get(), "nothing", {})) state.SkipWithError("SELECT 1 failed");
  }
}

void pgRawAdd(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  PgRawFixture& f = pgRaw(n);
  PGconn* c = f.connection.get();
  std::mt19937 random(99);
  RecordBuffer r(comercio());
  std::vector<std::string> params;
  std::vector<const char*> values;
  for (auto _ : state) {
    bench::pgRun(c, "BEGIN");
    for (std::int32_t i = 1; i <= kAdded; ++i) {
      fillBusiness(r, static_cast<std::int32_t>(n) + i, random);
      params.clear();
      for (const runtime::FieldDef& field : comercio().fields) {
        switch (field.type) {
          case runtime::FieldType::Long: params.push_back(std::to_string(r.getLong(field))); break;
          case runtime::FieldType::Byte: params.push_back(std::to_string(r.getByte(field))); break;
          case runtime::FieldType::Decimal:
            params.push_back(std::to_string(static_cast<std::int64_t>(r.getDecimal(field).unitsAt(2))));
            break;
          case runtime::FieldType::String: params.push_back(runtime::toUtf8(runtime::clip(r.getString(field)))); break;
        }
      }
      params.emplace_back();
      values.clear();
      for (const std::string& p : params) values.push_back(p.c_str());
      const bench::PgResult inserted(
          PQexecPrepared(c, "insert", static_cast<int>(values.size()), values.data(), nullptr, nullptr, 1));
      if (!inserted || PQresultStatus(inserted.get()) != PGRES_COMMAND_OK) state.SkipWithError("insert failed");
    }
    bench::pgRun(c, "COMMIT");
    state.PauseTiming();
    removeAdded<Store::Postgres>(n);
    state.ResumeTiming();
  }
}

using bench::registerPair;

void registerAll() {
  using bench::Clock;
  constexpr Store sqlite = Store::Sqlite;
  constexpr Store postgres = Store::Postgres;
  for (const std::int64_t n : bench::sizes({100000, 1000000}, 1000)) {
    registerPair(
        "seek_name", [](benchmark::State& s) { driverSeek<sqlite>(s, "COM1:Por_RazonSocial", true); },
        [](benchmark::State& s) { rawSeek(s, true); }, n, benchmark::kMicrosecond);
    registerPair(
        "seek_province", [](benchmark::State& s) { driverSeek<sqlite>(s, "COM1:Por_Provincia", false); },
        [](benchmark::State& s) { rawSeek(s, false); }, n, benchmark::kMicrosecond);
    registerPair("scan_name", driverScan<sqlite>, rawScan, n, benchmark::kMillisecond);
    registerPair("add_10000", driverAdd<sqlite>, rawAdd, n, benchmark::kMillisecond);
    registerPair(
        "pg/seek_name", [](benchmark::State& s) { driverSeek<postgres>(s, "COM1:Por_RazonSocial", true); },
        [](benchmark::State& s) { pgRawSeek(s, true); }, n, benchmark::kMicrosecond, Clock::Wall);
    registerPair(
        "pg/seek_province", [](benchmark::State& s) { driverSeek<postgres>(s, "COM1:Por_Provincia", false); },
        [](benchmark::State& s) { pgRawSeek(s, false); }, n, benchmark::kMicrosecond, Clock::Wall);
    registerPair("pg/scan_name", driverScan<postgres>, pgRawScan, n, benchmark::kMillisecond, Clock::Wall);
    registerPair("pg/add_10000", driverAdd<postgres>, pgRawAdd, n, benchmark::kMillisecond, Clock::Wall);
    benchmark::RegisterBenchmark("raw/pg/round_trip", pgRoundTrip)
        ->Arg(n)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerAll();
  return bench::runWithRatios(argc, argv);
}
