/*
 * Runs the varnobc binary in a forked child with standard input, output and error pointed at
 * files. The child either runs to its end (runVarnobc) or is left running (RunningVarnobc) to be
 * polled, signalled and waited on. Both paths build a null-terminated argv whose first entry is
 * VARNOBC_BINARY, fork, redirect in the child and call execv. A child that cannot redirect or exec
 * exits with 127. Output is read back from the files of a ScratchFolder once the child is done,
 * and RunningVarnobc keeps the reaped status in ended_, status_ and signal_ because a pid can be
 * reaped only once.
 */
#include "tests/app/varnobc_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/scratch_folder.h"

namespace testing_support {
namespace {

// Reads the whole file as bytes; when the file cannot be opened nothing is extracted and the
// result is empty.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Used only in the forked child. On any failure it exits with 127, the same code as a failed
// execv, so the parent sees status 127 either way. Mode 0600 matters only when O_CREAT makes the
// file. Closing fd after dup2 leaves only the target pointing at the file.
void redirect(const std::string& path, int flags, int target) {
  const int fd = open(path.c_str(), flags, 0600);
  if (fd < 0 || dup2(fd, target) < 0) _exit(127);
  close(fd);
}

// The pointers point into the strings of copies, so copies must outlive argv and must not change
// size; the trailing nullptr ends the list as execv requires.
std::vector<char*> argumentsFor(std::vector<std::string>& copies) {
  std::vector<char*> argv;
  for (auto& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

ProcessResult runVarnobc(const std::vector<std::string>& arguments, const std::string& input) {
  const ScratchFolder folder;
  const std::string inPath = folder.file("in");
  const std::string outPath = folder.file("out");
  const std::string errPath = folder.file("err");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // input before the child opens it.
  std::ofstream(inPath, std::ios::binary) << input;

  std::vector<std::string> copies = {VARNOBC_BINARY};
  copies.insert(copies.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = argumentsFor(copies);

  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    redirect(inPath, O_RDONLY, STDIN_FILENO);
    redirect(outPath, O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
    redirect(errPath, O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
    // execv does no PATH search, so argv[0] must be a usable path to the binary.
    execv(argv[0], argv.data());
    _exit(127);
  }
  int waitStatus = 0;
  // Blocks until the child ends, so out and err below are complete.
  if (waitpid(child, &waitStatus, 0) != child) throw std::runtime_error("waitpid failed");

  ProcessResult result;
  // A child ended by a signal gives -1; one that could not redirect or exec gives 127.
  result.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
  result.out = readFile(outPath);
  result.err = readFile(errPath);
  return result;
}

namespace {

ProcessSetUp withEnvironment(const std::vector<std::string>& environment) {
  ProcessSetUp setUp;
  setUp.environment = environment;
  return setUp;
}

}  // namespace

RunningVarnobc::RunningVarnobc(const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
    : RunningVarnobc(arguments, withEnvironment(environment)) {}

RunningVarnobc::RunningVarnobc(const std::vector<std::string>& arguments, const ProcessSetUp& setUp) {
  std::vector<std::string> copies = {VARNOBC_BINARY};
  copies.insert(copies.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = argumentsFor(copies);
  // putenv keeps the pointer it is given rather than a copy, so the strings come from this local
  // vector, which stays alive in the child until execv replaces the process.
  std::vector<std::string> variables = setUp.environment;
  const std::string output = setUp.output.empty() ? folder_.file("out") : setUp.output;
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    for (std::string& variable : variables) putenv(variable.data());
    // The redirects come after chdir, so relative paths in setUp.input and setUp.output are
    // resolved from the new directory.
    if (!setUp.directory.empty() && chdir(setUp.directory.c_str()) != 0) _exit(127);
    redirect(setUp.input, O_RDONLY, STDIN_FILENO);
    redirect(output, O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
    redirect(folder_.file("err"), O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // Only the parent gets here; the child always ends in execv or _exit.
  pid_ = child;
}

// A child that is still unreaped is killed and then reaped, so no zombie is left behind; a child
// that was already reaped is not touched.
RunningVarnobc::~RunningVarnobc() {
  if (running()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

// Polls with WNOHANG. The first time it reaps the child it stores the outcome and sets ended_, and
// from then on it answers without calling waitpid again.
bool RunningVarnobc::running() {
  if (ended_) return false;
  int waitStatus = 0;
  if (waitpid(pid_, &waitStatus, WNOHANG) != pid_) return true;
  ended_ = true;
  // Example: exit(3) gives status 3 and signal 0; a child killed by SIGTERM gives status -1 and
  // signal 15.
  status_ = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
  signal_ = WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0;
  return false;
}

void RunningVarnobc::signal(int number) {
  // Sends only while the child is unreaped, so a pid that has already been reaped is never
  // signalled.
  if (running()) kill(pid_, number);
}

ProcessResult RunningVarnobc::wait(int seconds) {
  // Polls every 10 ms, so seconds = 2 allows at most 200 polls. Zero or a negative value means no
  // sleep at all, only the check below.
  for (int step = 0; step < seconds * 100 && running(); ++step) usleep(10'000);
  ProcessResult result;
  // On a timeout the child keeps running, signal stays 0, and out and err hold whatever it has
  // written so far.
  result.timedOut = running();
  result.status = result.timedOut ? -1 : status_;
  result.signal = signal_;
  result.out = readFile(folder_.file("out"));
  result.err = readFile(folder_.file("err"));
  return result;
}

}  // namespace testing_support
