// The program's commands given a database server they cannot use, run as the built program: no server there, a
// server that never answers, a database the server does not have, a user it does not know. Each command says why
// in Spanish on standard error and ends with a non-zero status, within the time a connection may take; nothing
// is written where the command was to write.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/varnobc_process.h"
#include "tests/support/pg_cluster.h"
#include "tests/support/scratch_folder.h"

namespace {

using ::testing::HasSubstr;
using testing_support::RunningVarnobc;

// A TCP port on this machine where something accepts connections and never says a word: the kernel completes
// the connection (the listening socket's backlog) and nothing ever reads or writes.
class SilentServer {
 public:
  SilentServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd_, 16) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      ADD_FAILURE() << "no silent server";
    }
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { close(fd_); }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// The commands a script runs on a store, the store as {}.
std::vector<std::vector<std::string>> commandsOn(const std::string& store, const std::filesystem::path& out) {
  return {
      {"init", "--data", store},
      {"check", "--data", store},
      {"boleta", "--data", store, "--comercio", "1", "--mes", "3", "--ano", "2012", "--pdf", (out / "b.pdf").string()},
      {"boletas", "--data", store, "--desde", "01/04/2012", "--hasta", "30/04/2012", "--pdf", (out / "l.pdf").string()},
      {"copiar", "--desde", store, "--hacia", (out / "copia").string()},
  };
}

struct Unusable {
  const char* what;
  std::string uri;
  std::string reason;  // what the message says of it
};

class ServerUnreachable : public ::testing::Test {
 protected:
  // Runs every command on the store, all at once: each must end by itself within `seconds`, with status 1, its
  // message on standard error, nothing written in the output folder.
  void refusedEverywhere(const Unusable& store, int seconds) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<RunningVarnobc>> runs;
    const auto commands = commandsOn(store.uri, out_.path());
    for (const auto& arguments : commands) {
      runs.push_back(std::make_unique<RunningVarnobc>(arguments, std::vector<std::string>{}));
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
      SCOPED_TRACE(std::string(store.what) + ": varnobc " + commands[i][0]);
      const auto left = std::chrono::seconds(seconds) - (std::chrono::steady_clock::now() - started);
      const testing_support::ProcessResult result =
          runs[i]->wait(static_cast<int>(std::chrono::ceil<std::chrono::seconds>(left).count()));
      ASSERT_FALSE(result.timedOut) << "still waiting after " << seconds << " s";
      EXPECT_EQ(result.status, 1) << result.err;
      EXPECT_THAT(result.err, HasSubstr("No se pudo conectar con la base de datos")) << result.err;
      EXPECT_THAT(result.err, HasSubstr(store.reason));
    }
    EXPECT_TRUE(std::filesystem::is_empty(out_.path())) << "nothing written";
  }

  testing_support::ScratchFolder out_;
};

TEST_F(ServerUnreachable, NoServerAnUnknownDatabaseOrUserIsSaidAtOnce) {
  testing_support::PgCluster& cluster = testing_support::PgCluster::shared();
  const testing_support::ScratchFolder nowhere;  // a socket folder where no server listens
  const Unusable cases[] = {
      {"no server", "postgresql:///radezo?host=" + nowhere.path().string(), "No such file or directory"},
      {"no database", cluster.uri("no_existe"), "database \"no_existe\" does not exist"},
      {"unknown user",
       "postgresql://nadie@/postgres?host=" + cluster.folder().string() + "&port=" + std::to_string(cluster.port()),
       "role \"nadie\" does not exist"},
  };
  for (const Unusable& store : cases) refusedEverywhere(store, 20);
}

TEST_F(ServerUnreachable, AServerThatNeverAnswersIsGivenUpAfterTheConnectionTimeout) {
  SilentServer silent;
  const std::string uri = "postgresql://varnobc@127.0.0.1:" + std::to_string(silent.port()) + "/radezo";
  // The URI's own timeout (libpq waits 2 seconds at least), and the program's when it has none (10 seconds).
  refusedEverywhere({"connect_timeout=1", uri + "?connect_timeout=1", "timeout expired"}, 8);
  refusedEverywhere({"no timeout given", uri, "timeout expired"}, 25);
}

}  // namespace
