/*
 * Reads and saves the settings file, with failures reported as Spanish messages built from errno
 * by failed and reasonOf. Loading reads the whole file and parses it; a missing file loads as a
 * default document. Saving writes a temporary file beside the target, gives it the old file's
 * permission bits, syncs and closes it, and renames it over the target. The directory is synced
 * last, so readers only ever see the whole old contents or the whole new ones.
 */
#include "runtime/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "runtime/text.h"

namespace runtime {
namespace {

// Codes with no phrase here fall back to the system's strerror text, turned from UTF-8 into the
// program's text.
std::string reasonOf(int systemError) {
  switch (systemError) {
    case EACCES:
    case EPERM:
      return "acceso denegado";
    case ENOENT:
      return "la carpeta no existe";
    case ENOTDIR:
      return "la ruta no es una carpeta";
    case EISDIR:
      return "es una carpeta";
    case ENOSPC:
      return "no queda espacio en el disco";
    case EDQUOT:
      return std::string("se agotó la cuota de disco"_cp);
    case EROFS:
      return std::string("el disco es de sólo lectura"_cp);
    case EFBIG:
      return std::string("el archivo supera el tamaño permitido"_cp);
    case EIO:
      return "error de lectura o escritura en el disco";
    default:
      return fromUtf8(std::strerror(systemError));
  }
}

// Gives, for example, "No se pudo leer el archivo de configuración /x/conf: acceso denegado".
std::string failed(std::string_view what, const std::filesystem::path& file, int systemError) {
  return std::string(what) + std::string(" el archivo de configuración "_cp) + fromUtf8(file.string()) + ": " +
         reasonOf(systemError);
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
    // fd_ is set to -1 before closing, so the destructor never closes the descriptor a second
    // time, even when this close fails.
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as failure, so the loop cannot spin without making progress.
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A new file beside target, opened for writing; its name goes to temporary.
int createTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temporary) {
  // The counter is shared by every call and thread, and the pid keeps names distinct between
  // processes. O_EXCL refuses an existing file, and only that case (EEXIST) tries the next number;
  // any other error returns -1 with errno left for the caller.
  static std::atomic<unsigned> counter{0};
  for (;;) {
    temporary = target;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // 0666 less the umask, as any new file of the program.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
}

// Makes the rename durable. Some file systems refuse to sync a directory; the new contents are already
// in place and synced, so a refusal here loses nothing and is not reported.
void syncDirectoryOf(const std::filesystem::path& file) {
  const std::filesystem::path parent = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  Descriptor directory(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() >= 0) ::fsync(directory.get());
}

}  // namespace

std::optional<SettingsDocument> loadSettingsFile(const std::filesystem::path& file, std::string& failure) {
  constexpr std::string_view kReading = "No se pudo leer";
  Descriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) {
    // A file that does not exist yet is not a failure.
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
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return SettingsDocument::parse(bytes);
}

bool saveSettingsFile(const std::filesystem::path& file, const SettingsDocument& document, std::string& failure) {
  constexpr std::string_view kSaving = "No se pudo guardar";
  std::filesystem::path temporary;
  Descriptor out(createTemporaryBeside(file, temporary));
  if (out.get() < 0) {
    failure = failed(kSaving, file, errno);
    return false;
  }
  struct stat old {};
  const bool keepMode = ::stat(file.c_str(), &old) == 0;
  // The data is fsynced before the rename, so the rename never exposes unwritten contents. close
  // is checked because a delayed write error can show up only there. Only the permission bits
  // (07777) of the old file are copied. The && chain stops at the first failing step, and errno
  // then describes that step.
  const bool written = writeAll(out.get(), document.bytes()) &&
                       (!keepMode || ::fchmod(out.get(), old.st_mode & 07777) == 0) && ::fsync(out.get()) == 0 &&
                       out.close() && ::rename(temporary.c_str(), file.c_str()) == 0;
  if (!written) {
    // errno is read here before unlink, which could change it.
    failure = failed(kSaving, file, errno);
    ::unlink(temporary.c_str());
    return false;
  }
  syncDirectoryOf(file);
  return true;
}

}  // namespace runtime
