// Views over CTA_COMERCIO joined to COMERCIO (10^5 and 10^6 declarations of 10^3 and 10^4 businesses, one a
// month over 100 months) against the same work written as one SQL query on SQLite's C API, and on the
// PostgreSQL driver against one query on libpq (the pg/ operations), in one run:
//   business_year  the declarations of one business in 2020: a range on the business in the order of
//                  CTA2:Por_Com_fecha and the filter YEAR(CTA2:Fecha) = 2020 (12 rows)
//   scan_year      every declaration of 2020 in the table's own order: a full scan with the same filter
//                  (12 of every 100 rows), which the view judges itself (the driver sends it no SQL for it)
//   filter_year    the same scan of a view of the declarations alone: what judging the rows costs
// Each row read comes with its business, but in filter_year. The raw side computes the year with the store's own date
// functions, joins the business in the same query and decodes the same columns into the same records (on PostgreSQL
// with a prepared statement and binary results). The SQLite data is built once into $VARNOBC_BENCH_DATA (default: a
// folder in the temporary directory), the PostgreSQL data once a run in a throw-away server. RATIO lines as in
// table_benchmark: the pg/ pairs on wall-clock time.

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
#include <stdexcept>
#include <string>

#include "bench_support.h"
#include "dictionary/records.h"
#include "dictionary/tables.h"
#include "runtime/expressions/expression_bindings.h"
#include "runtime/storage/postgres/pg_session.h"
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
namespace pg = runtime::storage::postgres;

constexpr int kMonths = 100;  // from January 2015
constexpr int kYear = 2020;
constexpr int kRowsInYear = 12;

// The businesses of a data set of n declarations.
std::int32_t businessesOf(std::int64_t declarations) { return static_cast<std::int32_t>(declarations / kMonths); }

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

// The records of a data set of n declarations: its businesses, then their declarations, one at a time.
class DataSet {
 public:
  explicit DataSet(std::int64_t declarations) : businesses_(businessesOf(declarations)) {}

  bool nextBusiness(RecordBuffer& b) {
    if (business_ == businesses_) return false;
    const std::int32_t id = ++business_;
    b.clear();
    b.setLong(field(comercio(), "COM1:ID"), id);
    b.setString(field(comercio(), "COM1:RAZONSOCIAL"), "Comercio " + std::to_string(id));
    b.setString(field(comercio(), "COM1:NROEMPRESA"), std::to_string(100000 + id));
    b.setString(field(comercio(), "COM1:CUIT"), "30-" + std::to_string(10000000 + id) + "-1");
    return true;
  }

  // Declarations come in month by month, so one business's rows lie all over the table.
  bool nextDeclaration(RecordBuffer& d) {
    if (declared_ == businesses_) {
      declared_ = 0;
      ++month_;
    }
    if (month_ == kMonths) return false;
    const std::int32_t business = ++declared_;
    d.clear();
    d.setLong(field(declaraciones(), "CTA2:ID"), month_ * businesses_ + business);
    d.setLong(field(declaraciones(), "CTA2:FECHA"),
              runtime::makeDate(1 + business % 28, 1 + month_ % 12, 2015 + month_ / 12));
    d.setLong(field(declaraciones(), "CTA2:COMERCIO"), business);
    d.setDecimal(field(declaraciones(), "CTA2:REMUNART100"),
                 runtime::Decimal::cents(static_cast<std::int64_t>(random_() % 100000000)));
    d.setLong(field(declaraciones(), "CTA2:EMPLEAART100"), static_cast<std::int32_t>(random_() % 50));
    d.setString(field(declaraciones(), "CTA2:DETALLE"), "Declaracion mensual");
    return true;
  }

 private:
  std::int32_t businesses_;
  std::int32_t business_ = 0;
  int month_ = 0;
  std::int32_t declared_ = 0;
  std::mt19937 random_{2020};
};

