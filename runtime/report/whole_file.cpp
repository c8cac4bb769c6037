/*
 * Reads a file's bytes in binary mode into a string; nullopt when it cannot open or a read fails.
 */
#include "runtime/report/whole_file.h"

#include <fstream>
#include <sstream>

namespace runtime::report {

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(bytes).str();
}

}  // namespace runtime::report
