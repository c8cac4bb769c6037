#pragma once
// The PostgreSQL store: one database on a server, named by a libpq connection URI, holding every table; several
// stations share it. Sessions of one thread on the same URI share the thread's connection, and so its
// transaction: enlist answers 0 for every table of this store and 90 for a table of another one.

#include <memory>
#include <string>

#include "runtime/storage/postgres/pg_connection.h"
#include "runtime/storage/session.h"

namespace runtime::storage::postgres {

class PostgresSession final : public Session {
 public:
  explicit PostgresSession(const std::string& uri);

  std::unique_ptr<Table> table(const TableDef& def) override;
  int begin(int timeoutSeconds) override;
  int commit() override;
  int rollback() override;
  bool inTransaction() const override { return connection_->inTransaction(); }
  int enlist(Table& table) override;
  void beginRead() override { connection_->beginRead(); }
  void endRead() override { connection_->endRead(); }
  std::uint64_t changeCount() const override { return connection_->generation(); }

  // Checks that the key functions the indexes are made of still give the program's order; result gets
  // "ok", or one line per problem (UTF-8).
  int integrityCheck(std::string& result) override;

 private:
  std::shared_ptr<Connection> connection_;
};

}  // namespace runtime::storage::postgres
