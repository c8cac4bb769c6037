#pragma once
// What the payment slip's bar codes can carry: each line's staff in 4 digits and its remuneration and deposit
// in cents, in as many digits as the settings give ([Boleta] DigitosImporte, util::slipAmountDigits: 10, or
// 12 for banks that read the wider layout). A declaration is checked against these before it is stored, so
// that no declaration is numbered whose slip cannot be printed.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/values/decimal.h"

namespace procedures {

// The largest staff count of a line (4 digits).
inline constexpr std::int32_t kLargestSlipStaff = 9'999;

// The largest remuneration or deposit whose cents fit amountDigits digits: 10 -> 99.999.999,99,
// 12 -> 9.999.999.999,99.
runtime::Decimal largestSlipAmount(int amountDigits);

// The largest total the slip writes in words after "Son Pesos:" (Bus_Letra): 999.999.999,99.
runtime::Decimal largestSlipTotal();

// The figures of one declaration as the slip's second and third bar codes carry them.
struct DeclarationLine {
  runtime::Decimal remuneration;
  std::int32_t staff = 0;
  runtime::Decimal deposit;
};

struct DeclarationLines {
  DeclarationLine art100;      // "Artículo 100"
  DeclarationLine membership;  // "Cuota Sindical"
  runtime::Decimal actas;      // the business's "Actas" amount, which the total adds to both deposits
};

// The total a declaration deposits, wherever it is shown or printed: both lines' deposits plus its "Actas".
runtime::Decimal declarationTotal(const DeclarationLines& lines);

// The figure a refusal is about, so that a window can put the cursor on it.
enum class SlipFigure {
  Art100Remuneration,
  Art100Staff,
  Art100Deposit,
  CsRemuneration,
  CsStaff,
  CsDeposit,
  Actas,
  Total
};

struct SlipRefusal {
  SlipFigure figure;
  std::string message;  // Spanish (Windows-1252): the field, its value and what the slip can carry
};

// The first figure (line by line, in the order remuneration, staff, deposit; then the "Actas" amount and the
// total, both deposits plus the "Actas") that is negative or over what the slip carries with amountDigits
// digits per amount; nothing when every figure fits.
std::optional<SlipRefusal> slipRefusal(const DeclarationLines& lines, int amountDigits);

}  // namespace procedures
