#pragma once
// Runs the built varnobc executable as a user or a script would, for tests of its command-line tools.

#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace testing_support {

struct ProcessResult {
  int status = -1;        // exit status; -1 when the process did not exit normally
  int signal = 0;         // the signal that ended it, 0 when it exited or is still running
  bool timedOut = false;  // still running when the wait was over
  std::string out;
  std::string err;
};

// Runs varnobc with the arguments, feeding it input on standard input, and waits for it to end.
ProcessResult runVarnobc(const std::vector<std::string>& arguments, const std::string& input = "");

// Where a started varnobc reads and writes, and what it finds around it.
struct ProcessSetUp {
  std::vector<std::string> environment;  // name=value, on top of the test's own
  std::string input = "/dev/null";       // the file on standard input
  std::string output;                    // the file on standard output; empty: one of its own (wait's out)
  std::string directory;                 // the working directory; empty: the test's
};

// varnobc started and left running, as a user's session has it; the environment gets the variables given
// (name=value) on top of the test's own. Destroying it kills the process if it is still running.
class RunningVarnobc {
 public:
  RunningVarnobc(const std::vector<std::string>& arguments, const std::vector<std::string>& environment);
  RunningVarnobc(const std::vector<std::string>& arguments, const ProcessSetUp& setUp);
  ~RunningVarnobc();
  RunningVarnobc(const RunningVarnobc&) = delete;
  RunningVarnobc& operator=(const RunningVarnobc&) = delete;

  bool running();
  void signal(int number);
  // Waits until it ends, at most `seconds`; status -1 when it did not end in time or ended by a signal.
  ProcessResult wait(int seconds);

 private:
  ScratchFolder folder_;
  int pid_ = -1;
  int status_ = -1;
  int signal_ = 0;
  bool ended_ = false;
};

}  // namespace testing_support
