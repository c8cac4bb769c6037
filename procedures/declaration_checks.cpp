/*
 * Checks the declaration in the business variables in a fixed order and returns the first refusal,
 * with the entry to send the user to. The last check asks slipRefusal, with the program's amount
 * digits, whether the declared lines fit the slip. entryOf maps the figure it names to an entry.
 */
#include "procedures/declaration_checks.h"

#include "app_state/globals.h"
#include "dictionary/fields.h"
#include "dictionary/keys.h"
#include "dictionary_access/access.h"
#include "procedures/declaration_figures.h"
#include "procedures/slip_limits.h"
#include "procedures/win_declaracion_jurada.h"
#include "runtime/values/text.h"
#include "util/program_settings.h"

namespace procedures {
namespace {

using runtime::ControlId;
using runtime::operator""_cp;
namespace Ctl = DeclaracionCtl;

// The entry of each figure the slip may refuse.
ControlId entryOf(SlipFigure figure) {
  switch (figure) {
    case SlipFigure::Art100Remuneration: return Ctl::G_REMUNART100;
    case SlipFigure::Art100Staff: return Ctl::G_PERART100;
    case SlipFigure::Art100Deposit: return Ctl::G_DEPOSART100;
    case SlipFigure::CsRemuneration: return Ctl::G_REMUNCS;
    case SlipFigure::CsStaff: return Ctl::G_PERCS;
    case SlipFigure::CsDeposit: return Ctl::G_DEPOSCS;
    case SlipFigure::Actas: return Ctl::G_EMPRESA;  // the business's, changed on its form
    // A total too large for the slip sends the user to the Article 100 deposit entry.
    case SlipFigure::Total: return Ctl::G_DEPOSART100;
  }
  // Reached only for a value outside the enumerators, which gets the first figure's entry.
  return Ctl::G_REMUNART100;
}

bool businessExists() {
  // Sets COM1's key to G_EMPRESA before the fetch, so the caller's COM1 buffer is changed whatever
  // the fetch gives.
  COM1::ID = G_EMPRESA.get();
  return Access::COMERCIO->TryFetch(dictionary::keys::COMERCIO[0]) == Level::Benign;
}

}  // namespace

std::optional<DeclarationRefusal> declarationRefusal() {
  // A zero code and a code no business has give the same message.
  if (G_EMPRESA == 0) return DeclarationRefusal{Ctl::G_EMPRESA, "Ingrese el Comercio"};
  if (!businessExists()) return DeclarationRefusal{Ctl::G_EMPRESA, "Ingrese el Comercio"};
  if (G_MES < 1 || G_MES > 12) return DeclarationRefusal{Ctl::G_MES, "Mes Invalido"};
  // Years before 2011 are refused; any later year passes.
  if (G_ANO < 2011) return DeclarationRefusal{Ctl::G_ANO, std::string("Año Invalido"_cp)};
  const runtime::Decimal zero;
  // A remuneration above zero needs a deposit above zero; a zero remuneration passes with any
  // deposit.
  if (G_REMUNART100.get().value() > zero && !(G_DEPOSART100.get().value() > zero)) {
    return DeclarationRefusal{Ctl::G_REMUNART100, "Calcule Deposito Articulo 100"};
  }
  if (G_REMUNCS.get().value() > zero && !(G_DEPOSCS.get().value() > zero)) {
    return DeclarationRefusal{Ctl::G_REMUNCS, "Calcule Deposito Cuota Sindical"};
  }
  // Refused before a slip number is taken: a declaration is never stored with a slip that cannot print.
  if (auto refusal = slipRefusal(declaredLines(), util::slipAmountDigits())) {
    return DeclarationRefusal{entryOf(refusal->figure), std::move(refusal->message)};
  }
  return std::nullopt;
}

}  // namespace procedures
