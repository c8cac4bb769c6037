#pragma once
// The stations of a database other than this process's own (pg_stations.h): a whole database is only put back
// from a copy while none of them runs.

#include <string>

#include "runtime/storage/status.h"

namespace runtime::storage::postgres {

// Whether a station other than this process's own holds its station lock on the database at uri.
Status otherStationsRunning(const std::string& uri, bool& running);

}  // namespace runtime::storage::postgres
