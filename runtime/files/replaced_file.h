#pragma once
// Replacing a file whole: the new contents go to a new file beside the target, which is renamed over it only
// when complete and synced, so a failure half-way (full disk, no permission, a crash) leaves the previous file
// as it was. Names are byte strings: a name that is not UTF-8 is used byte for byte.

#include <filesystem>
#include <string>

namespace runtime {

// The reason for a system error, in Spanish (Windows-1252).
std::string fileSystemReason(int systemError);

// A new file beside target, opened for writing; its name goes to temporary. -1 with errno when it cannot be made.
int createTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temporary);

// Makes a rename in file's folder durable. Some file systems refuse to sync a folder; the new contents are
// already in place and synced, so a refusal here loses nothing and is not reported.
void syncDirectoryOf(const std::filesystem::path& file);

// The new contents of target while they are written: the temporary file is removed unless commit() succeeds.
class ReplacedFile {
 public:
  explicit ReplacedFile(std::filesystem::path target);
  ~ReplacedFile();
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

  // The descriptor to write to; -1 when the file could not be made (error() says why).
  int descriptor() const { return fd_; }
  // Syncs, closes and renames the file over the target (keeping the target's permissions); false with error().
  bool commit();
  // The errno of the failure, 0 without one.
  int error() const { return error_; }

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  int error_ = 0;
  bool committed_ = false;
};

}  // namespace runtime
