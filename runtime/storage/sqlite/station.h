#pragma once
// This process as a station of a data directory. Each running program is a station with a number of its own,
// held as a lock on one byte (the byte at its number) of the directory's station file "radezo.estaciones"
// for as long as the process lives: the system drops it however the process ends, a kill included. Another
// station tells whether a number still runs by testing that byte's lock. The locks belong to the open file,
// not to the process (open file description locks), so no other descriptor the process closes drops them.

#include <cstdint>
#include <filesystem>

#include "runtime/storage/status.h"

namespace runtime::storage::sqlite {

inline constexpr const char* kStationFileName = "radezo.estaciones";

// The number of this process's station in the directory, made (and locked) on first use. A process made by
// fork gets a station of its own.
Status thisStation(const std::filesystem::path& dataDirectory, std::int64_t& number);

// Whether the station numbered so runs (holds its lock) in the directory; this process's own station runs.
Status stationRunning(const std::filesystem::path& dataDirectory, std::int64_t number, bool& running);

}  // namespace runtime::storage::sqlite
