#pragma once
// A window's placement kept in the settings file (section `Maximize`, `XPos`, `YPos`, `Width`, `Height`): the
// place it goes back to when restored, and whether it was left maximised. The frame and the print preview
// open where they were left and keep where they are left.

#include <string_view>

#include "runtime/window/window.h"
#include "runtime/window/window_def.h"
#include "util/ini_class.h"

namespace ui {

// The kept position and size over `place` (each only when kept whole); true in `maximized` when the window
// was left maximised. False when the section keeps no placement (then nothing is changed).
bool keptPlacement(util::INIClass& settings, std::string_view section, runtime::Rect& place, bool& maximized);

// Keeps the window's normal place (a maximised window's too, so restoring it next time puts it back there)
// and whether it is maximised.
void keepPlacement(util::INIClass& settings, std::string_view section, const runtime::Window& window);

}  // namespace ui