// The data directory with the businesses and their declarations, built on first use.
std::filesystem::path data(std::int64_t n) {
  const auto dir = bench::dataRoot() / ("declaraciones-" + std::to_string(n));
  const std::string stamp = bench::schemaStamp({&comercio(), &declaraciones()});
  if (bench::dataSetReady(dir, stamp)) return dir;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::cerr << "view_benchmark: building " << n << " declarations in " << dir << " (once)\n";
  {
    sql::SqliteSession session(dir);
    auto businesses = session.table(comercio());
    auto declarations = session.table(declaraciones());
    for (auto* table : {businesses.get(), declarations.get()}) {
      check(table->create());
      check(table->open(OpenMode::Default));
    }
    runtime::storage::Transaction transaction(session, 10);
    RecordBuffer b(comercio());
    RecordBuffer d(declaraciones());
    DataSet records(n);
    while (records.nextBusiness(b)) check(businesses->add(b));
    while (records.nextDeclaration(d)) check(declarations->add(d));
    check(transaction.commit());
  }
  bench::markDataSetReady(dir, stamp);
  return dir;
}

// The same data on the benchmarks' PostgreSQL server, built on first use in the run.
const std::string& pgData(std::int64_t n) {
  static std::map<std::int64_t, std::string> databases;
  std::string& uri = databases[n];
  if (uri.empty()) {
    std::cerr << "view_benchmark: building " << n << " declarations on the PostgreSQL server (once a run)\n";
    const std::string made = bench::pgDatabase();
    DataSet records(n);
    bench::pgFill(made, comercio(), [&](RecordBuffer& b) { return records.nextBusiness(b); });
    bench::pgFill(made, declaraciones(), [&](RecordBuffer& d) { return records.nextDeclaration(d); });
    uri = made;
  }
  return uri;
}

// ---- views ----

enum class Store { Sqlite, Postgres };

template <Store store>
struct ViewFixture {
  explicit ViewFixture(std::int64_t n) : session(open(n)) {
    runtime::bindFields(comercio(), dictionary::recordOf);
    runtime::bindFields(declaraciones(), dictionary::recordOf);
    byBusiness = makeView("CTA2:COMERCIO,CTA2:FECHA");
    whole = makeView("");
    alone = makeView("", false);
  }
  static std::unique_ptr<runtime::storage::Session> open(std::int64_t n) {
    if constexpr (store == Store::Sqlite) {
      return std::make_unique<sql::SqliteSession>(data(n));
    } else {
      return std::make_unique<pg::PostgresSession>(pgData(n));
    }
  }
  std::unique_ptr<View> makeView(const char* order, bool withBusiness = true) {
    auto view = std::make_unique<View>(*session, declaraciones(), dictionary::recordOf);
    if (withBusiness) {
      check(view->join({&comercio(),
                        keyNumber(comercio(), "COM1:Por_id"),
                        {{&field(declaraciones(), "CTA2:COMERCIO"), &field(comercio(), "COM1:ID")}}}));
    }
    check(view->open());
    check(view->setOrder(order));
    check(view->setFilter("YEAR(CTA2:Fecha) = " + std::to_string(kYear)));
    return view;
  }
  std::unique_ptr<runtime::storage::Session> session;
  std::unique_ptr<View> byBusiness;
  std::unique_ptr<View> whole;
  std::unique_ptr<View> alone;  // the declarations without their businesses
};

template <Store store>
ViewFixture<store>& views(std::int64_t n) {
  return bench::fixtureFor<ViewFixture<store>>(n);
}

// The round trips to the server of a benchmark on the PostgreSQL driver.
template <Store store>
std::optional<bench::RoundTrips> roundTrips(benchmark::State& state) {
  if constexpr (store == Store::Postgres) return std::make_optional<bench::RoundTrips>(state, pgData(state.range(0)));
  return std::nullopt;
}

std::int64_t readAll(View& view) {
  std::int64_t rows = 0;
  check(view.reset());
  while (view.next() == 0) ++rows;
  return rows;
}

