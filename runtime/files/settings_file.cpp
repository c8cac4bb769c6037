/*
 * Reads and writes a settings file whole as a SettingsDocument. Loading opens the path read-only
 * and appends 8 KiB reads until end of file, then hands the bytes to SettingsDocument::parse. A
 * file that does not exist gives an empty document rather than a failure. Saving writes every byte
 * to a ReplacedFile's descriptor and then commits it. Either path reports failure through
 * failed(), which joins the action, the path and the system reason.
 */
#include "runtime/files/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/files/replaced_file.h"
#include "runtime/values/text.h"

namespace runtime {
namespace {

// Builds "<what> el archivo de configuración <path>: <reason>"; the path goes through fromUtf8
// before it is joined.
std::string failed(std::string_view what, const std::filesystem::path& file, int systemError) {
  return std::string(what) + std::string(" el archivo de configuración "_cp) + fromUtf8(file.string()) + ": " +
         fileSystemReason(systemError);
}

// Closes the descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and tells whether the close succeeded (a write error can surface only here).
  bool close() {
    const int fd = fd_;
    // The field is set to -1 before closing, so the destructor will not close the same descriptor
    // a second time.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// write may take fewer bytes than asked, so this loops on the rest. For example, 10000 bytes with
// a first write of 8192 leaves 1808 for the next call.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // A zero-byte write counts as failure, so the loop cannot spin for ever.
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::optional<SettingsDocument> loadSettingsFile(const std::filesystem::path& file, std::string& failure) {
  constexpr std::string_view kReading = "No se pudo leer";
  Descriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) {
    // Only a missing file counts as empty settings; any other open error, such as a denied
    // permission, is a failure.
    if (errno == ENOENT) return SettingsDocument{};
    failure = failed(kReading, file, errno);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      failure = failed(kReading, file, errno);
      return std::nullopt;
    }
    // A read of zero bytes is end of file.
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return SettingsDocument::parse(bytes);
}

bool saveSettingsFile(const std::filesystem::path& file, const SettingsDocument& document, std::string& failure) {
  constexpr std::string_view kSaving = "No se pudo guardar";
  ReplacedFile out(file);
  if (out.descriptor() < 0 || !writeAll(out.descriptor(), document.bytes()) || !out.commit()) {
    // A nonzero error recorded by ReplacedFile takes precedence; otherwise errno from the failing
    // call is reported.
    failure = failed(kSaving, file, out.error() != 0 ? out.error() : errno);
    return false;
  }
  return true;
}

}  // namespace runtime
