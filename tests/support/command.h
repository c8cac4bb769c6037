#pragma once
// Runs a command of the system (a PDF or bar-code reader) for a test and gives back its exit status and output.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace testing_support {

struct CommandResult {
  int status = -1;  // -1 when it could not run or did not exit
  std::string out;
};

inline CommandResult runCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// The path in single quotes for the shell.
inline std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace testing_support
