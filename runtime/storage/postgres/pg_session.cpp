/*
 * Implements Session over the one connection a thread holds per URI. Tables, transactions and read
 * scopes all delegate to that Connection, so every table made here, and every session of the same
 * thread and URI, act in one transaction. integrityCheck asks the server whether the two key
 * functions exist. It then checks that, for a probe of every Windows-1252 character, they give the
 * same keys that keyOf computes in the program.
 */
#include "runtime/storage/postgres/pg_session.h"

#include "runtime/storage/postgres/pg_schema.h"
#include "runtime/storage/postgres/pg_table.h"
#include "runtime/values/text.h"

namespace runtime::storage::postgres {

PostgresSession::PostgresSession(const std::string& uri) : connection_(threadConnection(uri)) {}

std::unique_ptr<Table> PostgresSession::table(const TableDef& def) {
  // Every table shares the session's connection, which is what lets enlist accept it.
  return std::make_unique<PostgresTable>(connection_, def);
}

int PostgresSession::begin(int timeoutSeconds) { return report(connection_->begin(timeoutSeconds)); }

int PostgresSession::commit() { return report(connection_->commit()); }

int PostgresSession::rollback() { return report(connection_->rollback()); }

int PostgresSession::enlist(Table& table) {
  // A table of another store fails the cast, and a PostgresTable on another URI's connection fails
  // usesConnection; both are answered with DriverFailure.
  const auto* own = dynamic_cast<const PostgresTable*>(&table);
  if (own != nullptr && own->usesConnection(*connection_)) return report({});
  return report(Status::failure(ErrorCode::DriverFailure, "La tabla " + toUtf8(table.def().label) +
                                                              " no es de esta base de datos (" + connection_->name() +
                                                              ")."));
}

int PostgresSession::integrityCheck(std::string& result) {
  Status status = connection_->open(false);
  // Every Windows-1252 character, lower and upper case, with trailing blanks: what each function must give.
  std::string probe;
  // Byte 0 is left out because a PostgreSQL text cannot hold it; bytes 1..255 cover every other
  // character, and the two trailing blanks test that they are dropped.
  for (int b = 1; b < 256; ++b) probe += static_cast<char>(b);
  const std::string utf8 = toUtf8(probe) + "  ";
  Result rows;
  // A failure to open skips the query and is reported just below, like a failed query.
  if (status.ok()) {
    status = connection_->query(std::string("SELECT to_regprocedure('") + kKeyFunction + "(text)') IS NOT NULL AND " +
                                    "to_regprocedure('" + kExactKeyFunction + "(text)') IS NOT NULL",
                                {}, rows);
  }
  if (!status.ok()) return report(status);
  result.clear();
  // Missing functions are not a failure of the call: the problem is the message in result, and the
  // code reported is success.
  if (std::string(PQgetvalue(rows.get(), 0, 0)) != "t") {
    result = "Faltan las funciones de las claves (" + std::string(kKeyFunction) + ", " + kExactKeyFunction +
             "): varnobc init las crea.";
    return report({});
  }
  status = connection_->query(std::string("SELECT ") + kKeyFunction + "($1), " + kExactKeyFunction + "($1)", {utf8},
                              rows);
  if (!status.ok()) return report(status);
  // Both functions are compared, so result can carry one line for each that differs, joined by a
  // newline.
  if (PQgetvalue(rows.get(), 0, 0) != keyOf(utf8, true)) {
    result = std::string("La función ") + kKeyFunction + " no da el orden de las claves del programa.";
  }
  if (PQgetvalue(rows.get(), 0, 1) != keyOf(utf8, false)) {
    result += std::string(result.empty() ? "" : "\n") + "La función " + kExactKeyFunction +
              " no da el orden de las claves del programa.";
  }
  if (result.empty()) result = "ok";
  return report({});
}

}  // namespace runtime::storage::postgres
