// importar on SQLite against SQLite's own bulk path: the same rows read from a CSV file (every line parsed, decoded
// and checked as the import checks it: sizes, numbers, dates, the CUIT, the codes that must exist, the unique
// keys, in the file and in the store) and stored through the table layer in one transaction, against prepared
// INSERTs of the same rows, already in memory, in one transaction on SQLite's C API:
//   comercio      businesses, each pointing at a province
//   cta_comercio  declarations, each pointing at one of 1,000 stored businesses
// Each iteration starts from the same store (copied in while the clock is stopped). The sizes of the office this
// is for are 10^5 businesses and 10^6 declarations; the smaller ones run quickly
// (--benchmark_filter=/10000/). One RATIO line per pair after the table (bench_support.h).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "data/csv.h"
#include "data/csv_values.h"
#include "dictionary/tables.h"
#include "procedures/table_import.h"
#include "procedures/valida_cuit.h"
#include "runtime/process/last_error.h"
#include "runtime/storage/sqlite/collation.h"
#include "runtime/storage/sqlite/schema.h"
#include "runtime/storage/sqlite/sqlite_session.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"
#include "runtime/values/record_buffer.h"
#include "runtime/values/text.h"

namespace {

using dictionary::Table;
using runtime::RecordBuffer;
namespace OpenMode = runtime::storage::OpenMode;
namespace sql = runtime::storage::sqlite;

constexpr std::int32_t kBusinessesOfDeclarations = 1000;
constexpr std::int32_t kProvinces[] = {2, 6, 10, 14, 18, 22, 26, 30, 34, 38, 42, 46};

const runtime::TableDef& def(Table table) { return dictionary::tableDef(table); }
const runtime::FieldDef& field(Table table, const char* name) { return *runtime::findField(def(table), name); }

RecordBuffer business(std::int32_t id) {
  RecordBuffer r(def(Table::COMERCIO));
  r.setLong(field(Table::COMERCIO, "COM1:ID"), id);
  r.setString(field(Table::COMERCIO, "COM1:RAZONSOCIAL"), "Comercio Ñandú " + std::to_string(id));
  char digits[16];
  std::snprintf(digits, sizeof digits, "30%08d0", id % 100000000);
  r.setString(field(Table::COMERCIO, "COM1:CUIT"), procedures::Valida_CUIT(digits));
  r.setLong(field(Table::COMERCIO, "COM1:PROVINCIA"), kProvinces[id % std::size(kProvinces)]);
  r.setString(field(Table::COMERCIO, "COM1:DOMICILIO"), "Calle " + std::to_string(id % 3000) + "; local 2");
  r.setLong(field(Table::COMERCIO, "COM1:INICIOACTIVIDAD"), runtime::makeDate(1 + id % 28, 1 + id % 12, 1990 + id % 30));
  r.setDecimal(field(Table::COMERCIO, "COM1:ACTAS"), runtime::Decimal::cents(id * 37 % 1000000));
  r.setMemo(id % 10 == 0 ? "Atiende de mañana; \"pagó\"\nen término." : "");
  return r;
}

RecordBuffer declaration(std::int32_t id) {
  RecordBuffer r(def(Table::CTA_COMERCIO));
  r.setLong(field(Table::CTA_COMERCIO, "CTA2:ID"), id);
  r.setLong(field(Table::CTA_COMERCIO, "CTA2:COMERCIO"), 1 + id % kBusinessesOfDeclarations);
  r.setLong(field(Table::CTA_COMERCIO, "CTA2:FECHA"), runtime::makeDate(1, 1 + id % 12, 2000 + id % 25));
  r.setDecimal(field(Table::CTA_COMERCIO, "CTA2:REMUNART100"), runtime::Decimal::cents(id * 7919LL % 100000000));
  r.setLong(field(Table::CTA_COMERCIO, "CTA2:EMPLEAART100"), id % 40);
  r.setDecimal(field(Table::CTA_COMERCIO, "CTA2:DEPOSIART100"), runtime::Decimal::cents(id * 31LL % 1000000));
  r.setLong(field(Table::CTA_COMERCIO, "CTA2:FECHAPAGO"), runtime::makeDate(10, 1 + id % 12, 2000 + id % 25));
  r.setString(field(Table::CTA_COMERCIO, "CTA2:BOLETA"), std::to_string(100000 + id));
  return r;
}

// The rows of one pair, in memory for the raw side and as a CSV file for the import.
struct Rows {
  Table table;
  std::vector<RecordBuffer> records;
  std::string csv;
  std::filesystem::path start;  // the store each iteration starts from
};

std::string csvOf(const runtime::TableDef& table, const std::vector<RecordBuffer>& records) {
  const auto columns = data::csv::columnsOf(table);
  std::string out;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) out += ';';
    out += runtime::toUtf8(columns[i].name(table));
  }
  out += data::csv::kRecordEnd;
  std::string cell;
  std::string why;
  for (const RecordBuffer& record : records) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) out += ';';
      cell.clear();
      data::csv::formatCell(record, columns[i], ',', cell, why);
      data::csv::appendField(out, runtime::toUtf8(cell), ';');
    }
    out += data::csv::kRecordEnd;
  }
  return out;
}

