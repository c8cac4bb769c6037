// Filters as views use them: compiled once, evaluated on every record read. Each evaluation loads the next
// of a set of prepared records into the thread's buffer first, as a read would.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "dictionary/fields.h"
#include "runtime/expressions/expression.h"
#include "runtime/expressions/expression_bindings.h"
#include "runtime/values/date.h"

namespace {

using namespace runtime;

// One prepared row: the values loaded into the CTA2 fields before each evaluation.
struct Declaration {
  std::int32_t comercio;
  Date fecha;
};

std::vector<Declaration> declarations() {
  std::vector<Declaration> rows;
  // 4096 rows cycling through business 1–50, day 1–28, month 1–12 and year 2018–2024. For example,
  // i = 51 gives business 2 and makeDate(24, 4, 2020).
  for (int i = 0; i < 4096; ++i) rows.push_back({1 + i % 50, makeDate(1 + i % 28, 1 + i % 12, 2018 + i % 7)});
  return rows;
}

// Binds the fields of both tables so that the compiled filters can refer to them by name.
void bindTables() {
  bindFields(dictionary::tableDef(dictionary::Table::COMERCIO), dictionary::recordOf);
  bindFields(dictionary::tableDef(dictionary::Table::CTA_COMERCIO), dictionary::recordOf);
}

// The names of the business browse: its tables, and the year and business of its declarations list.
struct BrowseNames {
  std::int32_t anio = 2023;
  std::int32_t comercio = 7;

  // Opens a binding scope that lasts as long as the object and holds the tables and the variables
  // l_aaa and l_co; the destructor pops it.
  BrowseNames() {
    pushBindingScope();
    bindTables();
    bindVariable("l_aaa", anio);
    bindVariable("l_co", comercio);
  }
  ~BrowseNames() { popBindingScope(); }
  BrowseNames(const BrowseNames&) = delete;
  BrowseNames& operator=(const BrowseNames&) = delete;
};

constexpr std::string_view kYearFilter = "l_aaa=year(CTA2:Fecha) and l_co = CTA2:Comercio";

Expression compileOrDie(std::string_view text, benchmark::State& state) {
  auto compiled = Expression::compile(text);
  if (auto* error = std::get_if<ExpressionError>(&compiled)) {
    state.SkipWithError(error->text().c_str());
    // Marks the benchmark failed and returns a trivial expression, so the caller still receives an
    // Expression.
    return std::get<Expression>(Expression::compile("0"));
  }
  return std::move(std::get<Expression>(compiled));
}

// Evaluates the filter over the prepared declarations; counts the records that pass so nothing is optimised away.
void scan(benchmark::State& state, std::string_view text) {
  const BrowseNames names;
  Expression filter = compileOrDie(text, state);
  const std::vector<Declaration> rows = declarations();
  std::size_t next = 0;
  std::int64_t passed = 0;
  for (auto _ : state) {
    // Cycles through the prepared rows, wrapping back to the first after 4096.
    const Declaration& row = rows[next++ % rows.size()];
    CTA2::COMERCIO = row.comercio;
    CTA2::FECHA = row.fecha;
    auto truth = filter.isTrue();
    // Only a boolean true counts; false or any other result adds nothing.
    passed += std::get_if<bool>(&truth) != nullptr && std::get<bool>(truth);
  }
  benchmark::DoNotOptimize(passed);
  state.SetItemsProcessed(state.iterations());
}

void YearFilterOfTheDeclarationsList(benchmark::State& state) { scan(state, kYearFilter); }
BENCHMARK(YearFilterOfTheDeclarationsList);

void RangeFilterWithDates(benchmark::State& state) {
  // The dates are written into the filter text as the numbers makeDate returns.
  const std::string text = "CTA2:COMERCIO = 7 AND CTA2:FECHA >= " + std::to_string(makeDate(1, 1, 2023)) +
                           " AND CTA2:FECHA <= " + std::to_string(makeDate(31, 12, 2023));
  scan(state, text);
}
BENCHMARK(RangeFilterWithDates);

void CaseInsensitiveTextFilter(benchmark::State& state) {
  // Opens its own scope rather than using BrowseNames because this filter binds no variables; the
  // scope is popped after the loop.
  pushBindingScope();
  bindTables();
  Expression filter = compileOrDie("UPPER(COM1:RAZONSOCIAL) >= UPPER('m') AND UPPER(COM1:RAZONSOCIAL) < 'N'", state);
  const char* names[] = {"Almacén Ñandú", "mercería la estrella", "Muebles del Sur S.A.", "Nueva Era"};
  std::size_t next = 0;
  std::int64_t passed = 0;
  for (auto _ : state) {
    // Of the four names, the two starting with M fall in the upper-case range M up to N and pass;
    // the other two fail.
    COM1::RAZONSOCIAL = names[next++ % 4];
    auto truth = filter.isTrue();
    passed += std::get_if<bool>(&truth) != nullptr && std::get<bool>(truth);
  }
  benchmark::DoNotOptimize(passed);
  state.SetItemsProcessed(state.iterations());
  popBindingScope();
}
BENCHMARK(CaseInsensitiveTextFilter);

void CompileTheYearFilter(benchmark::State& state) {
  const BrowseNames names;
  for (auto _ : state) {
    // Measures compilation alone; BrowseNames keeps the names bound so that the filter resolves.
    auto compiled = Expression::compile(kYearFilter);
    benchmark::DoNotOptimize(compiled);
  }
}
BENCHMARK(CompileTheYearFilter);

}  // namespace

BENCHMARK_MAIN();
