#pragma once
// Runs the built varnobc executable as a user or a script would, for tests of its command-line tools.

#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
  int status = -1;  // exit status; -1 when the process did not exit normally
  std::string out;
  std::string err;
};

// Runs varnobc with the arguments, feeding it input on standard input, and waits for it to end.
ProcessResult runVarnobc(const std::vector<std::string>& arguments, const std::string& input = "");

}  // namespace testing_support
