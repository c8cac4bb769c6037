/*
 * Gives one test a store of its own and lets the test reach that store as another program would.
 * Under the PostgreSQL test driver, the constructor creates a database on the shared test server,
 * remembers the former location and points the data layer at the new database; the destructor
 * restores the old location and drops the database. On SQLite nothing is created here, and the
 * store is the working directory's file. The refuse methods install a trigger named prueba_falla
 * and keep its table in refusing_, so each one first clears the last through stopRefusing.
 */
#include "tests/support/scratch_store.h"

#include <sqlite3.h>

#include <fstream>
#include <memory>
#include <stdexcept>

#include "data/data_store.h"
#include "runtime/storage/sqlite/collation.h"
#include "runtime/storage/sqlite/sqlite_session.h"
#include "tests/support/pg_cluster.h"
#include "tests/support/read_only_media.h"

namespace testing_support {
namespace {

// Opens without SQLITE_OPEN_CREATE, so a missing file is an error rather than a new empty
// database. Each statement of text runs in turn, and only the rows of the last one are returned.
std::string sqliteRows(const std::filesystem::path& file, const std::string& text) {
  sqlite3* opened = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
  // The handle is owned before rc is checked because sqlite3_open_v2 can return a handle even when
  // it fails.
  const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(opened, &sqlite3_close);
  if (rc != SQLITE_OK) throw std::runtime_error("cannot open " + file.string() + ": " + sqlite3_errstr(rc));
  // Waits up to ten seconds for a lock held by another connection instead of failing at once as
  // busy.
  sqlite3_busy_timeout(db.get(), 10000);
  // Statements on tables whose keys use the program's collations cannot be prepared without them.
  runtime::storage::sqlite::registerCollations(db.get());
  std::string rows;
  const char* tail = text.c_str();
  // sqlite3_prepare_v2 moves tail past the statement it compiled, so the loop walks the text one
  // statement at a time.
  while (*tail != '\0') {
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(db.get(), tail, -1, &prepared, &tail) != SQLITE_OK) {
      throw std::runtime_error(std::string("SQL failed: ") + sqlite3_errmsg(db.get()) + "\nSQL: " + text);
    }
    if (prepared == nullptr) break;  // only blanks or a comment left
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(prepared, &sqlite3_finalize);
    // For "INSERT ...; SELECT 1, NULL" only the SELECT's row survives, as "1|\n".
    rows.clear();
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(statement.get()); ++i) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), i));
        rows += (i > 0 ? "|" : "") + std::string(value != nullptr ? value : "");
      }
      rows += '\n';
    }
    // A constraint failure or a lock that outlasts the timeout ends here with the whole text in
    // the message.
    if (step != SQLITE_DONE) {
      throw std::runtime_error(std::string("SQL failed: ") + sqlite3_errmsg(db.get()) + "\nSQL: " + text);
    }
  }
  return rows;
}

}  // namespace

// Any location that is not a server's URI is taken as a data folder holding the database file.
std::string storeSql(const std::string& location, const std::string& text) {
  if (data::isServerLocation(location)) return runSql(location, text);
  return sqliteRows(std::filesystem::path(location) / runtime::storage::sqlite::kDatabaseFileName, text);
}

// The former location is read on both drivers but restored only under PostgreSQL, where it was
// changed.
ScratchStore::ScratchStore() : previousLocation_(data::storeLocation()) {
  if (testDriver() != Driver::Postgres) return;
  uri_ = PgCluster::shared().createDatabase();
  data::setStoreLocation(uri_);
}

