#pragma once
// BrowseComercios: the working window over the register of businesses. The upper list shows the businesses
// by name or by CUIT (the tab chooses) and adds, changes, deletes and views them through UpdateComercio; the
// lower tabs follow the business chosen: its sworn declarations ("Pagos", with a year filter and the reprint
// of a declaration's slip) and its affiliates ("Beneficiarios", kept through UpdateTitular).
//
// The year filter ("l_aaa=year(CTA2:Fecha) and l_co = CTA2:Comercio") names the business as well as the year:
// L_COM follows the business the declarations list is ranged on, so the filter never hides the declarations of
// the business the user moved to. "Reimprimir Boleta" reads the chosen declaration whole
// (loadStoredDeclaration) and prints it with the total it was stored with, "Actas" included, so one slip number
// never prints two totals; with no declaration listed it says so and prints nothing. The declarations list is
// read again when a window of this thread that stood over the browse closes (GainFocus) and when another
// procedure stores a declaration (Notice::DeclarationStored), so a new declaration shows without "Buscar".

#include "runtime/window/window_def.h"

namespace procedures {

namespace ComerciosCtl {
enum : runtime::ControlId {
  BROWSE1 = 1,
  VIEW2,
  INSERT3,
  CHANGE3,
  DELETE3,
  CURRENTTAB,
  TAB_4,
  COM1_RAZONSOCIAL,
  BUTTON12,
  TAB_5,
  COM1_CUIT,
  CLOSE,
  SHEET2,
  TAB4,
  L_ANIO,
  BUTTON7,
  BUTTON11,
  LIST4,
  TAB5,
  LIST,
  INSERT,
  CHANGE,
  DELETE
};
}  // namespace ComerciosCtl

// Runs on a thread with its dictionary up (the menu starts it on one of its own); leaves GlobalResponse.
void BrowseComercios();

}  // namespace procedures