void check(int code) {
  if (code != 0) throw std::runtime_error(runtime::lastErrorText());
}

// Every table created, the provinces in, and for declarations the businesses they point at.
std::filesystem::path startingStore(Table table) {
  const auto dir = bench::dataRoot() / ("import-start-" + std::string(def(table).name));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  sql::SqliteSession session(dir);
  for (const auto& each : dictionary::kTables) check(session.table(each)->create());
  runtime::storage::Transaction transaction(session, 10);
  auto provinces = session.table(def(Table::PROVINCIA));
  check(provinces->open(OpenMode::Default));
  RecordBuffer province(def(Table::PROVINCIA));
  for (const std::int32_t id : kProvinces) {
    province.setLong(field(Table::PROVINCIA, "PR1:ID"), id);
    province.setString(field(Table::PROVINCIA, "PR1:DESCRIPCION"), "Provincia " + std::to_string(id));
    check(provinces->add(province));
  }
  if (table == Table::CTA_COMERCIO) {
    auto businesses = session.table(def(Table::COMERCIO));
    check(businesses->open(OpenMode::Default));
    for (std::int32_t id = 1; id <= kBusinessesOfDeclarations; ++id) check(businesses->add(business(id)));
  }
  check(transaction.commit());
  return dir;
}

Rows& rowsFor(Table table, std::int64_t n) {
  static std::map<std::pair<Table, std::int64_t>, std::unique_ptr<Rows>> all;
  auto& slot = all[{table, n}];
  if (!slot) {
    slot = std::make_unique<Rows>();
    slot->table = table;
    for (std::int32_t id = 1; id <= n; ++id) {
      slot->records.push_back(table == Table::COMERCIO ? business(id) : declaration(id));
    }
    slot->csv = csvOf(def(table), slot->records);
    slot->start = startingStore(table);
  }
  return *slot;
}

// A copy of the starting store, made while the clock is stopped.
std::filesystem::path freshStore(benchmark::State& state, const Rows& rows) {
  state.PauseTiming();
  const auto dir = bench::dataRoot() / "import-work";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(rows.start / sql::kDatabaseFileName, dir / sql::kDatabaseFileName);
  state.ResumeTiming();
  return dir;
}

template <Table T>
void driverImport(benchmark::State& state) {
  Rows& rows = rowsFor(T, state.range(0));
  for (auto _ : state) {
    const auto dir = freshStore(state, rows);
    sql::SqliteSession session(dir);
    std::istringstream in(rows.csv);
    const procedures::TableImport done = procedures::importTable(
        session, def(T), in, {}, [&state](const procedures::ImportRefusal& refusal) {
          state.SkipWithError(("refused line " + std::to_string(refusal.line) + ": " + refusal.reason).c_str());
        });
    if (!done.complete() || done.added != state.range(0)) state.SkipWithError(("import failed: " + done.failure).c_str());
  }
}

template <Table T>
void rawInsert(benchmark::State& state) {
  Rows& rows = rowsFor(T, state.range(0));
  const runtime::TableDef& table = def(T);
  for (auto _ : state) {
    const auto dir = freshStore(state, rows);
    sqlite3* db = nullptr;
    sqlite3_open_v2((dir / sql::kDatabaseFileName).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sql::registerCollations(db);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql::insertSql(table).c_str(), -1, &s, nullptr);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const RecordBuffer& r : rows.records) {
      int column = 1;
      for (const runtime::FieldDef& f : table.fields) {
        switch (f.type) {
          case runtime::FieldType::Long: sqlite3_bind_int(s, column, r.getLong(f)); break;
          case runtime::FieldType::Byte: sqlite3_bind_int(s, column, r.getByte(f)); break;
          case runtime::FieldType::Decimal:
            sqlite3_bind_int64(s, column, static_cast<std::int64_t>(r.getDecimal(f).unitsAt(2)));
            break;
          case runtime::FieldType::String: {
            const std::string text = runtime::toUtf8(runtime::clip(r.getString(f)));
            sqlite3_bind_text(s, column, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
          }
        }
        ++column;
      }
      if (table.hasMemo()) {
        const std::string memo = runtime::toUtf8(r.memo());
        sqlite3_bind_text(s, column, memo.data(), static_cast<int>(memo.size()), SQLITE_TRANSIENT);
      }
      if (sqlite3_step(s) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
      sqlite3_reset(s);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(s);
    sqlite3_close(db);
  }
}

void registerAll() {
  for (const std::int64_t n : bench::sizes({10000, 100000}, 1000)) {
    bench::registerPair("import/comercio", driverImport<Table::COMERCIO>, rawInsert<Table::COMERCIO>, n,
                        benchmark::kMillisecond);
  }
  for (const std::int64_t n : bench::sizes({10000, 100000, 1000000}, 1000)) {
    bench::registerPair("import/cta_comercio", driverImport<Table::CTA_COMERCIO>, rawInsert<Table::CTA_COMERCIO>, n,
                        benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerAll();
  return bench::runWithRatios(argc, argv);
}
