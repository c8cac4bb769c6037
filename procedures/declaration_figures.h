#pragma once
// The figures of a sworn declaration as the window keeps them in the business variables: each line's deposit
// (2 % of its remuneration, to the cent), the total to deposit, the exchange with the business's row
// (COMERCIO), which carries the last declared figures as the defaults of the next declaration, and a stored
// declaration (CTA_COMERCIO) brought back for its slip.

#include "procedures/slip_limits.h"
#include "runtime/values/decimal.h"

namespace procedures {

// 2 % of a remuneration, rounded half up to the cent.
runtime::Decimal depositFor(const runtime::Decimal& remuneration);

// G_TOTAL <- both deposits plus the business's "Actas" amount.
void recomputeTotal();
// Both lines' figures, the "Actas" amount and its description from the business in COM1's buffer; then the
// total.
void loadBusinessFigures();
// Every figure of both lines, the "Actas" amount, its description and the total back to zero and blanks.
void clearFigures();
// The declared figures into the business in COM1's buffer (the description cut to the field's width).
void writeFiguresToBusiness();

// Both lines' figures and the "Actas" amount, as the slip carries them.
DeclarationLines declaredLines();

// The same of the stored declaration in CTA2's buffer.
DeclarationLines storedLines();
// The stored declaration in CTA2's buffer into the business variables, as its slip prints it: business,
// month and year, both lines, the total (declarationTotal, so its "Actas" count as they did when it was
// declared) and the slip number. G_IMPACTA and G_ACTAS are left alone: the slip prints only the total.
void loadStoredDeclaration();

}  // namespace procedures
