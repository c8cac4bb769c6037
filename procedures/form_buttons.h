#pragma once
// The two buttons every update form of the program ends with, with their texts and tips.

#include "runtime/window/window_def.h"

namespace procedures {

runtime::ControlDef formOkButton(runtime::ControlId id);
runtime::ControlDef formCancelButton(runtime::ControlId id);

}  // namespace procedures
