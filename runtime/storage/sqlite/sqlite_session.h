#pragma once
// The SQLite store of a data directory: one file, radezo.db, holding every table. Sessions of one thread
// on the same directory share the thread's connection, and so its transaction: enlist answers 0 for every table
// of this store and 90 for a table of another one.

#include <filesystem>
#include <memory>

#include "runtime/storage/session.h"
#include "runtime/storage/sqlite/connection.h"

namespace runtime::storage::sqlite {

inline constexpr const char* kDatabaseFileName = "radezo.db";

class SqliteSession final : public Session {
 public:
  explicit SqliteSession(const std::filesystem::path& dataDirectory);

  std::unique_ptr<Table> table(const TableDef& def) override;
  int begin(int timeoutSeconds) override;
  int commit() override;
  int rollback() override;
  bool inTransaction() const override { return connection_->inTransaction(); }
  // Every table of this session is on the thread's one connection, so it is always in the transaction.
  int enlist(Table& table) override;
  void beginRead() override { connection_->beginRead(); }
  void endRead() override { connection_->endRead(); }
  std::uint64_t changeCount() const override { return connection_->generation(); }

  // Runs PRAGMA integrity_check with the key collations (which a stock sqlite3 shell lacks); result gets its
  // lines (UTF-8), just "ok" when the file is sound.
  int integrityCheck(std::string& result) override;

 private:
  std::shared_ptr<Connection> connection_;
};

}  // namespace runtime::storage::sqlite
