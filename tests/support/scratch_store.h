#pragma once
// The data store of one test and its fresh working directory (tests/support/scratch_directory.h), where the
// settings file, the error log and the PDFs go. On SQLite the store is the directory's own file; on the
// PostgreSQL driver (store_driver.h) it is a new database of the tests' server (pg_cluster.h), and the data
// layer is pointed at it (data::setStoreLocation) while the object lives. Everything is removed afterwards.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_directory.h"
#include "tests/support/store_driver.h"

namespace testing_support {

// SQL of another program on the store at location (a data folder or a server's URI, as --data takes them), past
// the program's driver (the key collations of the SQLite file registered): the rows of its last statement, one
// line a row, '|' between fields, NULL as nothing. Throws std::runtime_error with the store's message when a
// statement fails or there is no store there.
std::string storeSql(const std::string& location, const std::string& text);

class ScratchStore {
 public:
  ScratchStore();
  ~ScratchStore();
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;

  // The working directory.
  const std::filesystem::path& path() const { return directory_.path(); }
  bool postgres() const { return !uri_.empty(); }
  // Where the store is, as the program's --data takes it: the directory, or the database's URI.
  std::string location() const { return postgres() ? uri_ : path().string(); }

  // SQL of another program on the store (storeSql).
  std::string sql(const std::string& text) const;
  // Makes the store refuse every `operation` ("INSERT", "UPDATE", "DELETE") of the rows of a table (its name
  // in the store) for which the SQL condition `when` holds (OLD and NEW name the row), failing with `message` as
  // a full disk or another program's check would, until stopRefusing. Replaces the refusal set before.
  void refuseWrites(const std::string& operation, const std::string& table, const std::string& message,
                    const std::string& when = "true");
  // Makes every commit that has written `event` ("INSERT", "DELETE") on the table fail, as a deferred check of
  // another program could: each such write leaves a link to nothing behind (on SQLite the check holds on the
  // connections that enforce foreign keys, tests/procedures/other_station.h), until stopRefusing.
  void refuseCommitsAfter(const std::string& event, const std::string& table);
  // Ends the refusal of refuseWrites or refuseCommitsAfter.
  void stopRefusing();
  // Makes the store refuse every access from now on: the SQLite file is no database any more, the server takes
  // no connection to the database.
  void refuseEveryAccess();
  // Makes the store read-only for the connections made from now on: on SQLite for the calling process only, as
  // read-only media (tests/support/read_only_media.h: call it in a child process while it has one thread), on the
  // server for every station (a read-only database). A text that starts with storage_test::kSkip when the
  // machine cannot; empty when done.
  std::string makeReadOnly() const;
  // The names of the store's tables, in order (none while the SQLite file is not there).
  std::vector<std::string> tables() const;

 private:
  ScratchDirectory directory_;
  std::string uri_;
  std::string previousLocation_;
  std::string refusing_;  // the table that refuses writes
};

}  // namespace testing_support
