// What a declaration may hold so that its slip can be printed: staff up to 9.999 and amounts from 0,00 up to
// what the bar codes' amount fields carry (10 or 12 digits of cents).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "procedures/slip_limits.h"
#include "runtime/values/text.h"

namespace {

using procedures::DeclarationLines;
using procedures::SlipFigure;
using runtime::Decimal;
using runtime::operator""_cp;

TEST(SlipLimits, LargestAmountIsAllNinesInTheDigitsOfCents) {
  EXPECT_EQ(procedures::largestSlipAmount(10), Decimal::cents(9'999'999'999));
  EXPECT_EQ(procedures::largestSlipAmount(12), Decimal::cents(999'999'999'999));
  EXPECT_EQ(procedures::largestSlipTotal(), Decimal::cents(99'999'999'999));
}

// The baseline fits even 10 digits: its deposits and actas add up to 2.469,14 + 1.000,00 + 520,00
// = 3.989,14, far below the total's limit.
DeclarationLines fitting() {
  DeclarationLines lines;
  lines.art100 = {Decimal::cents(123'456'78), 7, Decimal::cents(2'469'14)};
  lines.membership = {Decimal::cents(50'000'00), 3, Decimal::cents(1'000'00)};
  lines.actas = Decimal(520);
  return lines;
}

// Each case starts from a fresh baseline, applies its change and expects either acceptance or
// exactly one refusal, naming the first figure that does not fit together with its range.
TEST(SlipLimits, RefusesTheFirstFigureTheSlipCannotCarryNamingItAndTheLimit) {
  struct Case {
    const char* what;
    int digits;
    void (*change)(DeclarationLines&);
    std::optional<SlipFigure> figure;  // nullopt: accepted
    std::string_view message;
  };
  const Case cases[] = {
      {"cifras comunes", 10, [](DeclarationLines&) {}, std::nullopt, ""},
      {"todo en cero", 10, [](DeclarationLines& l) { l = DeclarationLines{}; }, std::nullopt, ""},
      {"justo en el límite de 10", 10,
       [](DeclarationLines& l) {
         // Both lines sit at the 10-digit limit, with staff at 9.999, and are accepted; their
         // total, 99.999.999,99 × 2 + 520,00 = 200.000.519,98, still fits.
         l.art100 = {Decimal::cents(9'999'999'999), 9'999, Decimal::cents(9'999'999'999)};
         l.membership = l.art100;
       },
       std::nullopt, ""},
      {"remuneración de 100 millones con 10 dígitos", 10,
       [](DeclarationLines& l) { l.art100.remuneration = Decimal(100'000'000); }, SlipFigure::Art100Remuneration,
       "Remuneración Total del Artículo 100 (100.000.000,00) no cabe en la boleta: debe ir de 0,00 a "
       "99.999.999,99."_cp},
      {"la misma con 12 dígitos", 12, [](DeclarationLines& l) { l.art100.remuneration = Decimal(100'000'000); },
       std::nullopt, ""},
      {"justo en el límite de 12", 12,
       [](DeclarationLines& l) { l.membership.remuneration = Decimal::cents(999'999'999'999); }, std::nullopt, ""},
      {"sobre el límite de 12", 12, [](DeclarationLines& l) { l.membership.remuneration = Decimal(10'000'000'000); },
       SlipFigure::CsRemuneration,
       "Remuneración Total de la Cuota Sindical (10.000.000.000,00) no cabe en la boleta: debe ir de 0,00 a "
       "9.999.999.999,99."_cp},
      {"depósito negativo", 10, [](DeclarationLines& l) { l.membership.deposit = -Decimal::cents(1); },
       SlipFigure::CsDeposit,
       "Total a Depositar de la Cuota Sindical (-0,01) no cabe en la boleta: debe ir de 0,00 a 99.999.999,99."_cp},
      {"remuneración negativa", 12, [](DeclarationLines& l) { l.art100.remuneration = -Decimal(5); },
       SlipFigure::Art100Remuneration,
       "Remuneración Total del Artículo 100 (-5,00) no cabe en la boleta: debe ir de 0,00 a 9.999.999.999,99."_cp},
      {"más de 9.999 personas", 12, [](DeclarationLines& l) { l.membership.staff = 10'000; }, SlipFigure::CsStaff,
       "Cantidad de Personas de la Cuota Sindical (10.000) no cabe en la boleta: debe ir de 0 a 9.999."_cp},
      {"personas negativas", 10, [](DeclarationLines& l) { l.art100.staff = -1; }, SlipFigure::Art100Staff,
       "Cantidad de Personas del Artículo 100 (-1) no cabe en la boleta: debe ir de 0 a 9.999."_cp},
      {"depósito del artículo 100 de más", 10,
       [](DeclarationLines& l) { l.art100.deposit = Decimal::cents(10'000'000'000); }, SlipFigure::Art100Deposit,
       "Total a Depositar del Artículo 100 (100.000.000,00) no cabe en la boleta: debe ir de 0,00 a "
       "99.999.999,99."_cp},
      {"dos a la vez: la primera en orden", 10,
       [](DeclarationLines& l) {
         // Two figures are out of range, yet the refusal names the article 100 deposit, so the
         // article 100 line is checked before the union dues line, whatever order the changes are
         // made in.
         l.membership.staff = 10'000;
         l.art100.deposit = -Decimal(1);
       },
       SlipFigure::Art100Deposit,
       "Total a Depositar del Artículo 100 (-1,00) no cabe en la boleta: debe ir de 0,00 a 99.999.999,99."_cp},
      {"actas negativas", 10, [](DeclarationLines& l) { l.actas = -Decimal(100); }, SlipFigure::Actas,
       "Actas (-100,00) no cabe en la boleta: debe ir de 0,00 a 999.999.999,99."_cp},
      {"un total que no se escribe en letras", 12,
       [](DeclarationLines& l) {
         l.art100.deposit = Decimal(600'000'000);
         l.membership.deposit = Decimal(400'000'000);
       },
       SlipFigure::Total,
       "Total a Depositar (1.000.000.520,00) no cabe en la boleta: debe ir de 0,00 a 999.999.999,99."_cp},
      {"el total más grande que se escribe", 12,
       [](DeclarationLines& l) {
         // Here 599.999.999,99 + 400.000.000,00 + 0 actas comes exactly to 999.999.999,99, the
         // largest total accepted.
         l.art100.deposit = Decimal::cents(599'999'999'99);
         l.membership.deposit = Decimal(400'000'000);
         l.actas = Decimal(0);
       },
       std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DeclarationLines lines = fitting();
    c.change(lines);
    // The digit count governs the amount fields only; staff is held to 9.999 and actas and the
    // total to 999.999.999,99 under either count, as the cases above show.
    const std::optional<procedures::SlipRefusal> refusal = procedures::slipRefusal(lines, c.digits);
    // An unexpected refusal prints its message, and an accepted case skips the checks on figure
    // and text.
    ASSERT_EQ(refusal.has_value(), c.figure.has_value()) << (refusal ? runtime::toUtf8(refusal->message) : "");
    if (!refusal) continue;
    EXPECT_EQ(refusal->figure, *c.figure);
    // Both texts are compared as UTF-8, the expected one being written as a code-page literal.
    EXPECT_EQ(runtime::toUtf8(refusal->message), runtime::toUtf8(c.message));
  }
}

}  // namespace
