#include "procedures/declaration_figures.h"

#include "app/globals.h"
#include "dictionary/fields.h"

namespace procedures {

using runtime::Decimal;

Decimal depositFor(const Decimal& remuneration) {
  // The product is exact (four places at most); only the cent is rounded.
  return (remuneration * Decimal::cents(2)).rounded(2);
}

void recomputeTotal() {
  G_TOTAL = G_DEPOSART100.get().value() + G_DEPOSCS.get().value() + G_IMPACTA.get().value();
}

void loadBusinessFigures() {
  G_REMUNART100 = COM1::REMUNART100.get();
  G_PERART100 = COM1::PERSART100.get();
  G_DEPOSART100 = COM1::DEPOSART100.get();
  G_REMUNCS = COM1::REMUNCS.get();
  G_PERCS = COM1::PERSCS.get();
  G_DEPOSCS = COM1::DEPOSCS.get();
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

}  // namespace procedures
