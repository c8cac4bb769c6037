// Views over CTA_COMERCIO joined to COMERCIO (10^6 declarations of 10^4 businesses, one a month over 100
// months) against the same work written as one SQL query on SQLite's C API, in one run:
//   business_year  the declarations of one business in 2020: a range on the business in the order of
//                  CTA2:Por_Com_fecha and the filter YEAR(CTA2:Fecha) = 2020 (12 rows)
//   scan_year      every declaration of 2020 in the table's own order: a full scan with the same filter
//                  (120,000 rows of 10^6)
// Each row read comes with its business. The raw side computes the year with SQLite's own date functions
// and decodes the same columns into the same records. The data is built once into $VARNOBC_BENCH_DATA
// (default: a folder in the temporary directory). RATIO lines as in table_benchmark.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "bench_support.h"
#include "dictionary/records.h"
#include "dictionary/tables.h"
#include "runtime/expressions/expression_bindings.h"
#include "runtime/storage/sqlite/collation.h"
#include "runtime/storage/sqlite/schema.h"
#include "runtime/storage/sqlite/sqlite_session.h"
#include "runtime/storage/view.h"
#include "runtime/values/date.h"
#include "runtime/values/record_buffer.h"

namespace {

using runtime::RecordBuffer;
using runtime::storage::View;
namespace OpenMode = runtime::storage::OpenMode;
namespace sql = runtime::storage::sqlite;

constexpr std::int32_t kBusinesses = 10000;
constexpr int kMonths = 100;  // from January 2015
constexpr int kYear = 2020;
constexpr std::int64_t kDeclarations = std::int64_t{kBusinesses} * kMonths;
constexpr int kRowsInYear = 12;

const runtime::TableDef& comercio() { return dictionary::tableDef(dictionary::Table::COMERCIO); }
const runtime::TableDef& declaraciones() { return dictionary::tableDef(dictionary::Table::CTA_COMERCIO); }
const runtime::FieldDef& field(const runtime::TableDef& table, const char* name) {
  return *runtime::findField(table, name);
}
int keyNumber(const runtime::TableDef& table, const char* name) {
  return static_cast<int>(runtime::findKey(table, name) - table.keys.data()) + 1;
}

void check(int code) {
  if (code != 0) throw std::runtime_error(runtime::lastErrorText());
}

// The data directory with the businesses and their declarations, built on first use.
std::filesystem::path data() {
  const auto dir = bench::dataRoot() / ("declaraciones-" + std::to_string(kDeclarations));
  const std::string stamp = bench::schemaStamp({&comercio(), &declaraciones()});
  if (bench::dataSetReady(dir, stamp)) return dir;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::cerr << "view_benchmark: building " << kDeclarations << " declarations in " << dir << " (once)\n";
  {
    sql::SqliteSession session(dir);
    auto businesses = session.table(comercio());
    auto declarations = session.table(declaraciones());
    for (auto* table : {businesses.get(), declarations.get()}) {
      check(table->create());
      check(table->open(OpenMode::Default));
    }
    std::mt19937 random(2020);
    runtime::storage::Transaction transaction(session, 10);
    RecordBuffer b(comercio());
    for (std::int32_t id = 1; id <= kBusinesses; ++id) {
      b.clear();
      b.setLong(field(comercio(), "COM1:ID"), id);
      b.setString(field(comercio(), "COM1:RAZONSOCIAL"), "Comercio " + std::to_string(id));
      b.setString(field(comercio(), "COM1:NROEMPRESA"), std::to_string(100000 + id));
      b.setString(field(comercio(), "COM1:CUIT"), "30-" + std::to_string(10000000 + id) + "-1");
      check(businesses->add(b));
    }
    // Declarations come in month by month, so one business's rows lie all over the table.
    RecordBuffer d(declaraciones());
    for (int month = 0; month < kMonths; ++month) {
      for (std::int32_t business = 1; business <= kBusinesses; ++business) {
        d.clear();
        d.setLong(field(declaraciones(), "CTA2:ID"), month * kBusinesses + business);
        d.setLong(field(declaraciones(), "CTA2:FECHA"),
                  runtime::makeDate(1 + business % 28, 1 + month % 12, 2015 + month / 12));
        d.setLong(field(declaraciones(), "CTA2:COMERCIO"), business);
        d.setDecimal(field(declaraciones(), "CTA2:REMUNART100"),
                     runtime::Decimal::cents(static_cast<std::int64_t>(random() % 100000000)));
        d.setLong(field(declaraciones(), "CTA2:EMPLEAART100"), static_cast<std::int32_t>(random() % 50));
        d.setString(field(declaraciones(), "CTA2:DETALLE"), "Declaracion mensual");
        check(declarations->add(d));
      }
    }
    check(transaction.commit());
  }
  bench::markDataSetReady(dir, stamp);
  return dir;
}

// ---- views ----

struct ViewFixture {
  explicit ViewFixture(std::int64_t) : session(data()) {
    runtime::bindFields(comercio(), dictionary::recordOf);
    runtime::bindFields(declaraciones(), dictionary::recordOf);
    byBusiness = makeView("CTA2:COMERCIO,CTA2:FECHA");
    whole = makeView("");
  }
  std::unique_ptr<View> makeView(const char* order) {
    auto view = std::make_unique<View>(session, declaraciones(), dictionary::recordOf);
    check(view->join({&comercio(),
                      keyNumber(comercio(), "COM1:Por_id"),
                      {{&field(declaraciones(), "CTA2:COMERCIO"), &field(comercio(), "COM1:ID")}}}));
    check(view->open());
    check(view->setOrder(order));
    check(view->setFilter("YEAR(CTA2:Fecha) = " + std::to_string(kYear)));
    return view;
  }
  sql::SqliteSession session;
  std::unique_ptr<View> byBusiness;
  std::unique_ptr<View> whole;
};

ViewFixture& views(std::int64_t n) { return bench::fixtureFor<ViewFixture>(n); }

std::int64_t readAll(View& view) {
  std::int64_t rows = 0;
  check(view.reset());
  while (view.next() == 0) ++rows;
  return rows;
}

void viewBusinessYear(benchmark::State& state) {
  ViewFixture& f = views(state.range(0));
  std::mt19937 random(7);
  for (auto _ : state) {
    const auto business = static_cast<std::int64_t>(1 + random() % kBusinesses);
    f.byBusiness->setRange({runtime::Decimal(business)}, {runtime::Decimal(business)});
    if (readAll(*f.byBusiness) != kRowsInYear) state.SkipWithError("wrong number of rows");
    benchmark::DoNotOptimize(dictionary::recordOf(comercio()).bytes().data());
  }
}

void viewScanYear(benchmark::State& state) {
  ViewFixture& f = views(state.range(0));
  for (auto _ : state) {
    if (readAll(*f.whole) != std::int64_t{kBusinesses} * kRowsInYear) state.SkipWithError("wrong number of rows");
  }
  state.SetItemsProcessed(state.iterations() * kDeclarations);
}

// ---- the same work as one SQL query ----

// "c.rowid, c."ID", ..." : the columns of a table under an alias, as bench::readColumns takes them.
std::string columnsOf(const runtime::TableDef& table, const std::string& alias) {
  std::string columns = alias + ".rowid";
  for (const runtime::FieldDef& f : table.fields) columns += ", " + alias + "." + sql::columnName(f);
  if (table.hasMemo()) columns += ", " + alias + "." + sql::memoColumnName(table);
  return columns;
}

struct RawFixture {
  explicit RawFixture(std::int64_t) : declaration(declaraciones()), business(comercio()) {
    if (sqlite3_open_v2((data() / sql::kDatabaseFileName).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      throw std::runtime_error("cannot open the data");
    }
    sql::registerCollations(db);
    // Day 4 is 1 January 1801, Julian day 2378496.5. Every key's index leaves out the rows whose key values are
    // all empty, and SQLite uses such an index only where the query repeats its condition, as the driver does.
    const std::string select = "SELECT " + columnsOf(declaraciones(), "c") + ", " + columnsOf(comercio(), "m") +
                               " FROM CTA_COME c LEFT JOIN Comercio m ON m.ID = c.COMERCIO AND NOT (m.ID = 0)";
    const std::string year = "CAST(strftime('%Y', c.FECHA + 2378492.5) AS INTEGER) = ?2";
    prepare(byBusiness, select + " WHERE c.COMERCIO = ?1 AND NOT (c.COMERCIO = 0 AND c.FECHA = 0) AND " + year +
                            " ORDER BY c.COMERCIO, c.FECHA, c.rowid");
    prepare(whole, select + " WHERE " + year + " ORDER BY c.rowid");
  }
  ~RawFixture() {
    sqlite3_finalize(byBusiness);
    sqlite3_finalize(whole);
    sqlite3_close(db);
  }
  void prepare(sqlite3_stmt*& statement, const std::string& text) {
    if (sqlite3_prepare_v3(db, text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
      throw std::runtime_error(sqlite3_errmsg(db));
    }
  }
  std::int64_t readRows(sqlite3_stmt* statement) {
    const int businessColumn = 1 + static_cast<int>(declaraciones().fields.size()) + 1;
    std::int64_t rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      bench::readColumns(statement, 1, declaration);
      if (sqlite3_column_type(statement, businessColumn - 1) == SQLITE_NULL) {
        business.clear();
      } else {
        bench::readColumns(statement, businessColumn, business);
      }
      ++rows;
    }
    sqlite3_reset(statement);
    return rows;
  }

  sqlite3* db = nullptr;
  sqlite3_stmt* byBusiness = nullptr;
  sqlite3_stmt* whole = nullptr;
  RecordBuffer declaration;
  RecordBuffer business;
};

RawFixture& raw(std::int64_t n) { return bench::fixtureFor<RawFixture>(n); }

void rawBusinessYear(benchmark::State& state) {
  RawFixture& f = raw(state.range(0));
  std::mt19937 random(7);
  for (auto _ : state) {
    sqlite3_bind_int64(f.byBusiness, 1, static_cast<std::int64_t>(1 + random() % kBusinesses));
    sqlite3_bind_int(f.byBusiness, 2, kYear);
    if (f.readRows(f.byBusiness) != kRowsInYear) state.SkipWithError("wrong number of rows");
    benchmark::DoNotOptimize(f.business.bytes().data());
  }
}

void rawScanYear(benchmark::State& state) {
  RawFixture& f = raw(state.range(0));
  for (auto _ : state) {
    sqlite3_bind_int(f.whole, 2, kYear);
    if (f.readRows(f.whole) != std::int64_t{kBusinesses} * kRowsInYear) state.SkipWithError("wrong number of rows");
  }
  state.SetItemsProcessed(state.iterations() * kDeclarations);
}

}  // namespace

int main(int argc, char** argv) {
  bench::registerPair("business_year", viewBusinessYear, rawBusinessYear, kDeclarations, benchmark::kMicrosecond);
  bench::registerPair("scan_year", viewScanYear, rawScanYear, kDeclarations, benchmark::kMillisecond);
  return bench::runWithRatios(argc, argv);
}
