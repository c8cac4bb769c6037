// The throw-away PostgreSQL cluster of the tests: what it serves and where, and what it leaves behind when its
// process ends in each way a test process ends (pg_cluster_child is such a process).

#include "tests/support/pg_cluster.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/file_text.h"
#include "tests/support/scratch_folder.h"

extern char** environ;

namespace testing_support {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Whether a process runs; a zombie (an ended process nobody reaped) does not.
bool runs(pid_t pid) {
  const std::string stat = fileText("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t name = stat.rfind(')');
  return name != std::string::npos && name + 2 < stat.size() && stat[name + 2] != 'Z' && stat[name + 2] != 'X';
}

// The running processes whose command line names the folder: the server of a cluster there, its guardian.
std::vector<pid_t> processesNaming(const fs::path& folder) {
  std::vector<pid_t> found;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string command = fileText(entry.path() / "cmdline");
    std::replace(command.begin(), command.end(), '\0', ' ');
    const pid_t pid = std::stoi(name);
    if (command.find(folder.string()) != std::string::npos && runs(pid)) found.push_back(pid);
  }
  return found;
}

bool eventually(const std::function<bool()>& condition) {
  for (int tries = 0; tries < 300; ++tries) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return condition();
}

// The errno of a TCP connection to the port on the loopback address; 0 when it connected.
int tcpConnectError(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const int result = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  const int error = result == 0 ? 0 : errno;
  close(fd);
  return error;
}

// The host a libpq connection string names, as libpq reads it.
std::string hostOf(const std::string& uri) {
  char* error = nullptr;
  const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(PQconninfoParse(uri.c_str(), &error),
                                                                             &PQconninfoFree);
  if (!options) {
    const std::string message = error ? error : "out of memory";
    PQfreemem(error);
    return "unparsable: " + message;
  }
  for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
    if (std::strcmp(option->keyword, "host") == 0 && option->val) return option->val;
  }
  return {};
}

std::string thrownBy(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

// A folder the server's user can reach, to be a child's temporary folder: its clusters and leftovers are its own,
// out of reach of the other tests' starts. Its name has what a URI and postgresql.conf must quote.
class PrivateTemp {
 public:
  PrivateTemp() : path_(scratch_.path() / "tmp dir it's &x=1%") {
    fs::create_directory(path_);
    fs::permissions(scratch_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(path_, fs::status(scratch_.path()).permissions());
  }
  const fs::path& path() const { return path_; }

 private:
  ScratchFolder scratch_;
  fs::path path_;
};

// pg_cluster_child run with VARNOBC_PG_CHILD=mode and the variables given, its output on a pipe.
class Child {
 public:
  Child(const std::string& mode, const std::vector<std::string>& variables) {
    std::vector<std::string> environment = variables;
    environment.push_back("VARNOBC_PG_CHILD=" + mode);
    for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(PG_CLUSTER_CHILD), nullptr};
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(ends[1], 1);
      dup2(ends[1], 2);
      execve(argv[0], argv, envp.data());
      _exit(127);
    }
    close(ends[1]);
    out_ = fdopen(ends[0], "r");
  }
  ~Child() {
    if (!reaped_) {
      kill(pid_, SIGKILL);
      finish();
    }
    if (out_) fclose(out_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Reads its output through the line of the rows it found, the last of what it prints about its cluster.
  void readReport() {
    char line[4096];
    while (fgets(line, sizeof line, out_)) {
      output_ += line;
      if (std::strncmp(line, "ROWS ", 5) == 0) return;
    }
  }

  // Reads the rest of its output and waits for it; its exit status, or 128 + the signal that ended it.
  int finish() {
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, out_)) > 0) output_.append(buffer, n);
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  // A value it printed ("FOLDER /tmp/..."), "" when it printed none.
  std::string value(const std::string& name) const {
    std::istringstream lines(output_);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind(name + " ", 0) == 0) return line.substr(name.size() + 1);
    }
    return {};
  }
  pid_t pidOf(const std::string& name) const {
    const std::string text = value(name);
    return text.empty() ? -1 : std::stoi(text);
  }
  fs::path folder() const { return value("FOLDER"); }
  const std::string& output() const { return output_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
  std::string output_;
  bool reaped_ = false;
};

