#include "tests/support/pg_cluster.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "tests/support/command.h"
#include "tests/support/file_text.h"

namespace testing_support {
namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "varnobc-pg-";

std::runtime_error failure(const std::string& what) { return std::runtime_error("PostgreSQL test cluster: " + what); }

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

// The server programs: the folder given, else VARNOBC_PG_BINDIR's, else pg_config's, else the newest of the
// Debian packages'.
fs::path serverPrograms(const fs::path& given) {
  const auto usable = [](const fs::path& folder) {
    return access((folder / "initdb").c_str(), X_OK) == 0 && access((folder / "pg_ctl").c_str(), X_OK) == 0;
  };
  const char* variable = getenv("VARNOBC_PG_BINDIR");
  const fs::path chosen = !given.empty() ? given : variable && *variable ? fs::path(variable) : fs::path();
  if (!chosen.empty()) {
    if (usable(chosen)) return chosen;
    throw failure("no initdb and pg_ctl in " + chosen.string());
  }
  std::vector<fs::path> tried;
  const CommandResult configured = runCommand("pg_config --bindir 2>/dev/null");
  if (configured.status == 0) tried.emplace_back(trimmed(configured.out));
  std::vector<std::pair<int, fs::path>> versions;
  std::error_code ec;
  for (fs::directory_iterator it("/usr/lib/postgresql", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      versions.emplace_back(std::stoi(name), it->path() / "bin");
    }
  }
  std::sort(versions.rbegin(), versions.rend());
  for (const auto& version : versions) tried.push_back(version.second);
  std::string places;
  for (const fs::path& folder : tried) {
    if (usable(folder)) return folder;
    places += " " + folder.string();
  }
  throw failure(
      "found no PostgreSQL server programs (initdb, pg_ctl) in pg_config --bindir nor in "
      "/usr/lib/postgresql/<version>/bin (looked in:" +
      places + "); scripts/bootstrap installs the postgresql package, VARNOBC_PG_BINDIR names another");
}

// What a server program's command line starts with: setpriv to the postgres system user when the tests run as
// root (initdb and postgres refuse root), nothing otherwise. `owner` gets the user that owns the cluster folder.
std::vector<std::string> asServerUser(uid_t& ownerUid, gid_t& ownerGid) {
  ownerUid = geteuid();
  ownerGid = getegid();
  if (ownerUid != 0) return {};
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (getpwnam_r("postgres", &entry, buffer.data(), buffer.size(), &found) != 0 || !found) {
    throw failure(
        "the tests run as root, and there is no postgres system user to run the server as "
        "(the postgresql package makes it)");
  }
  ownerUid = found->pw_uid;
  ownerGid = found->pw_gid;
  for (const char* setpriv : {"/usr/bin/setpriv", "/bin/setpriv"}) {
    if (access(setpriv, X_OK) == 0) {
      return {setpriv, "--reuid=" + std::to_string(ownerUid), "--regid=" + std::to_string(ownerGid), "--init-groups",
              "--"};
    }
  }
  throw failure("the tests run as root and need setpriv (util-linux) to run the server as postgres");
}

struct ToolRun {
  int status = -1;  // the exit status; -1 when it did not exit normally
  std::string output;
};

std::vector<char*> argumentVector(std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return argv;
}

// Runs a program (argv[0] a path) in `directory`, standard input from /dev/null, its output into `log`, and waits
// for it. The child gets none of the test's other open files: a server started through it keeps none open.
ToolRun runTool(std::vector<std::string> arguments, const fs::path& directory, const fs::path& log) {
  const int out = open(log.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) throw failure("cannot write " + log.string() + ": " + std::strerror(errno));
  const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  std::vector<char*> argv = argumentVector(arguments);
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(directory.c_str()) != 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0) _exit(126);
    close_range(3, ~0U, 0);
    execv(argv[0], argv.data());
    static const char message[] = "cannot run the program\n";
    [[maybe_unused]] const ssize_t written = write(2, message, sizeof message - 1);
    _exit(127);
  }
  close(in);
  ToolRun run;
  if (child > 0) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  close(out);
  run.output = fileText(log);
  if (child < 0) throw failure(std::string("fork failed: ") + std::strerror(errno));
  return run;
}

