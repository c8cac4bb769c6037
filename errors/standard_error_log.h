#pragma once
// The default error log: the text file "AppError.Log" in the data folder (runtime/files/data_folder.h), one line per
// error, created at first use and opened only around each line, so it is never held open between errors. Lines are cut
// to 1024 characters and written in UTF-8. Safe to use from several threads.

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string_view>

#include "errors/error_log.h"

namespace errors {

class StandardErrorLogClass final : public ErrorLogInterface {
 public:
  static constexpr std::string_view kFileName = "AppError.Log";
  static constexpr std::size_t kLineSize = 1024;

  explicit StandardErrorLogClass(std::filesystem::path file = kFileName);
  // Closes the file whatever the count of opens.
  ~StandardErrorLogClass() override;
  StandardErrorLogClass(const StandardErrorLogClass&) = delete;
  StandardErrorLogClass& operator=(const StandardErrorLogClass&) = delete;

  Level Open(bool force) override;
  Level Close(bool force) override;
  Level Take(std::string_view text) override;

  int usage() const;

 private:
  Level closeFile();

  mutable std::mutex CritSect;
  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
  int Usage = 0;
};

}  // namespace errors
