#pragma once
// A throw-away PostgreSQL server for the tests that run on the PostgreSQL driver: initdb into a fresh temporary
// folder (varnobc-pg-XXXXXX), the server listening on a Unix socket in that folder and on no TCP port, stopped
// and removed when it is done with. Run as root (as the tests are here and in CI), the server programs run as the
// `postgres` system user, since they refuse root.
//
// Every cluster has a guardian: a small shell process started with it that waits for its owner to say so, or to
// end in any way (a failed test, SIGINT, SIGTERM, SIGKILL), and then stops the server and removes the folder. A
// cluster whose guardian was killed as well is a leftover: the next start removes the leftovers of processes
// that no longer run (the owner's pid is in the folder).

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace testing_support {

class PgCluster {
 public:
  // The user the server knows (its superuser), as uri() names it.
  static constexpr const char* kSuperuser = "postgres";

  // Starts a cluster of its own, with the server programs of `binaries`: when empty, those of the environment's
  // VARNOBC_PG_BINDIR, else of `pg_config --bindir`, else of the newest /usr/lib/postgresql/<version>/bin.
  // Throws std::runtime_error, with the tool's own output, when it cannot; nothing is left behind then.
  explicit PgCluster(const std::filesystem::path& binaries = {});
  // Stops the server and removes the folder (only in the process that started it, not in a forked child).
  ~PgCluster();
  PgCluster(const PgCluster&) = delete;
  PgCluster& operator=(const PgCluster&) = delete;

  // The process's one cluster, started on first use and stopped and removed when the process ends. A child
  // forked after the start uses its parent's. Throws as the constructor does, on every call once it failed.
  static PgCluster& shared();

  // The libpq URI of a database of this cluster, through its socket.
  std::string uri(const std::string& database) const;
  // A new, empty, uniquely named database; its URI.
  std::string createDatabase();
  // Drops a database, closing the connections that still use it.
  void dropDatabase(const std::string& name);

  const std::filesystem::path& folder() const { return folder_; }
  int port() const { return port_; }
  pid_t serverPid() const { return serverPid_; }      // the postmaster
  pid_t guardianPid() const { return guardianPid_; }  // what stops and removes it when its owner ends

 private:
  void start(const std::filesystem::path& binaries);
  void finish();  // hands the cluster to its guardian to stop and remove, and waits for it

  pid_t owner_;
  std::filesystem::path folder_;
  int port_ = 0;
  pid_t serverPid_ = -1;
  pid_t guardianPid_ = -1;
  int guardianSocket_ = -1;
};

// Runs SQL on the database at `uri` over a connection of its own, as another program would, and gives the rows
// of its last statement as text the way sqlite3's shell prints them: one line a row, the fields separated by '|',
// NULL as nothing. Throws std::runtime_error with the server's message when the connection or the SQL fails.
std::string runSql(const std::string& uri, const std::string& sql);

// The database a URI of PgCluster::uri() or createDatabase() names.
std::string databaseOf(const std::string& uri);

}  // namespace testing_support
