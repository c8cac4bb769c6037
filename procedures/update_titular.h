#pragma once
// UpdateTitular: the form of one affiliate (TITULAR), called by the affiliates list of a business with a
// request in GlobalRequest (insert, change or view) and the record in the thread's buffer: for a new
// affiliate the list has primed it with the business. Name, CUIL and date of joining are checked when their
// entries are left after a change; every affiliate saved is recorded with document type "DNI" and sex "Mas".

#include "runtime/window/window_def.h"

namespace procedures {

namespace TitularCtl {
enum : runtime::ControlId {
  CurrentTab = 1,
  Tab1,
  TIT_NOMBRE,
  TIT_CUIL,
  TIT_DOMICILIO_COBRO,
  TIT_FECHA_ALTA,
  TIT_FECHA_BAJA,
  OK,
  CANCEL
};
}  // namespace TitularCtl

// Runs on a thread with its dictionary up; leaves its response in GlobalResponse.
void UpdateTitular();

}  // namespace procedures
