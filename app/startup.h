#pragma once
// Process start and end of the program, in the order every later layer relies on:
// business variables reset, first thread's per-thread state, then the program itself.

namespace app {

// Runs the program on the data directory (the working directory). Returns the exit status.
int runProgram();

}  // namespace app
