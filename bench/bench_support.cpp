#include "bench_support.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <string_view>

#include "runtime/storage/sqlite/schema.h"
#include "runtime/values/decimal.h"
#include "runtime/values/text.h"

namespace bench {

std::filesystem::path dataRoot() {
  if (const char* dir = std::getenv("VARNOBC_BENCH_DATA")) return dir;
  return std::filesystem::temp_directory_path() / "varnobc-bench";
}

std::string schemaStamp(std::initializer_list<const runtime::TableDef*> tables) {
  namespace sql = runtime::storage::sqlite;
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
  if (!mark) return false;
  const std::string written((std::istreambuf_iterator<char>(mark)), std::istreambuf_iterator<char>());
  return written == stamp;
}

void markDataSetReady(const std::filesystem::path& dir, const std::string& stamp) {
  std::ofstream(dir / "complete", std::ios::binary) << stamp;
}

void registerPair(const std::string& operation, BenchmarkFunction onDriver, BenchmarkFunction onRaw,
                  std::int64_t records, benchmark::TimeUnit unit) {
  for (const auto& [side, function] : {std::pair{"driver/", onDriver}, std::pair{"raw/", onRaw}}) {
    benchmark::RegisterBenchmark((side + operation).c_str(), function)
        ->Arg(records)
        ->Unit(unit)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
  }
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred || run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
    times_[run.run_name.function_name + '/' + run.run_name.args] = {run.GetAdjustedCPUTime(),
                                                                    run.GetAdjustedRealTime()};
  }
}

void RatioReporter::printRatios(std::ostream& out) const {
  for (const bool wall : {false, true}) {
    for (const auto& [name, time] : times_) {
      if (!name.starts_with("driver/")) continue;
      const std::string operation = name.substr(std::strlen("driver/"));
      const auto raw = times_.find("raw/" + operation);
      if (raw == times_.end()) continue;
      const double driverTime = wall ? time.wall : time.cpu;
      const double rawTime = wall ? raw->second.wall : raw->second.cpu;
      if (rawTime > 0) out << (wall ? "RATIO_WALL " : "RATIO ") << operation << ' ' << driverTime / rawTime << '\n';
    }
  }
}

int runWithRatios(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios(std::cout);
  benchmark::Shutdown();
  return 0;
}

void readColumns(sqlite3_stmt* s, int first, runtime::RecordBuffer& record) {
  char* bytes = record.bytes().data();
  int column = first;
  for (const runtime::FieldDef& f : record.table().fields) {
    char* at = bytes + f.offset;
    switch (f.type) {
      case runtime::FieldType::Long:
        runtime::storeLong(at, static_cast<std::int32_t>(sqlite3_column_int64(s, column)));
        break;
      case runtime::FieldType::Byte: *at = static_cast<char>(sqlite3_column_int(s, column)); break;
      case runtime::FieldType::Decimal:
        runtime::packDecimal(runtime::Decimal::cents(sqlite3_column_int64(s, column)), std::span<char>(at, f.size));
        break;
      case runtime::FieldType::String: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
        const auto length = static_cast<std::size_t>(sqlite3_column_bytes(s, column));
        bool ascii = true;
        for (std::size_t i = 0; i < length; ++i) ascii = ascii && static_cast<unsigned char>(text[i]) < 0x80;
        runtime::assignFixed(std::span<char>(at, f.size), ascii ? std::string_view(text, length)
                                                                : std::string_view(runtime::fromUtf8({text, length})));
        break;
      }
    }
    ++column;
  }
  if (record.table().hasMemo()) {
    const auto* memo = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    record.setMemo(memo != nullptr ? runtime::fromUtf8(memo) : std::string());
  }
}

}  // namespace bench
