#include "runtime/storage/sqlite/station.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace runtime::storage::sqlite {
namespace {

// Station numbers are offsets of a byte in the station file: positive, below 2^62, drawn at random so that
// a number is never used twice in practice and a dead station's leftovers are never taken for a live one's.
constexpr std::int64_t kNumberMask = (std::int64_t{1} << 62) - 1;
constexpr int kDrawAttempts = 16;

struct Station {
  int fd = -1;
  std::int64_t number = 0;
  pid_t pid = 0;
};

std::mutex stationsMutex;
std::map<std::string, Station> stations;

std::string directoryKey(const std::filesystem::path& directory) {
  return std::filesystem::absolute(directory).lexically_normal().string();
}

Status systemFailure(const std::string& what, const std::filesystem::path& file, int error) {
  return Status::failure(ErrorCode::DriverFailure, what + " " + file.string() + ": " + std::strerror(error) + ".");
}

struct flock byteAt(std::int64_t number, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = number;
  lock.l_len = 1;
  lock.l_pid = 0;  // open file description locks require 0
  return lock;
}

Status drawNumber(std::int64_t& number, const std::filesystem::path& file) {
  std::uint64_t random = 0;
  if (getrandom(&random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    return systemFailure("No se pudo numerar la estación en", file, errno);
  }
  number = static_cast<std::int64_t>(random & static_cast<std::uint64_t>(kNumberMask));
  if (number == 0) number = 1;
  return {};
}

// Opens the station file and locks a number of its own in it.
Status makeStation(const std::filesystem::path& directory, Station& station) {
  const std::filesystem::path file = directory / kStationFileName;
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return systemFailure("No se pudo abrir el archivo de estaciones", file, errno);
  for (int attempt = 0; attempt < kDrawAttempts; ++attempt) {
    std::int64_t number = 0;
    if (Status s = drawNumber(number, file); !s.ok()) {
      close(fd);
      return s;
    }
    struct flock lock = byteAt(number, F_WRLCK);
    if (fcntl(fd, F_OFD_SETLK, &lock) == 0) {
      station = Station{fd, number, getpid()};
      return {};
    }
    if (errno != EAGAIN && errno != EACCES) {
      const int error = errno;
      close(fd);
      return systemFailure("No se pudo bloquear la estación en", file, error);
    }
  }
  close(fd);
  return Status::failure(ErrorCode::DriverFailure,
                         "No se encontró un número libre de estación en " + file.string() + ".");
}

// The process's station of the directory; the caller holds stationsMutex.
Status ownStation(const std::filesystem::path& directory, Station*& out) {
  Station& station = stations[directoryKey(directory)];
  if (station.fd >= 0 && station.pid != getpid()) {
    // Inherited through fork: the lock is the parent's, shared with it. This process needs its own.
    close(station.fd);
    station = Station{};
  }
  if (station.fd < 0) {
    if (Status s = makeStation(directory, station); !s.ok()) return s;
  }
  out = &station;
  return {};
}

}  // namespace

Status thisStation(const std::filesystem::path& dataDirectory, std::int64_t& number) {
  std::lock_guard<std::mutex> guard(stationsMutex);
  Station* station = nullptr;
  if (Status s = ownStation(dataDirectory, station); !s.ok()) return s;
  number = station->number;
  return {};
}

Status stationRunning(const std::filesystem::path& dataDirectory, std::int64_t number, bool& running) {
  std::lock_guard<std::mutex> guard(stationsMutex);
  Station* station = nullptr;
  if (Status s = ownStation(dataDirectory, station); !s.ok()) return s;
  if (number == station->number) {
    running = true;
    return {};
  }
  struct flock lock = byteAt(number, F_WRLCK);
  if (fcntl(station->fd, F_OFD_GETLK, &lock) != 0) {
    return systemFailure("No se pudo consultar una estación en", dataDirectory / kStationFileName, errno);
  }
  running = lock.l_type != F_UNLCK;
  return {};
}

}  // namespace runtime::storage::sqlite
