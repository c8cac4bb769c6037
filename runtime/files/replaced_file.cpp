/*
 * Carries out whole-file replacement with POSIX calls. The constructor creates a uniquely named
 * temporary file beside the target, the caller writes through descriptor(), and commit copies the
 * target's permission bits, syncs, closes and renames, then syncs the folder. A failure is kept as
 * an errno in error_, which fileSystemReason turns into a Spanish reason. The destructor closes a
 * descriptor commit never took and unlinks an unrenamed temporary, so the target changes only
 * through the rename.
 */
#include "runtime/files/replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include "runtime/values/text.h"

namespace runtime {

// Common errors get fixed texts, and any other error falls back to strerror, converted from UTF-8.
std::string fileSystemReason(int systemError) {
  switch (systemError) {
    case EACCES:
    case EPERM: return "acceso denegado";
    case ENOENT: return "la carpeta no existe";
    case ENOTDIR: return "la ruta no es una carpeta";
    case EISDIR: return "es una carpeta";
    case ENOSPC: return "no queda espacio en el disco";
    case EDQUOT: return std::string("se agotó la cuota de disco"_cp);
    case EROFS: return std::string("el disco es de sólo lectura"_cp);
    case EFBIG: return std::string("el archivo supera el tamaño permitido"_cp);
    case EIO: return "error de lectura o escritura en el disco";
    default: return fromUtf8(std::strerror(systemError));
  }
}

// The name is the target plus ".tmp-", the process id, "-" and a number from a process-wide atomic
// counter, so two threads do not draw the same number. O_EXCL makes creation fail rather than
// reuse an existing file; only EEXIST moves on to the next number, and any other failure returns
// -1 with errno set.
int createTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temporary) {
  static std::atomic<unsigned> counter{0};
  for (;;) {
    temporary = target;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // 0666 less the umask, as any new file of the program.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
}

void syncDirectoryOf(const std::filesystem::path& file) {
  // A name without a folder part is synced through "."; a folder that cannot be opened is skipped
  // silently.
  const std::filesystem::path parent = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  const int directory = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return;
  ::fsync(directory);
  ::close(directory);
}

ReplacedFile::ReplacedFile(std::filesystem::path target) : target_(std::move(target)) {
  fd_ = createTemporaryBeside(target_, temporary_);
  if (fd_ < 0) error_ = errno;
}

ReplacedFile::~ReplacedFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

// std::exchange clears fd_ first, so the destructor never closes the descriptor again, whichever
// way commit returns. When the target does not exist, no mode is copied and the new file keeps its
// creation mode. The mask keeps the permission, setuid, setgid and sticky bits.
bool ReplacedFile::commit() {
  if (fd_ < 0) return false;
  struct stat old {};
  const bool keepMode = ::stat(target_.c_str(), &old) == 0;
  const int fd = std::exchange(fd_, -1);
  const bool synced = (!keepMode || ::fchmod(fd, old.st_mode & 07777) == 0) && ::fsync(fd) == 0;
  if (!synced) error_ = errno;
  // A write error can surface only at the close.
  if (::close(fd) != 0 && synced) error_ = errno;
  // A close error is recorded only when the sync succeeded, so error_ holds the first failure.
  // Until the rename succeeds committed_ stays false, and the destructor removes the temporary.
  if (error_ != 0) return false;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    error_ = errno;
    return false;
  }
  committed_ = true;
  syncDirectoryOf(target_);
  return true;
}

}  // namespace runtime
