// varnobc respaldo and varnobc restaurar run as the built program on the test's store (a data folder, or with the
// tests on the PostgreSQL driver a database of the test server): their exit statuses and what they say, a restore
// refused while another station (a process of its own) holds the store, and a restore that puts the backup's
// records back, keeping the replaced data as a dated backup beside the settings file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/data_store.h"
#include "tests/app/varnobc_process.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/scratch_store.h"
#include "tests/support/station_process.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing_support::runVarnobc;

class BackupCommands : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(runVarnobc({"init", "--data", store.location()}).status, 0); }

  // The dated backups the restores left in the working directory (the data folder, or beside the settings).
  int datedBackups() const {
    int found = 0;
    for (const auto& entry : fs::directory_iterator(store.path())) {
      found += entry.path().filename().string().starts_with("radezo-") ? 1 : 0;
    }
    return found;
  }

  testing_support::ScratchStore store;
  testing_support::ScratchFolder folder;
};

TEST_F(BackupCommands, ABackupRestoresTheRecordsItWasTakenWith) {
  const std::string file = (folder.path() / "respaldo.db").string();
  const auto backup = runVarnobc({"respaldo", "--data", store.location(), "--hacia", file});
  ASSERT_EQ(backup.status, 0) << backup.err;
  EXPECT_THAT(backup.out, HasSubstr("terminado y verificado"));
  EXPECT_THAT(backup.out, HasSubstr("PROVINCIA\t24\t"));

  store.sql("DELETE FROM \"PROVINCI\"");
  const auto restore = runVarnobc({"restaurar", "--data", store.location(), "--desde", file});
  ASSERT_EQ(restore.status, 0) << restore.err;
  EXPECT_THAT(restore.out, HasSubstr("Los datos anteriores quedaron en"));
  // The same tables, rows and checksums as the backup said.
  EXPECT_EQ(restore.out.substr(0, restore.out.rfind("PROVINCIA")), backup.out.substr(0, backup.out.rfind("PROVINCIA")));
  EXPECT_EQ(store.sql("SELECT count(*) FROM \"PROVINCI\""), "24\n");
  EXPECT_EQ(datedBackups(), 1);
  EXPECT_EQ(runVarnobc({"check", "--data", store.location()}).out, "ok\n");
}

// Usage errors give 2, a file that is no backup 1, and nothing is changed either way.
TEST_F(BackupCommands, RefusalsSayWhyAndChangeNothing) {
  std::ofstream(folder.path() / "texto.db") << "no es un respaldo";
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string said;
  } cases[] = {
      {{"respaldo", "--hacia", (store.path() / "radezo.INI").string()}, 2, "es un archivo de la carpeta de datos"},
      {{"respaldo", "--hacia", folder.path().string()}, 2, "es una carpeta"},
      {{"respaldo"}, 2, "--hacia"},
      {{"restaurar", "--desde", (folder.path() / "texto.db").string()}, 1, "No se cambió nada"},
      {{"restaurar", "--desde", (folder.path() / "no-existe.db").string()}, 1, "no existe"},
  };
  for (const auto& test : cases) {
    std::vector<std::string> arguments = test.arguments;
    arguments.insert(arguments.end(), {"--data", store.location()});
    SCOPED_TRACE(arguments.front() + " " + (arguments.size() > 2 ? arguments[2] : ""));
    const auto run = runVarnobc(arguments);
    EXPECT_EQ(run.status, test.status);
    EXPECT_THAT(run.err, HasSubstr(test.said));
  }
  EXPECT_EQ(datedBackups(), 0);
  EXPECT_EQ(store.sql("SELECT count(*) FROM \"PROVINCI\""), "24\n");
}

TEST_F(BackupCommands, RestoreIsRefusedWhileAnotherStationHoldsTheStore) {
  const std::string file = (folder.path() / "respaldo.db").string();
  ASSERT_EQ(runVarnobc({"respaldo", "--data", store.location(), "--hacia", file}).status, 0);
  const std::string location = store.location();
  const auto station = storage_test::stationProcess(location);
  ASSERT_EQ(station->receive(), "ready");
  const auto refused = runVarnobc({"restaurar", "--data", location, "--desde", file});
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.err, HasSubstr("otra estación está usando los datos"));
  EXPECT_THAT(refused.err, HasSubstr("No se cambió nada"));
  EXPECT_EQ(datedBackups(), 0);
  station->send("fin");
  EXPECT_EQ(station->wait(), "");
  EXPECT_EQ(runVarnobc({"restaurar", "--data", location, "--desde", file}).status, 0);
}

}  // namespace
