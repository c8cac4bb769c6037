#pragma once
// The dictionary's relation managers on a real data store: helpers that add, count and fetch records the way
// the program's windows do, and failures injected into the store for one record or a whole table.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dictionary/fields.h"
#include "dictionary_access/access.h"
#include "dictionary_access/relate.h"
#include "runtime/storage/postgres/pg_schema.h"
#include "runtime/storage/sqlite/connection.h"
#include "runtime/storage/sqlite/schema.h"
#include "runtime/values/text.h"
#include "tests/dictionary_access/access_fixture.h"

namespace access_test {

using dictionary::Table;
using dictionary::access::TableAccess;
using runtime::operator""_cp;

inline const runtime::KeyDef& primaryKey(Table table) {
  for (const runtime::KeyDef& key : dictionary::tableDef(table).keys) {
    if (key.primary) return key;
  }
  throw std::logic_error("table without a primary key");
}

inline const runtime::KeyDef& keyNamed(Table table, std::string_view name) {
  for (const runtime::KeyDef& key : dictionary::tableDef(table).keys) {
    if (key.name == name) return key;
  }
  throw std::logic_error("no such key");
}

inline TableAccess& accessOf(Table table) { return *dictionary::access::accessPointer(table); }

// Adds the record primed in the buffer by fill and gives its number.
template <typename Fill>
std::int32_t add(TableAccess& table, Fill fill) {
  table.Open();
  EXPECT_EQ(table.PrimeRecord(), Level::Benign);
  fill();
  EXPECT_EQ(table.Insert(), Level::Benign) << runtime::lastErrorText();
  const std::int32_t id = table.GetBuffer().getLong(*primaryKey(table.table()).parts[0].field);
  table.Close();
  return id;
}

// Records of a table whose field holds value (every record when field is null).
inline int count(TableAccess& table, const runtime::FieldDef* field = nullptr, std::int32_t value = 0) {
  table.Open();
  table.GetBuffer().clear();
  EXPECT_EQ(table.SetKeyPosition(primaryKey(table.table())), Level::Benign);
  int found = 0;
  while (table.TryNext() == Level::Benign) {
    if (field == nullptr || table.GetBuffer().getLong(*field) == value) ++found;
  }
  table.Close();
  return found;
}

// Makes record number id of table the current one, as a browse leaves it before a delete or change.
inline void fetch(TableAccess& table, std::int32_t id) {
  table.GetBuffer().clear();
  table.GetBuffer().setLong(*primaryKey(table.table()).parts[0].field, id);
  ASSERT_EQ(table.TryFetch(primaryKey(table.table())), Level::Benign);
}

struct BusinessWithDependents {
  std::int32_t id = 0;
  std::vector<std::int32_t> affiliates;
  std::vector<std::int32_t> declarations;
};

class RelationTest : public AccessTest {
 protected:
  ~RelationTest() override { stopFailing(); }

  BusinessWithDependents businessWithDependents(int affiliates, int declarations) {
    BusinessWithDependents made;
    made.id = add(*Access::COMERCIO, [&] { COM1::RAZONSOCIAL = std::string("Almacén "_cp) + std::to_string(++n); });
    for (int i = 0; i < affiliates; ++i) {
      made.affiliates.push_back(add(*Access::TITULAR, [&] {
        TIT::COMERCIO = made.id;
        TIT::NOMBRE = "Afiliado " + std::to_string(++n);
        TIT::TIPDOC = "DNI";
      }));
    }
    for (int i = 0; i < declarations; ++i) {
      made.declarations.push_back(add(*Access::CTA_COMERCIO, [&] { CTA2::COMERCIO = made.id; }));
    }
    return made;
  }

  // Makes deletes (or updates: operation is the SQL verb) of table fail inside the store, as a full disk or
  // another program could: of the record numbered id only (0: of every record), and only the next `times`
  // of them (negative: every one). Replaces the failure set before.
  void failOn(const std::string& operation, Table table, std::int32_t id = 0, int times = -1) {
    stopFailing();
    if (dir.postgres()) {
      failOnServer(operation, table, id, times);
      return;
    }
    namespace sql = runtime::storage::sqlite;
    remainingFailures = times;
    // Kept for the test: the tables share it, and its temporary trigger lasts as long as it does.
    connection = sql::threadConnection(dir.path() / "radezo.db");
    ASSERT_TRUE(connection->isOpen()) << "the store is opened by a table first";
    ASSERT_EQ(sqlite3_create_function(connection->handle(), "falla_pendiente", 0, SQLITE_UTF8, &remainingFailures,
                                      &pendingFailure, nullptr, nullptr),
              SQLITE_OK);
    std::string when = "falla_pendiente()";
    if (id != 0) {
      when = "CASE WHEN OLD." + sql::columnName(*primaryKey(table).parts[0].field) + " = " + std::to_string(id) +
             " THEN falla_pendiente() ELSE 0 END";
    }
    const std::string text = "CREATE TEMP TRIGGER falla BEFORE " + operation + " ON main." +
                             sql::quoted(dictionary::tableDef(table).diskName) + " WHEN " + when +
                             " BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END";
    ASSERT_EQ(connection->execute(text).code, 0) << text;
  }

  void stopFailing() {
    if (connection) {
      EXPECT_EQ(connection->execute("DROP TRIGGER IF EXISTS temp.falla").code, 0);
    }
    dir.stopRefusing();
  }

  // Deletes business id through its relation manager, as the browse's delete does (the cascade included).
  Level deleteBusiness(std::int32_t id) {
    Access::COMERCIO->Open();
    fetch(*Access::COMERCIO, id);
    const Level level = Relate::COMERCIO->Delete(false);
    Access::COMERCIO->Close();
    return level;
  }

  int n = 0;
  int remainingFailures = 0;
  std::shared_ptr<runtime::storage::sqlite::Connection> connection;

 private:
  // The same on the server: the failures left are counted with a sequence, which the rollback of the failed
  // write does not take back.
  void failOnServer(const std::string& operation, Table table, std::int32_t id, int times) {
    std::string when = "true";
    if (times >= 0) {
      dir.sql("DROP SEQUENCE IF EXISTS prueba_fallas; CREATE SEQUENCE prueba_fallas");
      when = "nextval('prueba_fallas') <= " + std::to_string(times);
    }
    if (id != 0) {
      when = "CASE WHEN OLD." + runtime::storage::postgres::columnName(*primaryKey(table).parts[0].field) + " = " +
             std::to_string(id) + " THEN " + when + " END";
    }
    dir.refuseWrites(operation, std::string(dictionary::tableDef(table).diskName), "falla inyectada", when);
  }

  static void pendingFailure(sqlite3_context* context, int, sqlite3_value**) {
    int& left = *static_cast<int*>(sqlite3_user_data(context));
    const bool fail = left != 0;
    if (left > 0) --left;
    sqlite3_result_int(context, fail ? 1 : 0);
  }
};

}  // namespace access_test
