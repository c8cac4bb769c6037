#pragma once
// What the benchmarks share: where their data is built (once, reused by later runs), one fixture per data
// set, the pairs of runtime and raw SQLite versions of an operation run side by side, the reporter that
// prints their ratios, and the raw decoding of a result row into a record as the program keeps it.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <ostream>
#include <string>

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

// The runtime's ("driver/") and the raw version of one operation, side by side; each is run three times and
// the medians are compared, which keeps the ratio steady on a machine shared with other work.
void registerPair(const std::string& operation, BenchmarkFunction onDriver, BenchmarkFunction onRaw,
                  std::int64_t records, benchmark::TimeUnit unit);

// After the usual table, one line per pair: RATIO <operation>/<records> <driver time / raw time> in CPU
// time (the machines are shared, and wall-clock time then measures the neighbours as much as the code), then
// RATIO_WALL lines with the wall-clock ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  void printRatios(std::ostream& out) const;

 private:
  struct Times {
    double cpu;
    double wall;
  };
  std::map<std::string, Times> times_;
};

// Runs the registered benchmarks with the ratio reporter; main() of a benchmark program.
int runWithRatios(int argc, char** argv);

// Columns first, first + 1, ... (every field, then the memo when the table has one) into the record as the
// program keeps it (Windows-1252 text padded, packed decimals), the work a raw reader has to do.
void readColumns(sqlite3_stmt* statement, int first, runtime::RecordBuffer& record);

}  // namespace bench