std::string commandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) line += (line.empty() ? "" : " ") + argument;
  return line;
}

// When a process started, from /proc: "" when it does not run (a zombie does not either).
std::string startTimeOf(pid_t pid) {
  const std::string stat = fileText("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t name = stat.rfind(')');
  if (name == std::string::npos) return {};
  std::istringstream fields(stat.substr(name + 1));
  std::string field;
  for (int number = 3; fields >> field; ++number) {  // the state is the third field, the start time the 22nd
    if (number == 3 && (field == "Z" || field == "X")) return {};
    if (number == 22) return field;
  }
  return {};
}

// The owner file: the pid of the process the cluster belongs to and when that process started, so that a later
// process that got the same pid is not taken for it.
std::string ownerText(pid_t pid) { return std::to_string(pid) + " " + startTimeOf(pid) + "\n"; }

bool ownerRuns(const std::string& owner) {
  std::istringstream fields(owner);
  long pid = 0;
  std::string started;
  if (!(fields >> pid >> started) || pid <= 0) return false;
  return startTimeOf(static_cast<pid_t>(pid)) == started;
}

// Clusters of processes that no longer run: their servers stopped, their folders removed. A folder with no
// owner yet is being set up, unless it is older than a start takes.
void removeLeftoverClusters(const fs::path& base, const std::vector<std::string>& pgCtlAsUser) {
  std::error_code ec;
  for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path folder = it->path();
    std::error_code entry;
    if (folder.filename().string().rfind(kPrefix, 0) != 0 || !it->is_directory(entry)) continue;
    const std::string owner = fileText(folder / "owner");
    if (owner.empty()) {
      const auto changed = fs::last_write_time(folder, entry);
      if (entry || fs::file_time_type::clock::now() - changed < std::chrono::minutes(1)) continue;
    } else if (ownerRuns(owner)) {
      continue;
    }
    if (fs::exists(folder / "data" / "postmaster.pid", entry)) {
      std::vector<std::string> stop = pgCtlAsUser;
      stop.insert(stop.end(), {"stop", "-D", (folder / "data").string(), "-m", "immediate", "-w", "-t", "60"});
      runTool(stop, folder, folder / "stop.log");
    }
    fs::remove_all(folder, entry);
  }
}

int freePort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  const bool bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  if (fd >= 0) close(fd);
  if (!bound) throw failure(std::string("no free port: ") + std::strerror(errno));
  return ntohs(address.sin_port);
}

// A folder as postgresql.conf's unix_socket_directories takes it: one name in double quotes, in a quoted string.
std::string socketDirectorySetting(const std::string& folder) {
  std::string quoted = "'\"";
  for (char c : folder) {
    if (c == '"' || c == '\'') quoted += c;  // each doubled, in its own quotes
    quoted += c;
  }
  return quoted + "\"'";
}

std::string percentEncoded(const std::string& text) {
  static const char digits[] = "0123456789ABCDEF";
  std::string encoded;
  for (unsigned char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~' || c == '/') {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += digits[c >> 4];
      encoded += digits[c & 15];
    }
  }
  return encoded;
}

std::string percentDecoded(const std::string& text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

// The sh script of the guardian: waits until its standard input (a socket its owner holds) ends, because the owner
// closed it or ended, then stops the server and removes the folder. Arguments: the folder, pg_ctl, and what runs
// pg_ctl as the server's user. The owner's signals are not its own: it ignores them and has a session of its own.
constexpr const char* kGuardianScript =
    "trap '' HUP INT QUIT TERM PIPE\n"
    "read -r _\n"
    "folder=$1 pg_ctl=$2\n"
    "shift 2\n"
    "status=0\n"
    "if [ -e \"$folder/data/postmaster.pid\" ]; then\n"
    "  \"$@\" \"$pg_ctl\" stop -D \"$folder/data\" -m immediate -w -t 60 >/dev/null || status=$?\n"
    "fi\n"
    "rm -rf -- \"$folder\" || exit\n"
    "exit $status\n";

}  // namespace

