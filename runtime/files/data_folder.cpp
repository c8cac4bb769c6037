/*
 * Keeps the chosen data folder in a single mutex-guarded path and answers questions about paths
 * against it. setDataFolder stores an absolute, lexically normalised path. dataFolder returns that
 * path, or the working directory of the moment when none was set. isDataFolderFile compares names
 * through same, which tries file identity first and then normalised absolute names, so files not
 * yet created are still caught.
 */
#include "runtime/files/data_folder.h"

#include <array>
#include <mutex>
#include <string_view>
#include <system_error>

namespace runtime {
namespace {

namespace fs = std::filesystem;

std::mutex guard;
fs::path chosen;  // empty: the working directory

// The names of the files the program keeps in the data folder.
constexpr std::array<std::string_view, 7> kDataFiles = {"radezo.db",         "radezo.db-wal", "radezo.db-shm",
                                                        "radezo.db-journal", "radezo.INI",    "AppError.Log",
                                                        "radezo.estaciones"};

// The same file or folder; a path that does not exist is compared by its name made absolute.
bool same(const fs::path& a, const fs::path& b) {
  // equivalent reports false with ec set when either path is missing, which is when the name
  // comparison takes over. A conversion that fails yields an empty path, and the empty check keeps
  // two failures from counting as equal.
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  const fs::path left = fs::weakly_canonical(fs::absolute(a, ec), ec);
  const fs::path right = fs::weakly_canonical(fs::absolute(b, ec), ec);
  return !left.empty() && left == right;
}

}  // namespace

fs::path dataFolder() {
  std::lock_guard lock(guard);
  if (!chosen.empty()) return chosen;
  std::error_code ec;
  return fs::current_path(ec);
}

void setDataFolder(const fs::path& folder) {
  std::error_code ec;
  fs::path absolute = fs::absolute(folder, ec);
  // When the path cannot be made absolute, the given path is kept as it is.
  if (ec) absolute = folder;
  std::lock_guard lock(guard);
  chosen = absolute.lexically_normal();
}

fs::path inDataFolder(const fs::path& name) { return name.is_absolute() ? name : dataFolder() / name; }

// Apart from the folder itself, only a path whose absolute parent is the folder (by same) goes on
// to be compared with each name in kDataFiles.
bool isDataFolderFile(const fs::path& path) {
  const fs::path folder = dataFolder();
  if (same(path, folder)) return true;
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  if (ec || !same(absolute.parent_path(), folder)) return false;
  for (std::string_view name : kDataFiles) {
    if (same(path, folder / name)) return true;
  }
  return false;
}

// The checks run in order (empty name, existing folder, data folder file) and the first that
// applies gives the reason. A path whose type cannot be read is not taken for a folder.
std::string refusedOutputFile(const fs::path& file) {
  if (file.empty()) return "falta el nombre del archivo";
  std::error_code ec;
  if (fs::is_directory(file, ec)) return "es una carpeta";
  if (isDataFolderFile(file)) return "es un archivo de la carpeta de datos";
  return {};
}

}  // namespace runtime
