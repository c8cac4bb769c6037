#include "runtime/report/run_folders.h"

#include <unistd.h>

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

namespace runtime::report {
namespace {

namespace fs = std::filesystem;

// The start time of process pid, nullopt when there is no such process.
std::optional<unsigned long long> startOf(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return std::nullopt;
  // The command's name, in parentheses, may hold spaces: the fields are counted after its last ')'.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  for (int number = 3; number < 22 && fields >> field; ++number) {
  }
  unsigned long long start = 0;
  if (!(fields >> start)) return std::nullopt;
  return start;
}

template <typename Number>
std::optional<Number> numberAt(std::string_view& text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data() || end == text.data() + text.size() || *end != '-') {
    return std::nullopt;
  }
  text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
  return value;
}

// Whether the folder's name is a report folder of a run that has ended. Names without a run's mark (another
// program's, or of an older version) are not ours to judge and are left.
bool ofEndedRun(const std::string& name) {
  std::string_view rest(name);
  const std::string_view prefix(kReportFolderPrefix);
  if (rest.substr(0, prefix.size()) != prefix) return false;
  rest.remove_prefix(prefix.size());
  const auto pid = numberAt<long>(rest);
  if (!pid) return false;
  const auto start = numberAt<unsigned long long>(rest);
  if (!start) return false;
  const auto alive = startOf(*pid);
  return !alive || *alive != *start;
}

}  // namespace

std::string thisRunMark() {
  const long pid = static_cast<long>(::getpid());
  return std::to_string(pid) + "-" + std::to_string(startOf(pid).value_or(0));
}

int removeLeftoverReportFolders(const fs::path& base) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator entry(base, ec), end; !ec && entry != end; entry.increment(ec)) {
    std::error_code kind;
    if (!entry->is_directory(kind) || entry->is_symlink(kind)) continue;
    if (!ofEndedRun(entry->path().filename().string())) continue;
    std::error_code removal;
    if (fs::remove_all(entry->path(), removal) != static_cast<std::uintmax_t>(-1) && !removal) ++removed;
  }
  return removed;
}

}  // namespace runtime::report