// What a child's cluster must leave once it is done with: no server, no guardian, no folder.
void expectGone(const Child& child) {
  const fs::path folder = child.folder();
  ASSERT_FALSE(folder.empty()) << child.output();
  EXPECT_TRUE(eventually([&] { return !fs::exists(folder) && !runs(child.pidOf("SERVER")); }))
      << folder << " or its server is still there\n"
      << child.output();
  EXPECT_THAT(processesNaming(folder), ::testing::IsEmpty());
}

TEST(PgCluster, ServesFreshSeparateDatabasesOnItsSocketOnly) {
  PgCluster& cluster = PgCluster::shared();
  const std::string first = cluster.createDatabase();
  const std::string second = cluster.createDatabase();
  ASSERT_NE(databaseOf(first), databaseOf(second));
  for (const std::string& uri : {first, second}) {
    EXPECT_EQ(runSql(uri, "SELECT current_database(), current_user, current_setting('server_encoding')"),
              databaseOf(uri) + "|postgres|UTF8\n");
    EXPECT_EQ(runSql(uri,
                     "SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                     "WHERE n.nspname = 'public'"),
              "0\n");
  }
  runSql(first, "CREATE TABLE t (x integer, y text); INSERT INTO t VALUES (2, NULL), (1, 'uno')");
  EXPECT_EQ(runSql(first, "SELECT x, y FROM t ORDER BY x"), "1|uno\n2|\n");
  EXPECT_EQ(runSql(second, "SELECT to_regclass('public.t') IS NULL"), "t\n");

  // Reached through the socket in its folder (no server address), listening on no TCP address.
  EXPECT_EQ(hostOf(first), cluster.folder().string());
  EXPECT_EQ(runSql(first,
                   "SELECT inet_server_addr() IS NULL, current_setting('listen_addresses'), "
                   "current_setting('port')"),
            "t||" + std::to_string(cluster.port()) + "\n");
  struct stat socketFile {};
  ASSERT_EQ(stat((cluster.folder() / (".s.PGSQL." + std::to_string(cluster.port()))).c_str(), &socketFile), 0);
  EXPECT_TRUE(S_ISSOCK(socketFile.st_mode));
  EXPECT_EQ(tcpConnectError(cluster.port()), ECONNREFUSED);

  // Root's tests get a server of the postgres user's (it refuses root), in a folder of that user's.
  struct stat server {};
  ASSERT_EQ(stat(("/proc/" + std::to_string(cluster.serverPid())).c_str(), &server), 0);
  struct stat folder {};
  ASSERT_EQ(stat(cluster.folder().c_str(), &folder), 0);
  EXPECT_EQ(server.st_uid, folder.st_uid);
  if (geteuid() == 0) {
    EXPECT_NE(server.st_uid, 0u);
  }
}

TEST(PgCluster, DropsADatabaseInUseAndReportsWhatFails) {
  PgCluster& cluster = PgCluster::shared();
  const std::string uri = cluster.createDatabase();
  const std::unique_ptr<PGconn, decltype(&PQfinish)> holder(PQconnectdb(uri.c_str()), &PQfinish);
  ASSERT_EQ(PQstatus(holder.get()), CONNECTION_OK) << PQerrorMessage(holder.get());

  cluster.dropDatabase(databaseOf(uri));
  EXPECT_THAT(thrownBy([&] { runSql(uri, "SELECT 1"); }),
              HasSubstr("database \"" + databaseOf(uri) + "\" does not exist"));
  const std::unique_ptr<PGresult, decltype(&PQclear)> after(PQexec(holder.get(), "SELECT 1"), &PQclear);
  EXPECT_NE(PQresultStatus(after.get()), PGRES_TUPLES_OK);

  EXPECT_THAT(thrownBy([&] { cluster.dropDatabase(databaseOf(uri)); }), HasSubstr("does not exist"));
  EXPECT_THAT(thrownBy([&] { runSql(cluster.uri("postgres"), "SELECT * FROM nowhere"); }),
              HasSubstr("relation \"nowhere\" does not exist"));
}

// A folder of stand-ins for the server programs: each a shell script, or a link to the real program.
class FakePrograms {
 public:
  FakePrograms() {
    fs::permissions(folder_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
  }
  void script(const std::string& name, const std::string& body) {
    std::ofstream(folder_.path() / name) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(folder_.path() / name, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                               fs::perms::others_read | fs::perms::others_exec);
  }
  void real(const std::string& name) { fs::create_symlink(realFolder() / name, folder_.path() / name); }
  const fs::path& path() const { return folder_.path(); }

  // Where the real ones are: the folder a cluster of the test process runs them from.
  static fs::path realFolder() {
    const std::string command = fileText("/proc/" + std::to_string(PgCluster::shared().serverPid()) + "/cmdline");
    return fs::path(command.substr(0, command.find('\0'))).parent_path();
  }

 private:
  ScratchFolder folder_;
};

// The folder of a cluster that a failure message names (in the command line that failed).
fs::path folderIn(const std::string& message) {
  std::smatch match;
  if (!std::regex_search(message, match, std::regex("(/[^ ]*varnobc-pg-[A-Za-z0-9]{6})/data"))) return {};
  return match[1].str();
}

TEST(PgCluster, AFailedStartSaysWhatTheToolSaidAndLeavesNothing) {
  struct Case {
    const char* what;
    std::function<void(FakePrograms&)> prepare;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"initdb fails",
       [](FakePrograms& programs) {
         programs.script("initdb", "echo 'initdb: no space left on device' >&2; exit 1");
         programs.real("pg_ctl");
       },
       {"initdb -D ", "failed (status 1)", "initdb: no space left on device"}},
      {"the server does not start",
       [](FakePrograms& programs) {
         programs.real("initdb");
         programs.script("pg_ctl", "[ \"$1\" = start ] || exit 0\necho 'pg_ctl: could not start server'; exit 1");
       },
       {"pg_ctl start", "failed (status 1)", "pg_ctl: could not start server", "server log:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakePrograms programs;
    c.prepare(programs);
    const std::string message = thrownBy([&] { PgCluster cluster(programs.path()); });
    for (const std::string& part : c.said) EXPECT_THAT(message, HasSubstr(part));
    const fs::path folder = folderIn(message);
    ASSERT_FALSE(folder.empty()) << message;
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_THAT(processesNaming(folder), ::testing::IsEmpty());
  }
  EXPECT_THAT(thrownBy([] { PgCluster cluster("/nonexistent/bin"); }),
              HasSubstr("no initdb and pg_ctl in /nonexistent/bin"));
}

TEST(PgClusterEnd, AProcessWhoseTestFailedLeavesNoServerAndNoFolder) {
  const PrivateTemp temp;
  Child child("fail", {"TMPDIR=" + temp.path().string()});
  EXPECT_EQ(child.finish(), 1) << child.output();
  EXPECT_THAT(child.output(), HasSubstr("failing on purpose"));
  EXPECT_EQ(child.value("ROWS"), "7");
  EXPECT_EQ(child.folder().parent_path(), temp.path());
  EXPECT_EQ(hostOf(child.value("URI")), child.folder().string());
  expectGone(child);
}

TEST(PgClusterEnd, AProcessEndedBySignalLeavesNoServerAndNoFolder) {
  const PrivateTemp temp;
  for (const int signal : {SIGINT, SIGTERM, SIGKILL}) {
    SCOPED_TRACE(strsignal(signal));
    Child child("wait", {"TMPDIR=" + temp.path().string()});
    child.readReport();
    ASSERT_EQ(child.value("ROWS"), "7") << child.output();
    ASSERT_TRUE(runs(child.pidOf("SERVER")));
    kill(child.pid(), signal);
    EXPECT_EQ(child.finish(), 128 + signal);
    expectGone(child);
  }
}

TEST(PgClusterEnd, ACaseWhereNoClusterCanStartFailsTheTest) {
  const PrivateTemp temp;
  const fs::path commaTemp = temp.path() / "a,b";
  fs::create_directory(commaTemp);
  const struct {
    std::vector<std::string> variables;
    std::string said;
  } cases[] = {
      {{"TMPDIR=" + temp.path().string(), "VARNOBC_PG_BINDIR=/nonexistent/bin"},
       "no initdb and pg_ctl in /nonexistent/bin"},
      {{"TMPDIR=" + commaTemp.string()}, "has a comma, which a libpq host cannot have"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    Child child("pass", c.variables);
    EXPECT_EQ(child.finish(), 1) << child.output();
    EXPECT_THAT(child.output(), HasSubstr(c.said));
  }
  EXPECT_TRUE(fs::is_empty(commaTemp));
}

TEST(PgClusterEnd, TheNextStartRemovesWhatAKilledProcessLeftAndNothingElse) {
  const PrivateTemp temp;
  const std::string tmpdir = "TMPDIR=" + temp.path().string();
  Child alive("wait", {tmpdir});
  alive.readReport();
  ASSERT_EQ(alive.value("ROWS"), "7") << alive.output();

  // Killed with its guardian: the server runs on, its folder stays.
  Child killed("wait", {tmpdir});
  killed.readReport();
  ASSERT_EQ(killed.value("ROWS"), "7") << killed.output();
  kill(killed.pidOf("GUARDIAN"), SIGKILL);
  ASSERT_TRUE(eventually([&] { return !runs(killed.pidOf("GUARDIAN")); }));
  kill(killed.pid(), SIGKILL);
  killed.finish();
  ASSERT_EQ(runSql(killed.value("URI"), "SELECT x FROM t"), "7\n");

  // Folders made by hand: owners that no longer run, and one still being set up (no owner yet).
  const auto folder = [&](const std::string& name, const std::string& owner) {
    fs::create_directory(temp.path() / name);
    if (!owner.empty()) std::ofstream(temp.path() / name / "owner") << owner;
    return temp.path() / name;
  };
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  waitpid(ended, nullptr, 0);
  const fs::path endedOwner = folder("varnobc-pg-ended1", std::to_string(ended) + " 12345\n");
  const fs::path reusedPid = folder("varnobc-pg-reuse1", std::to_string(getpid()) + " 1\n");
  const fs::path abandoned = folder("varnobc-pg-aband1", "");
  fs::last_write_time(abandoned, fs::file_time_type::clock::now() - std::chrono::minutes(5));
  const fs::path settingUp = folder("varnobc-pg-setup1", "");
  const fs::path notOurs = folder("other-pg-ended1", std::to_string(ended) + " 12345\n");

  Child next("pass", {tmpdir});
  ASSERT_EQ(next.finish(), 0) << next.output();
  expectGone(killed);
  expectGone(next);
  for (const fs::path& removed : {endedOwner, reusedPid, abandoned}) EXPECT_FALSE(fs::exists(removed)) << removed;
  for (const fs::path& kept : {settingUp, notOurs}) EXPECT_TRUE(fs::exists(kept)) << kept;
  EXPECT_EQ(runSql(alive.value("URI"), "SELECT x FROM t"), "7\n");

  kill(alive.pid(), SIGTERM);
  alive.finish();
  expectGone(alive);
}

}  // namespace
}  // namespace testing_support
