/*
 * Opens the directory's database file through threadConnection and sends every table, transaction
 * call and integrity check through that one connection, turning each Status into the int that
 * report returns.
 */
#include "runtime/storage/sqlite/sqlite_session.h"

#include "runtime/storage/sqlite/sqlite_table.h"
#include "runtime/values/text.h"

namespace runtime::storage::sqlite {

SqliteSession::SqliteSession(const std::filesystem::path& dataDirectory)
    : connection_(threadConnection(dataDirectory / kDatabaseFileName)) {}

std::unique_ptr<Table> SqliteSession::table(const TableDef& def) {
  return std::make_unique<SqliteTable>(connection_, def);
}

int SqliteSession::begin(int timeoutSeconds) { return report(connection_->begin(timeoutSeconds)); }

int SqliteSession::commit() { return report(connection_->commit()); }

int SqliteSession::rollback() { return report(connection_->rollback()); }

// Only a SqliteTable built on this same connection joins the transaction; a table of another
// store, or of another kind, fails with DriverFailure naming the table and this database file.
int SqliteSession::enlist(Table& table) {
  const auto* own = dynamic_cast<const SqliteTable*>(&table);
  if (own != nullptr && own->usesConnection(*connection_)) return report({});
  return report(Status::failure(ErrorCode::DriverFailure, "La tabla " + toUtf8(table.def().label) +
                                                              " no es de esta base de datos (" +
                                                              connection_->file().string() + ")."));
}

int SqliteSession::integrityCheck(std::string& result) {
  Status status = connection_->open(false);
  StatementPtr statement;
  if (status.ok()) status = connection_->prepare("PRAGMA integrity_check", statement);
  if (!status.ok()) return report(status);
  Reset reset(statement.get());
  result.clear();
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    if (!result.empty()) result += '\n';
    // A NULL column adds an empty line rather than ending the read.
    result += text != nullptr ? text : "";
  }
  if (rc != SQLITE_DONE) return report(connection_->failure(rc, "No se pudo verificar la base de datos"));
  return report({});
}

}  // namespace runtime::storage::sqlite
