#include "errors/standard_error_log.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "runtime/files/data_folder.h"
#include "runtime/process/last_error.h"
#include "runtime/values/text.h"

namespace errors {

using runtime::operator""_cp;

namespace {

// Leaves the reason of a failed file operation in the runtime's last error, for the message that reports it.
Level failed(std::string_view what, const std::filesystem::path& path, int systemError) {
  const int code = (systemError == EACCES || systemError == EPERM || systemError == EROFS)
                       ? runtime::ErrorCode::AccessDenied
                       : runtime::ErrorCode::DriverFailure;
  const std::string text =
      std::string(what) + " " + runtime::fromUtf8(path.string()) + ": " + runtime::fromUtf8(std::strerror(systemError));
  runtime::setLastError(code, text, std::to_string(systemError), text);
  return Level::Notify;
}

}  // namespace

StandardErrorLogClass::StandardErrorLogClass(std::filesystem::path file) : path_(std::move(file)) {}

StandardErrorLogClass::~StandardErrorLogClass() { Close(true); }

Level StandardErrorLogClass::Open(bool force) {
  std::lock_guard lock(CritSect);
  if (Usage == 0 || force) {
    if (file_ == nullptr) {
      // Append mode creates the file when it is missing and never truncates what other runs wrote.
      // A name without a folder is a file of the data folder, wherever the process was started.
      const std::filesystem::path file = runtime::inDataFolder(path_);
      file_ = std::fopen(file.c_str(), "a");
      if (file_ == nullptr) return failed("No se pudo abrir el registro de errores", file, errno);
    }
  }
  ++Usage;
  return Level::Benign;
}

Level StandardErrorLogClass::Close(bool force) {
  std::lock_guard lock(CritSect);
  // A close with nothing open leaves the count alone, so that the next open really opens the file.
  if (Usage == 0 && !force) return Level::Benign;
  if (Usage == 1 || force) {
    if (closeFile() != Level::Benign) return Level::Notify;
    Usage = 1;
  }
  --Usage;
  return Level::Benign;
}

Level StandardErrorLogClass::Take(std::string_view text) {
  std::lock_guard lock(CritSect);
  if (Usage == 0 || file_ == nullptr) {
    runtime::setLastError(runtime::ErrorCode::FileNotOpen, "El registro de errores no está abierto."_cp);
    return Level::Notify;
  }
  const std::string line = runtime::toUtf8(text.substr(0, kLineSize)) + "\n";
  errno = 0;
  if (std::fputs(line.c_str(), file_) == EOF || std::fflush(file_) != 0) {
    return failed("No se pudo escribir en el registro de errores", path_, errno);
  }
  return Level::Benign;
}

int StandardErrorLogClass::usage() const {
  std::lock_guard lock(CritSect);
  return Usage;
}

Level StandardErrorLogClass::closeFile() {
  if (file_ == nullptr) return Level::Benign;
  std::FILE* file = file_;
  file_ = nullptr;
  if (std::fclose(file) != 0) return failed("No se pudo cerrar el registro de errores", path_, errno);
  return Level::Benign;
}

}  // namespace errors
