#pragma once
// A fresh directory that is the working directory while the object lives, for tests of files the program
// keeps in its data directory ("AppError.Log", "radezo.INI"). Removed with everything in it afterwards.

#include <filesystem>

#include "tests/support/scratch_folder.h"

namespace testing_support {

class ScratchDirectory {
 public:
  ScratchDirectory() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(folder_.path()); }
  ~ScratchDirectory() { std::filesystem::current_path(previous_); }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  std::filesystem::path previous_;
  ScratchFolder folder_;  // removed after the working directory is put back
};

}  // namespace testing_support
