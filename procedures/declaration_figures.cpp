/*
 * Moves declaration figures between three places: the business variables G_*, the COMERCIO row in
 * COM1's buffer, and a stored CTA_COMERCIO row in CTA2's buffer. declaredLines and storedLines
 * give the first and the last as DeclarationLines, and declarationTotal computes a total from
 * either.
 */
#include "procedures/declaration_figures.h"

#include "app_state/globals.h"
#include "dictionary/fields.h"
#include "runtime/values/date.h"

namespace procedures {

using runtime::Decimal;

Decimal depositFor(const Decimal& remuneration) {
  // The product is exact (four places at most); only the cent is rounded.
  return (remuneration * Decimal::cents(2)).rounded(2);
}

void recomputeTotal() { G_TOTAL = declarationTotal(declaredLines()); }

void loadBusinessFigures() {
  G_REMUNART100 = COM1::REMUNART100.get();
  G_PERART100 = COM1::PERSART100.get();
  G_DEPOSART100 = COM1::DEPOSART100.get();
  G_REMUNCS = COM1::REMUNCS.get();
  G_PERCS = COM1::PERSCS.get();
  G_DEPOSCS = COM1::DEPOSCS.get();
  // G_IMPACTA must be set before recomputeTotal, since declaredLines reads it into the total.
  G_IMPACTA = COM1::ACTAS.get();
  recomputeTotal();
  G_ACTAS = runtime::FixedString<40>(COM1::DETACTAS.get());
}

void clearFigures() {
  G_REMUNART100 = Money();
  G_PERART100 = 0;
  G_DEPOSART100 = Money();
  G_REMUNCS = Money();
  G_PERCS = 0;
  G_DEPOSCS = Money();
  G_IMPACTA = Money();
  G_TOTAL = Money();
  G_ACTAS = runtime::FixedString<40>();
}

void writeFiguresToBusiness() {
  COM1::REMUNART100 = G_REMUNART100.get().value();
  COM1::PERSART100 = G_PERART100.get();
  COM1::DEPOSART100 = G_DEPOSART100.get().value();
  COM1::REMUNCS = G_REMUNCS.get().value();
  COM1::PERSCS = G_PERCS.get();
  COM1::DEPOSCS = G_DEPOSCS.get().value();
  COM1::ACTAS = G_IMPACTA.get().value();
  COM1::DETACTAS = G_ACTAS.get().view();  // the field keeps what fits
}

DeclarationLines declaredLines() {
  return {{G_REMUNART100.get().value(), G_PERART100.get(), G_DEPOSART100.get().value()},
          {G_REMUNCS.get().value(), G_PERCS.get(), G_DEPOSCS.get().value()},
          G_IMPACTA.get().value()};
}

DeclarationLines storedLines() {
  return {{CTA2::REMUNART100.get(), CTA2::EMPLEAART100.get(), CTA2::DEPOSIART100.get()},
          {CTA2::REMUNART101.get(), CTA2::EMPLEAART101.get(), CTA2::DEPOSIART101.get()},
          CTA2::IMPORTEACTAS.get()};
}

void loadStoredDeclaration() {
  const DeclarationLines lines = storedLines();
  G_EMPRESA = CTA2::COMERCIO.get();
  // The stored date's day is always 1 for a month's row, so only its month and year are taken.
  G_MES = runtime::monthOf(CTA2::FECHA.get());
  G_ANO = runtime::yearOf(CTA2::FECHA.get());
  G_REMUNART100 = Money(lines.art100.remuneration);
  G_PERART100 = lines.art100.staff;
  G_DEPOSART100 = Money(lines.art100.deposit);
  G_REMUNCS = Money(lines.membership.remuneration);
  G_PERCS = lines.membership.staff;
  G_DEPOSCS = Money(lines.membership.deposit);
  // Calling recomputeTotal here would mix the stored deposits with whatever G_IMPACTA held before,
  // so the total is set from the stored lines instead.
  G_TOTAL = Money(declarationTotal(lines));
  G_BOLETA = runtime::FixedString<13>(CTA2::BOLETA.get());
}

}  // namespace procedures
