#pragma once
// Process start and end of the program, in the order every later layer relies on: business variables reset,
// the first thread's per-thread state, the error manager, the fuzzy matcher and the settings manager, the
// desktop's full-window dragging switched off, the main frame until it closes, then everything put back and
// released in reverse.

namespace app {

struct MenuProcedures;

// Runs the program on the data directory (the working directory) with the menu's procedures. Returns the exit
// status: 0, or 1 when there is no screen to show the frame on (the reason on standard error).
int runProgram(const MenuProcedures& procedures);
// The same with the program's own procedures.
int runProgram();

}  // namespace app
