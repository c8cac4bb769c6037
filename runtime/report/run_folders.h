#pragma once
// The folders of a run's report pages are named after the run: "varnobc-reporte-<pid>-<start>-XXXXXX", where
// <start> is the process's start time (clock ticks since boot, /proc/<pid>/stat), so that a number the
// system gave again to a new process is not taken for the old run. A run killed before it could delete its
// folders leaves them behind; the next run removes every one whose run is no longer alive, and never the
// folders of a run still going.

#include <filesystem>
#include <string>

namespace runtime::report {

inline constexpr const char* kReportFolderPrefix = "varnobc-reporte-";

// "<pid>-<start>" of this process.
std::string thisRunMark();

// Removes the report folders under base whose run has ended; what cannot be removed is left, since
// nobody's work depends on it. Returns how many were removed.
int removeLeftoverReportFolders(const std::filesystem::path& base);

}  // namespace runtime::report
