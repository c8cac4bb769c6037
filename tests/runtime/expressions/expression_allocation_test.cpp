// Views evaluate a filter on every record they read, so a compiled expression must not allocate once it
// has been evaluated the first time. This binary counts the allocations of its own thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "dictionary/fields.h"
#include "runtime/expressions/expression.h"
#include "runtime/expressions/expression_bindings.h"
#include "runtime/values/date.h"

namespace {
// thread_local, so allocations made by other threads, such as any gtest helpers, never reach the
// count of the thread running the test.
thread_local std::size_t allocations = 0;
}  // namespace

// Replaces the global operator new for the whole binary, so every allocation passes here and bumps
// the calling thread's count. A zero size is passed to malloc as 1 so that a non-null block comes
// back; a failed malloc throws std::bad_alloc as the standard requires.
void* operator new(std::size_t size) {
  ++allocations;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
// Both deletes free what the replacement new took from malloc; the sized form is the one used when
// the compiler knows the size.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

using namespace runtime;

TEST(ExpressionAllocations, EvaluatingAgainAllocatesNothing) {
  pushBindingScope();
  bindFields(dictionary::tableDef(dictionary::Table::COMERCIO), dictionary::recordOf);
  bindFields(dictionary::tableDef(dictionary::Table::CTA_COMERCIO), dictionary::recordOf);
  std::int32_t anio = 2023;
  FixedString<30> buscado{"almacen"};
  bindVariable("l_aaa", anio);
  bindVariable("l_buscado", buscado);
  auto compiled = Expression::compile(
      "l_aaa = YEAR(CTA2:Fecha) AND CTA2:COMERCIO = COM1:ID AND CTA2:BOLETA = 1234"
      " AND INSTRING(UPPER(CLIP(l_buscado)), UPPER(COM1:RAZONSOCIAL & ' ' & COM1:Observaciones), 1, 1) > 0"
      " AND SUB(COM1:CUIT, 1, 2) & '-' & CTA2:DEPOSIART100 / 2 <> 'x' AND LOWER(COM1:CUIT) < 'z'");
  ASSERT_TRUE(std::holds_alternative<Expression>(compiled));
  Expression& filter = std::get<Expression>(compiled);

  COM1::ID = 5;
  COM1::RAZONSOCIAL = "El Gran Almacen de la Esquina";
  COM1::Observaciones = "cliente desde 1990, con sucursales";
  COM1::CUIT = "30-12345678-9";
  CTA2::COMERCIO = 5;
  CTA2::FECHA = makeDate(1, 7, 2023);
  CTA2::BOLETA = "00001234";
  CTA2::DEPOSIART100 = Decimal::cents(123456);

  // The first evaluation comes before the count is taken, because it may allocate; only the
  // evaluations after it must not.
  auto first = filter.isTrue();
  ASSERT_TRUE(std::holds_alternative<bool>(first));
  EXPECT_TRUE(std::get<bool>(first));

  const std::size_t before = allocations;
  for (int i = 0; i < 100; ++i) {
    // Only the date changes, and it stays within 2023, so l_aaa = YEAR(CTA2:Fecha) and the whole
    // filter stay true on every pass.
    CTA2::FECHA = makeDate(1 + i % 28, 1 + i % 12, 2023);
    auto again = filter.isTrue();
    ASSERT_TRUE(std::holds_alternative<bool>(again));
    EXPECT_TRUE(std::get<bool>(again));
  }
  // Any allocation on this thread during the 100 evaluations makes the difference nonzero.
  EXPECT_EQ(allocations - before, 0u);
  popBindingScope();
}

}  // namespace
