#include "runtime/storage/postgres/pg_other_stations.h"

#include <cstdint>

#include "runtime/storage/postgres/pg_connection.h"
#include "runtime/storage/postgres/pg_stations.h"

namespace runtime::storage::postgres {

Status otherStationsRunning(const std::string& uri, bool& running) {
  running = false;
  std::int64_t own = 0;
  if (Status s = thisStation(uri, own); !s.ok()) return s;
  const std::shared_ptr<Connection> connection = threadConnection(uri);
  if (Status s = connection->open(false); !s.ok()) return s;
  // The station locks are session advisory locks of two numbers: the class pg_stations.cpp takes them in
  // (kStationLockClass there) and the station's number.
  Result result;
  if (Status s = connection->query(
          "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND granted AND objsubid = 2 AND database = "
          "(SELECT oid FROM pg_database WHERE datname = current_database()) AND classid = 1447121487::oid AND "
          "objid <> $1::bigint::oid",
          {std::to_string(own)}, result);
      !s.ok()) {
    return s;
  }
  running = std::string(PQgetvalue(result.get(), 0, 0)) != "0";
  return {};
}

}  // namespace runtime::storage::postgres
