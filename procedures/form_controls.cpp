/*
 * Builds the controls shared by update forms: a sheet whose single tab, titled "General", holds
 * the given entries in order, and the OK and Cancel buttons with their tips.
 */
#include "procedures/form_controls.h"

#include <string>

#include "runtime/values/text.h"

namespace procedures {

using runtime::operator""_cp;

runtime::ControlDef formSheet(runtime::ControlId sheet, runtime::ControlId tab,
                              std::initializer_list<runtime::ControlDef> controls) {
  return runtime::sheet(sheet).with({runtime::tab(tab, "General").with(controls)});
}

runtime::ControlDef formOkButton(runtime::ControlId id) {
  return runtime::button(id, "&Aceptar").tipText("Confirma y Actualiza el Formulario");
}

runtime::ControlDef formCancelButton(runtime::ControlId id) {
  return runtime::button(id, "&Cancelar").tipText(std::string("Cancela Operación"_cp));
}

}  // namespace procedures
