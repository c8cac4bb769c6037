/*
 * Checks a declaration's figures against what the slip's bar codes and its total in words can
 * carry. slipRefusal walks both lines, then the Actas amount and the total, and turns the first
 * figure out of range into a SlipRefusal through amountRefusal or staffRefusal, whose message
 * refusal builds from fieldName's label.
 */
#include "procedures/slip_limits.h"

#include "procedures/bus_letra.h"
#include "runtime/values/number_picture.h"
#include "runtime/values/text.h"

namespace procedures {
namespace {

using runtime::Decimal;
using runtime::operator""_cp;

// The declaration window's column heading and row label of the figure.
std::string_view fieldName(SlipFigure figure) {
  switch (figure) {
    case SlipFigure::Art100Remuneration: return "Remuneración Total del Artículo 100"_cp;
    case SlipFigure::Art100Staff: return "Cantidad de Personas del Artículo 100"_cp;
    case SlipFigure::Art100Deposit: return "Total a Depositar del Artículo 100"_cp;
    case SlipFigure::CsRemuneration: return "Remuneración Total de la Cuota Sindical"_cp;
    case SlipFigure::CsStaff: return "Cantidad de Personas de la Cuota Sindical"_cp;
    case SlipFigure::CsDeposit: return "Total a Depositar de la Cuota Sindical"_cp;
    case SlipFigure::Actas: return "Actas";
    case SlipFigure::Total: return "Total a Depositar";
  }
  // Reached only for a value outside the enum; the message then starts with no field name.
  return {};
}

// The message reads "<field> (<value>) no cabe en la boleta: debe ir de <smallest> a <largest>.",
// with the bounds the figure was checked against.
SlipRefusal refusal(SlipFigure figure, const std::string& value, const std::string& largest,
                    const std::string& smallest) {
  return {figure, std::string(fieldName(figure)) + " (" + value + ") no cabe en la boleta: debe ir de " + smallest +
                      " a " + largest + "."};
}

std::optional<SlipRefusal> amountRefusal(SlipFigure figure, const Decimal& amount, const Decimal& largest) {
  // Compared in cents, as the codes carry them, so an amount with a third decimal passes when its
  // rounded value is within the largest; a negative amount is refused at any size.
  if (!amount.isNegative() && amount.rounded(2) <= largest) return std::nullopt;
  return refusal(figure, runtime::shownNumber(amount, 2), runtime::shownNumber(largest, 2),
                 runtime::shownNumber(Decimal(0), 2));
}

std::optional<SlipRefusal> staffRefusal(SlipFigure figure, std::int32_t staff) {
  if (staff >= 0 && staff <= kLargestSlipStaff) return std::nullopt;
  return refusal(figure, runtime::shownNumber(Decimal(staff), 0), runtime::shownNumber(Decimal(kLargestSlipStaff), 0),
                 "0");
}

}  // namespace

Decimal largestSlipAmount(int amountDigits) {
  std::int64_t cents = 1;
  for (int i = 0; i < amountDigits; ++i) cents *= 10;
  return Decimal::cents(cents - 1);
}

Decimal declarationTotal(const DeclarationLines& lines) {
  return lines.art100.deposit + lines.membership.deposit + lines.actas;
}

Decimal largestSlipTotal() { return Decimal::cents(kLargestPesosInWords * 100 + 99); }

std::optional<SlipRefusal> slipRefusal(const DeclarationLines& lines, int amountDigits) {
  const Decimal largest = largestSlipAmount(amountDigits);
  struct Checked {
    const DeclarationLine& line;
    SlipFigure remuneration, staff, deposit;
  };
  const Checked checked[] = {
      {lines.art100, SlipFigure::Art100Remuneration, SlipFigure::Art100Staff, SlipFigure::Art100Deposit},
      {lines.membership, SlipFigure::CsRemuneration, SlipFigure::CsStaff, SlipFigure::CsDeposit},
  };
  for (const Checked& c : checked) {
    if (auto r = amountRefusal(c.remuneration, c.line.remuneration, largest)) return r;
    if (auto r = staffRefusal(c.staff, c.line.staff)) return r;
    if (auto r = amountRefusal(c.deposit, c.line.deposit, largest)) return r;
  }
  if (auto r = amountRefusal(SlipFigure::Actas, lines.actas, largestSlipTotal())) return r;
  return amountRefusal(SlipFigure::Total, declarationTotal(lines), largestSlipTotal());
}

}  // namespace procedures
