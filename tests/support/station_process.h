#pragma once
// Another station of a store as a process of its own (child_process.h): it takes its station on the store (a
// data folder or a server's URI), says "ready", and holds the station until it is told to go on, then ends.

#include <memory>
#include <string>

#include "data/data_store.h"
#include "runtime/storage/postgres/pg_stations.h"
#include "runtime/storage/sqlite/station.h"
#include "tests/support/child_process.h"

namespace storage_test {

inline std::unique_ptr<ChildProcess> stationProcess(const std::string& location) {
  return std::make_unique<ChildProcess>([location](ChildProcess& self) -> std::string {
    std::int64_t number = 0;
    const runtime::storage::Status status = data::isServerLocation(location)
                                                ? runtime::storage::postgres::thisStation(location, number)
                                                : runtime::storage::sqlite::thisStation(location, number);
    if (!status.ok()) return status.text;
    self.send("ready");
    self.receive();
    return {};
  });
}

}  // namespace storage_test
