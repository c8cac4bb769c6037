// Backups of the store and putting them back (data/store_backup.h), on the test's store of either driver: a
// backup taken while another process keeps committing, a file that is no backup refused with the store left as
// it was, a restore refused while another station runs and done once it has gone.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "data/data_store.h"
#include "data/store_backup.h"
#include "dictionary/tables.h"
#include "runtime/values/record_buffer.h"
#include "tests/support/child_process.h"
#include "tests/support/pg_cluster.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/scratch_store.h"
#include "tests/support/station_process.h"

namespace {

namespace fs = std::filesystem;
using dictionary::Table;
using dictionary::tableDef;

// Makes every table of the dictionary in the store at location; the failure, or empty.
std::string createTables(const std::string& location) {
  const auto session = data::openSession(location);
  for (const auto& def : dictionary::kTables) {
    if (session->table(def)->create() != 0) return "no se creó " + std::string(def.name);
  }
  return {};
}

// Another store, empty but for its tables: a new folder under base, or a new database of the test server.
std::string otherStore(const testing_support::ScratchStore& store, const fs::path& base) {
  const std::string location =
      store.postgres() ? testing_support::PgCluster::shared().createDatabase() : (base / "otra").string();
  if (!store.postgres()) fs::create_directories(location);
  EXPECT_EQ(createTables(location), "");
  return location;
}

// The rows of a table in a backup's outcome; -1 when the table is not there.
std::int64_t rowsOf(const data::BackupOutcome& outcome, Table table) {
  for (const data::BackupTable& read : outcome.tables) {
    if (read.def == &tableDef(table)) return read.fingerprint.rows;
  }
  return -1;
}

// What the store holds now, as a backup reads it (its schema, its integrity, every table's fingerprint).
data::BackupOutcome storeNow(const std::string& location, const fs::path& folder) {
  const fs::path file = folder / ("ahora-" + std::to_string(std::rand()) + ".db");
  data::BackupOutcome outcome = data::backupStore(location, file, dictionary::kTables);
  fs::remove(file);
  return outcome;
}

// Adds one blank record to each of the tables, in one transaction per call; the failure, or empty.
std::string addTogether(runtime::storage::Session& session, std::initializer_list<Table> tables) {
  runtime::storage::Transaction transaction(session, 30);
  if (transaction.code() != 0) return "no empezó la transacción: " + runtime::lastErrorText();
  for (Table table : tables) {
    auto stored = session.table(tableDef(table));
    if (stored->open(runtime::storage::OpenMode::Default) != 0) return "no se abrió: " + runtime::lastErrorText();
    if (stored->add(runtime::RecordBuffer(tableDef(table))) != 0) return "no se agregó: " + runtime::lastErrorText();
  }
  return transaction.commit() == 0 ? "" : "no se confirmó: " + runtime::lastErrorText();
}

class StoreBackup : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(createTables(store.location()), ""); }

  testing_support::ScratchStore store;
  testing_support::ScratchFolder folder;
};

// A writer in a process of its own commits a LOCALIDAD and a BARRIO together, again and again, and says each
// count once committed; the backup starts after some of them and the writer goes on meanwhile. The backup must
// hold one moment of that sequence: as many of both, a count the writer said, fewer than it ended with.
TEST_F(StoreBackup, TakenWhileAnotherProcessCommitsHoldsOneMomentOfItsSequence) {
  constexpr int kCommits = 1500;
  const std::string location = store.location();
  storage_test::ChildProcess writer([&](storage_test::ChildProcess& self) -> std::string {
    const auto session = data::openSession(location);
    for (int i = 1; i <= kCommits; ++i) {
      if (std::string failure = addTogether(*session, {Table::LOCALIDAD, Table::BARRIO}); !failure.empty()) {
        return failure;
      }
      self.send(std::to_string(i));
    }
    return {};
  });
  ASSERT_TRUE(writer.started());
  std::set<std::int64_t> said{0};
  while (said.size() <= 20) said.insert(std::stoll(writer.receive()));
  const fs::path file = folder.path() / "respaldo.db";
  const data::BackupOutcome backup = data::backupStore(location, file, dictionary::kTables);
  for (std::string line = writer.receive(); !line.empty(); line = writer.receive()) said.insert(std::stoll(line));
  EXPECT_EQ(writer.wait(), "");
  ASSERT_TRUE(backup.ok()) << backup.failure;
  EXPECT_FALSE(fs::exists(folder.path() / ".respaldo.db"));
  const std::int64_t localidades = rowsOf(backup, Table::LOCALIDAD);
  EXPECT_EQ(rowsOf(backup, Table::BARRIO), localidades);
  EXPECT_TRUE(said.contains(localidades)) << localidades;
  EXPECT_GE(localidades, 20);
  EXPECT_LT(localidades, kCommits) << "the writer ended before the backup: nothing ran at the same time";

  // The file as read on its own, and put back into another store, holds the same.
  const data::BackupOutcome read = data::readBackup(file, dictionary::kTables);
  ASSERT_TRUE(read.ok()) << read.failure;
  const std::string restored = otherStore(store, folder.path());
  const data::BackupOutcome restore =
      data::restoreStore(restored, file, folder.path() / "anterior.db", dictionary::kTables);
  ASSERT_TRUE(restore.ok()) << restore.failure;
  const data::BackupOutcome now = storeNow(restored, folder.path());
  ASSERT_TRUE(now.ok()) << now.failure;
  ASSERT_EQ(now.tables.size(), backup.tables.size());
  for (std::size_t i = 0; i < now.tables.size(); ++i) {
    EXPECT_EQ(now.tables[i].fingerprint, backup.tables[i].fingerprint) << now.tables[i].def->name;
    EXPECT_EQ(read.tables[i].fingerprint, backup.tables[i].fingerprint) << now.tables[i].def->name;
  }
}