PgCluster::PgCluster(const fs::path& binaries) : owner_(getpid()) {
  try {
    start(binaries);
  } catch (...) {
    finish();
    throw;
  }
}

PgCluster::~PgCluster() { finish(); }

void PgCluster::start(const fs::path& binaries) {
  const fs::path programs = serverPrograms(binaries);
  uid_t ownerUid = 0;
  gid_t ownerGid = 0;
  const std::vector<std::string> asUser = asServerUser(ownerUid, ownerGid);
  std::vector<std::string> pgCtl = asUser;
  pgCtl.push_back((programs / "pg_ctl").string());
  const fs::path base = fs::temp_directory_path();
  if (base.string().find(',') != std::string::npos) {  // libpq takes a comma for the end of a host
    throw failure("the temporary folder " + base.string() + " has a comma, which a libpq host cannot have");
  }
  removeLeftoverClusters(base, pgCtl);

  std::string pattern = (base / (std::string(kPrefix) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw failure("cannot make a folder in " + base.string() + ": " + std::strerror(errno));
  folder_ = pattern;
  if (!(std::ofstream(folder_ / "owner") << ownerText(owner_))) throw failure("cannot write in " + folder_.string());

  // The guardian, before anything is started that it would have to stop.
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    throw failure(std::string("socketpair failed: ") + std::strerror(errno));
  }
  std::vector<std::string> guardian = {
      "/bin/sh", "-c", kGuardianScript, "varnobc-pg-guardian", folder_.string(), (programs / "pg_ctl").string()};
  guardian.insert(guardian.end(), asUser.begin(), asUser.end());
  std::vector<char*> argv = argumentVector(guardian);
  const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    if (dup2(ends[1], 0) < 0 || dup2(null, 1) < 0) _exit(126);
    close_range(3, ~0U, 0);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(ends[1]);
  if (null >= 0) close(null);
  if (child < 0) {
    close(ends[0]);
    throw failure(std::string("fork failed: ") + std::strerror(errno));
  }
  guardianPid_ = child;
  guardianSocket_ = ends[0];

  if (ownerUid != geteuid() && chown(folder_.c_str(), ownerUid, ownerGid) != 0) {
    throw failure("cannot give " + folder_.string() + " to the server's user: " + std::strerror(errno));
  }
  port_ = freePort();
  const fs::path data = folder_ / "data";
  std::vector<std::string> initdb = asUser;
  initdb.insert(initdb.end(), {(programs / "initdb").string(), "-D", data.string(), "-E", "UTF8", "--locale=C.UTF-8",
                               "-A", "trust", "-U", kSuperuser, "--no-sync", "--no-instructions"});
  const ToolRun made = runTool(initdb, folder_, folder_ / "initdb.log");
  if (made.status != 0) {
    throw failure(commandLine(initdb) + " failed (status " + std::to_string(made.status) + "):\n" + made.output);
  }

  // Only the socket in the folder, on the port the kernel gave; the tests' data need not survive a crash.
  std::ofstream settings(data / "postgresql.conf", std::ios::app);
  settings << "\n# The test cluster's own\n"
           << "listen_addresses = ''\n"
           << "unix_socket_directories = " << socketDirectorySetting(folder_.string()) << "\n"
           << "port = " << port_ << "\n"
           << "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n";
  settings.close();
  if (!settings) throw failure("cannot write " + (data / "postgresql.conf").string());

  std::vector<std::string> startServer = pgCtl;
  startServer.insert(startServer.end(),
                     {"start", "-w", "-t", "60", "-D", data.string(), "-l", (folder_ / "server.log").string()});
  const ToolRun started = runTool(startServer, folder_, folder_ / "pg_ctl.log");
  if (started.status != 0) {
    throw failure(commandLine(startServer) + " failed (status " + std::to_string(started.status) + "):\n" +
                  started.output + "server log:\n" + fileText(folder_ / "server.log"));
  }
  std::istringstream(fileText(data / "postmaster.pid")) >> serverPid_;
  const std::string answer = runSql(uri("postgres"), "SELECT 1");
  if (answer != "1\n") throw failure("the server at " + uri("postgres") + " answered \"" + answer + "\" to SELECT 1");
}

void PgCluster::finish() {
  if (guardianPid_ <= 0 || getpid() != owner_) return;
  shutdown(guardianSocket_, SHUT_WR);
  close(guardianSocket_);
  int status = 0;
  pid_t waited = 0;
  while ((waited = waitpid(guardianPid_, &status, 0)) < 0 && errno == EINTR) {
  }
  guardianPid_ = -1;
  std::error_code ec;
  if (waited < 0) {  // reaped by someone else: it may still be at work
    for (int tries = 0; tries < 300 && fs::exists(folder_, ec); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  if (fs::exists(folder_, ec) || (waited > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))) {
    std::fprintf(stderr, "PostgreSQL test cluster: stopping and removing %s failed (see the messages above)\n",
                 folder_.c_str());
  }
}

PgCluster& PgCluster::shared() {
  static std::mutex mutex;
  static std::unique_ptr<PgCluster> cluster;
  static std::string failed;
  const std::lock_guard lock(mutex);
  if (cluster) return *cluster;
  if (!failed.empty()) throw std::runtime_error(failed);
  try {
    cluster = std::make_unique<PgCluster>();
  } catch (const std::exception& e) {
    failed = e.what();
    throw;
  }
  return *cluster;
}

std::string PgCluster::uri(const std::string& database) const {
  return "postgresql:///" + percentEncoded(database) + "?host=" + percentEncoded(folder_.string()) +
         "&port=" + std::to_string(port_) + "&user=" + kSuperuser;
}

std::string PgCluster::createDatabase() {
  static std::atomic<int> made{0};
  const std::string name = "varnobc_" + std::to_string(getpid()) + "_" + std::to_string(++made);
  // Copying the template's files is faster here than writing it again through the log (about 25 ms to 45 ms
  // a database), and nobody ever connects to template0, which would make the copy fail.
  runSql(uri("postgres"), "CREATE DATABASE " + name + " TEMPLATE template0 STRATEGY FILE_COPY");
  return uri(name);
}

void PgCluster::dropDatabase(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  runSql(uri("postgres"), "DROP DATABASE " + quoted + "\" WITH (FORCE)");
}

std::string runSql(const std::string& uri, const std::string& sql) {
  const std::unique_ptr<PGconn, decltype(&PQfinish)> connection(PQconnectdb(uri.c_str()), &PQfinish);
  if (!connection || PQstatus(connection.get()) != CONNECTION_OK) {
    throw std::runtime_error("cannot connect to " + uri + ": " +
                             (connection ? PQerrorMessage(connection.get()) : "out of memory"));
  }
  const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(connection.get(), sql.c_str()), &PQclear);
  const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_EMPTY_QUERY) return {};
  if (status != PGRES_TUPLES_OK) {
    throw std::runtime_error("SQL failed on " + uri + ": " + PQerrorMessage(connection.get()) + "SQL: " + sql);
  }
  std::string rows;
  for (int row = 0; row < PQntuples(result.get()); ++row) {
    for (int field = 0; field < PQnfields(result.get()); ++field) {
      if (field > 0) rows += '|';
      rows += PQgetvalue(result.get(), row, field);
    }
    rows += '\n';
  }
  return rows;
}

std::string databaseOf(const std::string& uri) {
  const std::string scheme = "postgresql:///";
  if (uri.rfind(scheme, 0) != 0) throw std::invalid_argument("not a URI of a test cluster: " + uri);
  return percentDecoded(uri.substr(scheme.size(), uri.find('?') - scheme.size()));
}

}  // namespace testing_support