template <Store store>
void viewBusinessYear(benchmark::State& state) {
  auto& f = views<store>(state.range(0));
  const auto trips = roundTrips<store>(state);
  std::mt19937 random(7);
  for (auto _ : state) {
    const auto business = static_cast<std::int64_t>(1 + random() % businessesOf(state.range(0)));
    f.byBusiness->setRange({runtime::Decimal(business)}, {runtime::Decimal(business)});
    if (readAll(*f.byBusiness) != kRowsInYear) state.SkipWithError("wrong number of rows");
    benchmark::DoNotOptimize(dictionary::recordOf(comercio()).bytes().data());
  }
}

template <Store store, bool withBusiness>
void viewScanYear(benchmark::State& state) {
  auto& f = views<store>(state.range(0));
  const auto trips = roundTrips<store>(state);
  for (auto _ : state) {
    if (readAll(withBusiness ? *f.whole : *f.alone) != std::int64_t{businessesOf(state.range(0))} * kRowsInYear) {
      state.SkipWithError("wrong number of rows");
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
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
  explicit RawFixture(std::int64_t n) : declaration(declaraciones()), business(comercio()) {
    if (sqlite3_open_v2((data(n) / sql::kDatabaseFileName).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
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
    prepare(alone,
            "SELECT " + columnsOf(declaraciones(), "c") + " FROM CTA_COME c WHERE " + year + " ORDER BY c.rowid");
  }
  ~RawFixture() {
    sqlite3_finalize(byBusiness);
    sqlite3_finalize(whole);
    sqlite3_finalize(alone);
    sqlite3_close(db);
  }
  void prepare(sqlite3_stmt*& statement, const std::string& text) {
    if (sqlite3_prepare_v3(db, text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
      throw std::runtime_error(sqlite3_errmsg(db));
    }
  }
  std::int64_t readRows(sqlite3_stmt* statement) {
    const int businessColumn = 1 + static_cast<int>(declaraciones().fields.size()) + 1;
    const bool withBusiness = sqlite3_column_count(statement) >= businessColumn;
    std::int64_t rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      bench::readColumns(statement, 1, declaration);
      if (!withBusiness) {
      } else if (sqlite3_column_type(statement, businessColumn - 1) == SQLITE_NULL) {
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
  sqlite3_stmt* alone = nullptr;
  RecordBuffer declaration;
  RecordBuffer business;
};

RawFixture& raw(std::int64_t n) { return bench::fixtureFor<RawFixture>(n); }

void rawBusinessYear(benchmark::State& state) {
  RawFixture& f = raw(state.range(0));
  std::mt19937 random(7);
  for (auto _ : state) {
    sqlite3_bind_int64(f.byBusiness, 1, static_cast<std::int64_t>(1 + random() % businessesOf(state.range(0))));
    sqlite3_bind_int(f.byBusiness, 2, kYear);
    if (f.readRows(f.byBusiness) != kRowsInYear) state.SkipWithError("wrong number of rows");
    benchmark::DoNotOptimize(f.business.bytes().data());
  }
}

template <bool withBusiness>
void rawScanYear(benchmark::State& state) {
  RawFixture& f = raw(state.range(0));
  sqlite3_stmt* statement = withBusiness ? f.whole : f.alone;
  for (auto _ : state) {
    sqlite3_bind_int(statement, 2, kYear);
    if (f.readRows(statement) != std::int64_t{businessesOf(state.range(0))} * kRowsInYear) {
      state.SkipWithError("wrong number of rows");
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// ---- the same work as one query on libpq ----

struct PgRawFixture {
  explicit PgRawFixture(std::int64_t n)
      : connection(bench::pgConnect(pgData(n))), declaration(declaraciones()), business(comercio()) {
    // Day 4 is 1 January 1801. The condition of the keys' partial indexes is repeated, as on SQLite.
    const std::string select =
        "SELECT " + bench::pgColumns(declaraciones(), "c") + ", " + bench::pgColumns(comercio(), "m") +
        " FROM \"CTA_COME\" c LEFT JOIN \"Comercio\" m ON m.\"ID\" = c.\"COMERCIO\" AND NOT (m.\"ID\" = 0)";
    const auto year = [](const std::string& value) {
      return "date_part('year', DATE '1800-12-28' + c.\"FECHA\") = " + value;
    };
    bench::pgPrepare(connection.get(), "business_year",
                     select +
                         " WHERE c.\"COMERCIO\" = $1::integer AND NOT (c.\"COMERCIO\" = 0 AND c.\"FECHA\" = 0) AND " +
                         year("$2::integer") + " ORDER BY c.\"COMERCIO\", c.\"FECHA\", c.rowid");
    scanYear = select + " WHERE " + year(std::to_string(kYear)) + " ORDER BY c.rowid";
    filterYear = "SELECT " + bench::pgColumns(declaraciones(), "c") + " FROM \"CTA_COME\" c WHERE " +
                 year(std::to_string(kYear)) + " ORDER BY c.rowid";
  }
  std::int64_t readRows(const PGresult* result) {
    if (result == nullptr) return -1;
    const int businessColumn = 1 + static_cast<int>(declaraciones().fields.size());
    const bool withBusiness = PQnfields(result) > businessColumn;
    const int rows = PQntuples(result);
    for (int row = 0; row < rows; ++row) {
      bench::readColumns(result, row, 1, declaration);
      if (!withBusiness) {
      } else if (PQgetisnull(result, row, businessColumn)) {
        business.clear();
      } else {
        bench::readColumns(result, row, businessColumn + 1, business);
      }
    }
    return rows;
  }

  bench::PgConnection connection;
  RecordBuffer declaration;
  RecordBuffer business;
  std::string scanYear;  // these two read through a cursor
  std::string filterYear;
};

PgRawFixture& pgRaw(std::int64_t n) { return bench::fixtureFor<PgRawFixture>(n); }

void pgRawBusinessYear(benchmark::State& state) {
  PgRawFixture& f = pgRaw(state.range(0));
  std::mt19937 random(7);
  for (auto _ : state) {
    const std::string business = std::to_string(1 + random() % businessesOf(state.range(0)));
    const bench::PgResult result =
        bench::pgExecute(f.connection.get(), "business_year", {business, std::to_string(kYear)});
    if (f.readRows(result.get()) != kRowsInYear) state.SkipWithError("wrong number of rows");
    benchmark::DoNotOptimize(f.business.bytes().data());
  }
}

template <bool withBusiness>
void pgRawScanYear(benchmark::State& state) {
  PgRawFixture& f = pgRaw(state.range(0));
  for (auto _ : state) {
    const std::int64_t rows = bench::pgReadAll(f.connection.get(), withBusiness ? f.scanYear : f.filterYear,
                                               bench::kPgFetch, [&](const PGresult* r) { f.readRows(r); });
    if (rows != std::int64_t{businessesOf(state.range(0))} * kRowsInYear) {
      state.SkipWithError("wrong number of rows");
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

int main(int argc, char** argv) {
  constexpr Store sqlite = Store::Sqlite;
  constexpr Store postgres = Store::Postgres;
  for (const std::int64_t n : bench::sizes({100000, 1000000}, 1000)) {
    bench::registerPair("business_year", viewBusinessYear<sqlite>, rawBusinessYear, n, benchmark::kMicrosecond);
    bench::registerPair("scan_year", viewScanYear<sqlite, true>, rawScanYear<true>, n, benchmark::kMillisecond);
    bench::registerPair("filter_year", viewScanYear<sqlite, false>, rawScanYear<false>, n, benchmark::kMillisecond);
    bench::registerPair("pg/business_year", viewBusinessYear<postgres>, pgRawBusinessYear, n, benchmark::kMicrosecond,
                        bench::Clock::Wall);
    bench::registerPair("pg/scan_year", viewScanYear<postgres, true>, pgRawScanYear<true>, n, benchmark::kMillisecond,
                        bench::Clock::Wall);
    bench::registerPair("pg/filter_year", viewScanYear<postgres, false>, pgRawScanYear<false>, n,
                        benchmark::kMillisecond, bench::Clock::Wall);
  }
  return bench::runWithRatios(argc, argv);
}
