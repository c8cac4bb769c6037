#pragma once
// What the benchmarks share: where their data is built (once, reused by later runs; on PostgreSQL once a run,
// in a throw-away server), one fixture per data set, the pairs of runtime and raw versions of an operation run
// side by side, the reporter that prints their ratios, and the raw decoding of a result row (SQLite's, or
// PostgreSQL's in binary) into a record as the program keeps it.

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/values/record_buffer.h"
#include "runtime/values/record_layout.h"

namespace bench {

// $VARNOBC_BENCH_DATA, or a folder in the temporary directory.
std::filesystem::path dataRoot();

// A data set is reused only while the tables' SQL (columns and indexes) is what the program makes today: the
// stamp is that SQL, written into the set's "complete" mark when it is built. A set built before the tables or
// keys changed is built again instead of failing (or measuring indexes the program no longer has).
std::string schemaStamp(std::initializer_list<const runtime::TableDef*> tables);
bool dataSetReady(const std::filesystem::path& dir, const std::string& stamp);
void markDataSetReady(const std::filesystem::path& dir, const std::string& stamp);

// One fixture of each kind per data set, made on first use and kept for the whole run.
template <class Fixture>
Fixture& fixtureFor(std::int64_t n) {
  static std::map<std::int64_t, std::unique_ptr<Fixture>> fixtures;
  auto& slot = fixtures[n];
  if (!slot) slot = std::make_unique<Fixture>(n);
  return *slot;
}

using BenchmarkFunction = void (*)(benchmark::State&);

// A smoke run ($VARNOBC_BENCH_SMOKE set, as the test suite runs every benchmark): each pair runs once, on the
// small data set only, so that a benchmark that no longer runs to the end fails the suite instead of rotting.
bool smokeRun();
// The data set sizes to register: every one of full, or only smoke in a smoke run.
std::vector<std::int64_t> sizes(std::initializer_list<std::int64_t> full, std::int64_t smoke);

// What a pair is compared on. CPU time where the work is done in the benchmark's process (SQLite): the
// machines are shared, and wall-clock time then measures the neighbours as much as the code. Wall-clock time
// where a server does part of the work in processes of its own (PostgreSQL), which the client's CPU time
// leaves out; those pairs' iterations are also timed on the wall clock.
enum class Clock { Cpu, Wall };

// The runtime's ("driver/") and the raw version of one operation, side by side; each is run three times and
// the medians are compared, which keeps the ratio steady on a machine shared with other work (once each in a
// smoke run).
void registerPair(const std::string& operation, BenchmarkFunction onDriver, BenchmarkFunction onRaw,
                  std::int64_t records, benchmark::TimeUnit unit, Clock clock = Clock::Cpu);

// After the usual table, one line per pair: RATIO <operation>/<records> <driver time / raw time> on the pair's
// clock (the PostgreSQL pairs, named pg/..., on wall-clock time), then RATIO_WALL lines with the wall-clock
// ratios of every pair.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  void printRatios(std::ostream& out) const;
  // Some run ended in an error (SkipWithError): the program then fails.
  bool failed() const { return failed_; }

 private:
  struct Times {
    double cpu;
    double wall;
    bool onWall;  // the pair is compared on wall-clock time
  };
  std::map<std::string, Times> times_;
  bool failed_ = false;
};

// Runs the registered benchmarks with the ratio reporter; main() of a benchmark program. Status 1 when a
// benchmark reported an error.
int runWithRatios(int argc, char** argv);

// Columns first, first + 1, ... (every field, then the memo when the table has one) into the record as the
// program keeps it (Windows-1252 text padded, packed decimals), the work a raw reader has to do.
void readColumns(sqlite3_stmt* statement, int first, runtime::RecordBuffer& record);

// The same from a PostgreSQL result in binary format (integer, smallint and bigint columns, text as UTF-8); a
// NULL reads as the cleared field.
void readColumns(const PGresult* result, int row, int first, runtime::RecordBuffer& record);

// ---- PostgreSQL ----

// A new database of the benchmarks' throw-away server (started on first use, stopped and removed when the
// program ends): its URI.
std::string pgDatabase();

// Creates a table in a PostgreSQL database through the driver and fills it: without its indexes, the records
// that next gives (until it answers false) are copied in, each as the driver writes it; then the driver's
// indexes are made, and the table is vacuumed and analyzed, as a server that has been running would have it.
void pgFill(const std::string& uri, const runtime::TableDef& table,
            const std::function<bool(runtime::RecordBuffer&)>& next);

// "rowid, <field columns>, <memo column>" of a table (each after "alias." when given): the columns
// bench::readColumns takes from the first on.
std::string pgColumns(const runtime::TableDef& table, const std::string& alias = {});

// Shows the round trips the calling thread's connection to a PostgreSQL database made over a benchmark's
// iterations, as the counter round_trips (a mean per iteration).
class RoundTrips {
 public:
  RoundTrips(benchmark::State& state, const std::string& uri);
  ~RoundTrips();
  RoundTrips(const RoundTrips&) = delete;
  RoundTrips& operator=(const RoundTrips&) = delete;

 private:
  benchmark::State& state_;
  std::string uri_;
  std::uint64_t start_;
};

// A connection of the raw side; throws when it cannot connect.
struct PgConnectionDeleter {
  void operator()(PGconn* connection) const { PQfinish(connection); }
};
using PgConnection = std::unique_ptr<PGconn, PgConnectionDeleter>;
PgConnection pgConnect(const std::string& uri);
// Runs a statement of the raw side that must succeed (throws with the server's message otherwise).
void pgRun(PGconn* connection, const std::string& sql);
// Prepares a statement of the raw side under name, for pgExecute.
void pgPrepare(PGconn* connection, const std::string& name, const std::string& sql);
// Reads every row of a query of the raw side through a cursor with binary results, batch rows a fetch, handing
// each batch to read; the number of rows read. kPgFetch rows a fetch keep the round trips few (ten for 10^5
// rows) and the client's memory small; one result of every row is no faster.
inline constexpr int kPgFetch = 10000;
std::int64_t pgReadAll(PGconn* connection, const std::string& query, int batch,
                       const std::function<void(const PGresult*)>& read);
struct PgResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using PgResult = std::unique_ptr<PGresult, PgResultDeleter>;
// Runs a prepared statement with text parameters, results in binary; null when it failed.
PgResult pgExecute(PGconn* connection, const std::string& name, std::initializer_list<std::string> params);

}  // namespace bench
