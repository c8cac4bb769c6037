#pragma once
// Makes a data directory read-only for the calling (child) process only: as root through a read-only bind mount
// in a mount namespace of its own (root ignores permission bits), otherwise by taking the write permissions away.
// Call it while the process has a single thread.

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace storage_test {

// A text starting with kSkip: the machine cannot make the directory read-only, so the test is skipped.
inline constexpr std::string_view kSkip = "SKIP: ";

inline std::string makeReadOnly(const std::filesystem::path& dir) {
  if (geteuid() == 0) {
    const char* path = dir.c_str();
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount(path, path, nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, path, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      return std::string(kSkip) + "no read-only bind mount here: " + std::strerror(errno);
    }
  } else if (chmod((dir / "radezo.db").c_str(), 0444) != 0 || chmod(dir.c_str(), 0555) != 0) {
    return std::string(kSkip) + "cannot take write permission away";
  }
  if (std::ofstream(dir / "probe").good()) return std::string(kSkip) + "the directory is still writable";
  return {};
}

}  // namespace storage_test
