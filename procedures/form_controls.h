#pragma once
// The controls every update form of the program shares: a sheet with one tab that holds the entries, and the
// two buttons it ends with, with their texts and tips.

#include <initializer_list>

#include "runtime/window/window_def.h"

namespace procedures {

runtime::ControlDef formSheet(runtime::ControlId sheet, runtime::ControlId tab,
                              std::initializer_list<runtime::ControlDef> controls);

runtime::ControlDef formOkButton(runtime::ControlId id);
runtime::ControlDef formCancelButton(runtime::ControlId id);

}  // namespace procedures
