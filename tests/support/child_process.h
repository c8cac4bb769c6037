#pragma once
// A second station as a real second process, for the storage tests: fork, talk over pipes one line at a time,
// and collect what the child found wrong. The child runs its work on a new thread, so it starts with no
// storage connection of the parent's.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <thread>

namespace storage_test {

class ChildProcess {
 public:
  // body runs in the child; it returns what went wrong there, or an empty text when all went well. prepare,
  // when given, runs first in the child while it still has a single thread (what some system calls need);
  // a text it returns ends the child with that text.
  explicit ChildProcess(const std::function<std::string(ChildProcess&)>& body,
                        const std::function<std::string()>& prepare = {}) {
    int down[2];
    int up[2];
    int result[2];
    if (pipe(down) != 0 || pipe(up) != 0 || pipe(result) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(down[1]);
      close(up[0]);
      close(result[0]);
      in_ = down[0];
      out_ = up[1];
      std::string failure = prepare ? prepare() : std::string();
      if (failure.empty()) {
        std::thread work([&] { failure = body(*this); });
        work.join();
      }
      writeAll(result[1], failure);
      _exit(failure.empty() ? 0 : 1);
    }
    close(down[0]);
    close(up[1]);
    close(result[1]);
    in_ = up[0];
    out_ = down[1];
    result_ = result[0];
  }

  ~ChildProcess() {
    if (pid_ > 0 && !reaped_) {
      kill();
      wait();
    }
    for (int fd : {in_, out_, result_}) {
      if (fd >= 0) close(fd);
    }
  }

  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }

  void send(const std::string& line) { writeAll(out_, line + '\n'); }

  // The next line from the other side; empty when the other side has gone.
  std::string receive() {
    std::string line;
    char c = 0;
    while (read(in_, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }

  void kill() { ::kill(pid_, SIGKILL); }

  // Waits for the child; returns its failure text ("" when it succeeded), or how it ended abnormally.
  std::string wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    std::string failure;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(result_, buffer, sizeof buffer)) > 0) failure.append(buffer, static_cast<std::size_t>(n));
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0 && failure.empty()) return "exit status " + std::to_string(WEXITSTATUS(status));
    return failure;
  }

 private:
  static void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = write(fd, text.data() + done, text.size() - done);
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }

  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  int result_ = -1;
  bool reaped_ = false;
};

}  // namespace storage_test
