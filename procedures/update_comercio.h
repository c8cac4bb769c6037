#pragma once
// UpdateComercio: the form of one business (COMERCIO), called by the business list with a request in
// GlobalRequest (insert, change, delete or view) and the business in the thread's buffer. The tax condition,
// province and town are codes chosen from their look-up lists, with their descriptions beside them; the CUIT
// is checked with its check digit when its entry is left. The "Actas" tab holds the amount (and its detail)
// that each declaration of the business adds to its total.
//
// A code other than 0 that names no row opens its look-up list; leaving the list without a choice keeps the
// user on the code, and "&Aceptar" checks it again (refused_entries.h). The descriptions are fetched at every
// reset outside the accept-all pass, blank when the row is missing. A new business starts in province 22
// (kProvinciaInicial). The observations are a memo, which the history key does not restore. Before a delete,
// business_delete.h says what goes with the business.

#include "runtime/window/window_def.h"

namespace procedures {

namespace ComercioCtl {
enum : runtime::ControlId {
  CurrentTab = 1,
  Tab1,
  COM1_RAZONSOCIAL,
  COM1_CUIT,
  CALLLOOKUP3,
  COM1_CONDICIONIVA,
  TIP_DESCRIPCION,
  COM1_DOMICILIO,
  CALLLOOKUP2,
  COM1_PROVINCIA,
  PR1_DESCRIPCION,
  CALLLOOKUP,
  COM1_LOCALIDAD,
  LOC_DESCRIPCION,
  COM1_TELEFONO,
  COM1_EMAIL,
  COM1_INICIOACTIVIDAD,
  COM1_FECHABAJA,
  Tab4,
  COM1_OBSERVACIONES,
  OK,
  CANCEL,
  COM1_NROEMPRESA,  // "General": the number the issued-slips list shows
  TabActas,
  COM1_ACTAS,
  COM1_DETACTAS  // "Actas": the amount every declaration's total adds, and its detail
};
}  // namespace ComercioCtl

// The province a new business starts with.
constexpr int kProvinciaInicial = 22;

// Runs on a thread with its dictionary up; leaves its response in GlobalResponse.
void UpdateComercio();

}  // namespace procedures
