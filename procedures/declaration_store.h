#pragma once
// Storing a sworn declaration: the business's row of that month in CTA_COMERCIO, new (with the next slip
// number) or, once the user confirms, overwritten; then the declared figures copied into the business's row.

namespace procedures {

enum class StoreOutcome {
  Stored,    // the row is written and in CTA2's buffer
  Declined,  // the user did not confirm overwriting the month
  Failed,    // nothing was written; the user was told why
};

// The declaration held in the business variables (G_EMPRESA, G_MES, G_ANO, both lines, G_IMPACTA, G_ACTAS).
// The month's row is looked for, numbered and written in one transaction of the thread's store, so two
// stations never both add the month, and a row that cannot be written gives its slip number back; the
// overwrite question is asked outside it. CTA_COMERCIO and SECUENCIA must be in use on the calling thread.
StoreOutcome storeDeclaration();

// The declared figures into the business G_EMPRESA as the defaults of its next declaration; a business that
// is not found is left alone, a failed write is shown.
void copyFiguresToBusiness();

}  // namespace procedures
