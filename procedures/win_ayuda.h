#pragma once
// Win_Ayuda: the help window, a few fixed lines on installing and using the program under a caption with the
// organisation's initials. "&Salir" closes it.

#include "runtime/window/window_def.h"

namespace procedures {

namespace AyudaCtl {
enum : runtime::ControlId { STRING1 = 1, STRING2, STRING3, STRING4, CANCEL };
}  // namespace AyudaCtl

// Reads the organisation's name from the settings (INIMgr must be initialised); leaves GlobalResponse.
void Win_Ayuda();

}  // namespace procedures