// The data layer is pointed back before the drop. A failed drop becomes a test failure instead of
// an exception leaving the destructor.
ScratchStore::~ScratchStore() {
  if (!postgres()) return;
  data::setStoreLocation(previousLocation_);
  try {
    PgCluster::shared().dropDatabase(databaseOf(uri_));
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
}

std::string ScratchStore::sql(const std::string& text) const { return storeSql(location(), text); }

// The old trigger goes first because both drivers reuse the name prueba_falla. Single quotes in
// the message are doubled, so it's becomes 'it''s'. The table name is double-quoted, while
// operation and when go in as written.
void ScratchStore::refuseWrites(const std::string& operation, const std::string& table, const std::string& message,
                                const std::string& when) {
  stopRefusing();
  std::string quotedMessage = "'";
  for (char c : message) quotedMessage += c == '\'' ? std::string("''") : std::string(1, c);
  quotedMessage += "'";
  const std::string on = " BEFORE " + operation + " ON \"" + table + "\"";
  // PostgreSQL triggers call a function, and CREATE OR REPLACE lets a later refusal redefine it.
  if (postgres()) {
    sql("CREATE OR REPLACE FUNCTION prueba_falla() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION " +
        quotedMessage + "; END $$; CREATE TRIGGER prueba_falla" + on + " FOR EACH ROW WHEN (" + when +
        ") EXECUTE FUNCTION prueba_falla()");
  } else {
    sql("CREATE TRIGGER prueba_falla" + on + " WHEN " + when + " BEGIN SELECT RAISE(ABORT, " + quotedMessage +
        "); END");
  }
  // stopRefusing needs the table, because PostgreSQL's DROP TRIGGER names it.
  refusing_ = table;
}

// The reference from prueba_hijo is deferred, so inserting 7 passes when written and is checked
// only at commit. Nothing here inserts a parent with id 7.
void ScratchStore::refuseCommitsAfter(const std::string& event, const std::string& table) {
  stopRefusing();
  const std::string tables =
      "CREATE TABLE IF NOT EXISTS prueba_padre (id INTEGER PRIMARY KEY); "
      "CREATE TABLE IF NOT EXISTS prueba_hijo (padre INTEGER REFERENCES prueba_padre (id) "
      "DEFERRABLE INITIALLY DEFERRED); ";
  // AFTER, so the test's own write happens before the dangling row is added.
  const std::string on = " AFTER " + event + " ON \"" + table + "\"";
  if (postgres()) {
    sql(tables +
        "CREATE OR REPLACE FUNCTION prueba_falla() RETURNS trigger LANGUAGE plpgsql AS "
        "$$ BEGIN INSERT INTO prueba_hijo VALUES (7); RETURN NULL; END $$; "
        "CREATE TRIGGER prueba_falla" +
        on + " FOR EACH ROW EXECUTE FUNCTION prueba_falla()");
  } else {
    sql(tables + "CREATE TRIGGER prueba_falla" + on + " BEGIN INSERT INTO prueba_hijo VALUES (7); END");
  }
  refusing_ = table;
}

// A no-op when nothing is refused. On SQLite the trigger is dropped by its name alone.
void ScratchStore::stopRefusing() {
  if (refusing_.empty()) return;
  sql(postgres() ? "DROP TRIGGER prueba_falla ON \"" + refusing_ + "\"" : std::string("DROP TRIGGER prueba_falla"));
  refusing_.clear();
}

// On PostgreSQL the change goes over a connection to the "postgres" database. On SQLite the file
// is overwritten with 4096 'x' bytes, which no longer form a database header.
void ScratchStore::refuseEveryAccess() {
  if (postgres()) {
    runSql(PgCluster::shared().uri("postgres"), "ALTER DATABASE " + databaseOf(uri_) + " ALLOW_CONNECTIONS false");
  } else {
    std::ofstream(path() / runtime::storage::sqlite::kDatabaseFileName) << std::string(4096, 'x');
  }
}

// On PostgreSQL the setting applies only to connections opened afterwards, and the empty result
// means done.
std::string ScratchStore::makeReadOnly() const {
  if (!postgres()) return storage_test::makeReadOnly(path());
  runSql(PgCluster::shared().uri("postgres"),
         "ALTER DATABASE " + databaseOf(uri_) + " SET default_transaction_read_only = on");
  return {};
}

std::vector<std::string> ScratchStore::tables() const {
  std::string rows;
  if (postgres()) {
    rows = sql("SELECT tablename FROM pg_tables WHERE schemaname = current_schema() ORDER BY 1");
  } else if (std::filesystem::exists(path() / runtime::storage::sqlite::kDatabaseFileName)) {
    rows = sql("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY 1");
  }
  std::vector<std::string> names;
  // Every row ends in '\n', so each newline closes one name. Empty rows give an empty vector.
  for (std::size_t at = 0, end = 0; (end = rows.find('\n', at)) != std::string::npos; at = end + 1) {
    names.push_back(rows.substr(at, end - at));
  }
  return names;
}

}  // namespace testing_support
