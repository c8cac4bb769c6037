#pragma once
// Process start and end of the program, in the order every later layer relies on: business variables reset,
// the first thread's per-thread state, the error manager, the fuzzy matcher and the settings manager, the
// desktop's full-window dragging switched off, the day's automatic backup started beside the frame
// (app/automatic_backup.h), the main frame until it closes, then everything put back and released in reverse.

#include <string_view>

namespace app {

struct MenuProcedures;

// A start-up that cannot go on: the reason (UTF-8, "|" between its lines) on standard error and, when there
// is a screen, in a message box the user closes (the end of the session closes it too). Returns the exit
// status, 1.
int startupFailed(std::string_view reason);

// Runs the program on the data directory (the working directory) with the menu's procedures. Returns the exit
// status: 0, or 1 when there is no screen to show the frame on or the data directory's database cannot be set
// up (the reason on standard error and, with a screen, in a box: startupFailed).
int runProgram(const MenuProcedures& procedures);
// The same with the program's own procedures.
int runProgram();

}  // namespace app
