#pragma once
// The error raised when a report cannot be produced or shown: a bar code that cannot be encoded or does not fit,
// a page file that cannot be written or read back, an output file that cannot be created. Its text is Spanish
// in Windows-1252, meant for the user, and names what failed.

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace runtime::report {

class ReportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "No se pudo leer la página del reporte /tmp/x." from what failed (Windows-1252) and the file it failed on.
ReportError fileError(std::string_view whatFailed, const std::filesystem::path& file);

}  // namespace runtime::report