// Files that are no backup of this program: each refused with a reason, before anything changed.
TEST_F(StoreBackup, AFileThatIsNoBackupIsRefusedAndNothingChanges) {
  ASSERT_EQ(addTogether(*data::openSession(store.location()), {Table::LOCALIDAD, Table::COMERCIO}), "");
  const fs::path good = folder.path() / "bueno.db";
  ASSERT_TRUE(data::backupStore(store.location(), good, dictionary::kTables).ok());
  const auto size = fs::file_size(good);

  const fs::path truncated = folder.path() / "cortado.db";
  fs::copy_file(good, truncated);
  fs::resize_file(truncated, size / 2);
  const fs::path damaged = folder.path() / "dañado.db";
  fs::copy_file(good, damaged);
  {
    std::fstream bytes(damaged, std::ios::in | std::ios::out | std::ios::binary);
    for (std::uintmax_t at = 4096; at < size; at += 4096) {
      bytes.seekp(static_cast<std::streamoff>(at + 100));
      bytes << std::string(200, '\x5a');
    }
  }
  const fs::path text = folder.path() / "texto.db";
  std::ofstream(text) << "esto no es un respaldo\n";
  const fs::path foreign = folder.path() / "ajeno.db";
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE clientes (nombre TEXT); INSERT INTO clientes VALUES ('x')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }

  const data::BackupOutcome before = storeNow(store.location(), folder.path());
  ASSERT_TRUE(before.ok()) << before.failure;
  const struct {
    const char* name;
    fs::path file;
  } cases[] = {{"truncated", truncated},
               {"damaged", damaged},
               {"text", text},
               {"foreign", foreign},
               {"missing", folder.path() / "no-existe.db"}};
  for (const auto& file : cases) {
    SCOPED_TRACE(file.name);
    const fs::path previous = folder.path() / (std::string("anterior-") + file.name + ".db");
    const data::BackupOutcome restore = data::restoreStore(store.location(), file.file, previous, dictionary::kTables);
    EXPECT_FALSE(restore.ok());
    EXPECT_TRUE(restore.refused);
    EXPECT_FALSE(restore.failure.empty());
    EXPECT_FALSE(fs::exists(previous));
    const data::BackupOutcome after = storeNow(store.location(), folder.path());
    ASSERT_TRUE(after.ok()) << after.failure;
    for (std::size_t i = 0; i < after.tables.size(); ++i) {
      EXPECT_EQ(after.tables[i].fingerprint, before.tables[i].fingerprint) << after.tables[i].def->name;
    }
  }
}

// Another station holds the store (a process of its own): the restore is refused, nothing changed; once that
// station has ended the same restore goes through, keeping what it replaced.
TEST_F(StoreBackup, RefusedWhileAnotherStationRunsAndDoneWhenItHasGone) {
  const fs::path file = folder.path() / "respaldo.db";
  ASSERT_TRUE(data::backupStore(store.location(), file, dictionary::kTables).ok());
  ASSERT_EQ(addTogether(*data::openSession(store.location()), {Table::COMERCIO}), "");
  const data::BackupOutcome changed = storeNow(store.location(), folder.path());
  const std::string location = store.location();
  {
    const auto station = storage_test::stationProcess(location);
    ASSERT_EQ(station->receive(), "ready");
    const data::BackupOutcome refused =
        data::restoreStore(location, file, folder.path() / "anterior-1.db", dictionary::kTables);
    EXPECT_TRUE(refused.refused);
    EXPECT_NE(refused.failure.find("otra estación"), std::string::npos) << refused.failure;
    EXPECT_FALSE(fs::exists(folder.path() / "anterior-1.db"));
    const data::BackupOutcome same = storeNow(location, folder.path());
    EXPECT_EQ(rowsOf(same, Table::COMERCIO), rowsOf(changed, Table::COMERCIO));
    station->send("fin");
    EXPECT_EQ(station->wait(), "");
  }
  const fs::path previous = folder.path() / "anterior-2.db";
  const data::BackupOutcome restore = data::restoreStore(location, file, previous, dictionary::kTables);
  ASSERT_TRUE(restore.ok()) << restore.failure;
  EXPECT_EQ(restore.previous, previous);
  const data::BackupOutcome kept = data::readBackup(previous, dictionary::kTables);
  ASSERT_TRUE(kept.ok()) << kept.failure;
  EXPECT_EQ(rowsOf(kept, Table::COMERCIO), rowsOf(changed, Table::COMERCIO));
  EXPECT_EQ(rowsOf(storeNow(location, folder.path()), Table::COMERCIO), rowsOf(changed, Table::COMERCIO) - 1);
}

TEST(DatedBackupName, NamesTheLocalTimeAndNeverAnExistingFile) {
  testing_support::ScratchFolder folder;
  std::tm local{};
  local.tm_year = 2024 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 7;
  local.tm_min = 8;
  local.tm_sec = 9;
  local.tm_isdst = -1;
  const auto at = std::chrono::system_clock::from_time_t(std::mktime(&local));
  EXPECT_EQ(data::datedBackupName(folder.path(), at), folder.path() / "radezo-20240305-070809.db");
  std::ofstream(folder.path() / "radezo-20240305-070809.db") << "x";
  std::ofstream(folder.path() / "radezo-20240305-070809-2.db") << "x";
  EXPECT_EQ(data::datedBackupName(folder.path(), at), folder.path() / "radezo-20240305-070809-3.db");
}

}  // namespace
