/*
 * Builds the OK and Cancel buttons an update form ends with, each with its caption and tip text.
 */
#include "procedures/form_buttons.h"

#include <string>

#include "runtime/text.h"

namespace procedures {

using runtime::operator""_cp;

runtime::ControlDef formOkButton(runtime::ControlId id) {
  return runtime::button(id, "&Aceptar").tipText("Confirma y Actualiza el Formulario");
}

runtime::ControlDef formCancelButton(runtime::ControlId id) {
  return runtime::button(id, "&Cancelar").tipText(std::string("Cancela Operación"_cp));
}

}  // namespace procedures
