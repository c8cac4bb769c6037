#pragma once
// Win_DeclaracionJurada: the window where a business's monthly sworn declaration is entered. The business is
// typed or picked from the look-up list (its last declared figures come with it, and its "Actas" amount is
// shown), each deposit the window computes follows its remuneration until the clerk types one, the total is
// both deposits plus the "Actas" amount, and "Aceptar" refuses figures the slip cannot carry, then stores the
// month's declaration, copies the figures back into the business and offers to print the slip; the window then
// stays open, empty, for the next declaration.
//
// A deposit the window computed (2 % of its remuneration, half up to the cent) follows its remuneration, and is
// computed once more from the screen on "Aceptar"; a deposit the clerk typed stays until "Modificar"; a deposit
// loaded with the business counts as computed when it is 2 % of the loaded remuneration. "Aceptar" refuses a
// code no business has and figures the slip cannot carry (slip_limits.h) before anything is asked or numbered,
// keeping the user on the entry to fix. Once the declaration is stored (declaration_store.h), the figures go
// back to the business, the other procedures are told (Notice::DeclarationStored), and the slip offered is the
// stored row read back (loadStoredDeclaration), as a reprint and `varnobc boleta` read it: the same number, the
// same total. The slip number belongs to the stored row from then on, whether or not the slip is printed.

#include "runtime/window/window_def.h"

namespace procedures {

namespace DeclaracionCtl {
enum : runtime::ControlId {
  CALLLOOKUP = 1,
  G_EMPRESA,
  COM1_RAZONSOCIAL,
  G_MES,
  G_ANO,
  G_REMUNART100,
  G_PERART100,
  G_DEPOSART100,
  G_REMUNCS,
  G_PERCS,
  G_DEPOSCS,
  G_TOTAL,
  BUTTON4,
  CANCEL,
  BUTTON5,
  G_IMPACTA,
  G_ACTAS  // the business's "Actas" amount and detail, shown only: the total includes them
};
}  // namespace DeclaracionCtl

// Runs on a thread with its dictionary up; leaves its response in GlobalResponse. The working values are the
// business variables, which Imp_Boleta prints from.
void Win_DeclaracionJurada();

}  // namespace procedures
