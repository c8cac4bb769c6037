#pragma once
// Storing a sworn declaration: the business's row of that month in CTA_COMERCIO, new (with the next slip
// number) or, once the user confirms, overwritten; then the declared figures copied into the business's row.
//
// The transaction waits 2 seconds for another station to let go of the store. A month's row that cannot be read
// is message 1, never a month not declared yet (that would add a second row for the month). No row is added
// without a slip number: a slip without one could not be told from the others. A transaction that does not
// start, or a commit the store refuses (rolled back: no row, no slip number spent), is message 24. These
// failures are shown only once the transaction has ended, so that no station waits on the store while the box
// is open.

#include <functional>
#include <string_view>

namespace procedures {

enum class StoreOutcome {
  Stored,    // the row is written and in CTA2's buffer
  Declined,  // the user did not confirm overwriting the month
  Failed,    // nothing was written; the user was told why
};

// The declaration held in the business variables (G_EMPRESA, G_MES, G_ANO, both lines, G_IMPACTA, G_ACTAS).
// The month's row is looked for, numbered and written in one transaction of the thread's store, so two
// stations never both add the month, and a row that cannot be written gives its slip number back; the
// overwrite question is asked outside it: overwrite answers it (true: overwrite the month, keeping its slip
// number). CTA_COMERCIO and SECUENCIA must be in use on the calling thread.
using OverwriteAnswer = std::function<bool()>;
StoreOutcome storeDeclaration(const OverwriteAnswer& overwrite);

// The question asked before a month already declared is overwritten (Windows-1252).
std::string_view overwriteQuestion();
// Asks the user the overwrite question; true when the answer is yes.
bool askToOverwrite();

// The declared figures into the business G_EMPRESA as the defaults of its next declaration, read and written in
// one transaction, so that two stations declaring for the same business at once take turns instead of one
// finding the business changed under it; a business that is not found is left alone, a failed write is shown
// once the transaction has ended.
void copyFiguresToBusiness();

// A declaration the user confirmed, as "Aceptar" of the declaration window stores it: storeDeclaration, then,
// once stored, the figures copied into the business and the other procedures told (Notice::DeclarationStored).
// COMERCIO, CTA_COMERCIO and SECUENCIA must be in use on the calling thread.
StoreOutcome declareMonth(const OverwriteAnswer& overwrite);

}  // namespace procedures
