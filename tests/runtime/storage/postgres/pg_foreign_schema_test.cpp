// A database another program shares with the office: tables it made with its own column types, names and
// extra columns, values a field cannot hold, keys it altered, and a database or a role that may only read.

#include "runtime/storage/postgres/pg_session.h"
#include "tests/support/storage_test_support.h"

namespace storage_test {
namespace {

using runtime::storage::SchemaProblem;
using runtime::storage::postgres::PostgresSession;
using ::testing::HasSubstr;

class ForeignSchema : public ::testing::Test {
 protected:
  ForeignSchema() : uri_(testing_support::PgCluster::shared().createDatabase()) {}
  ~ForeignSchema() override {
    testing_support::PgCluster::shared().dropDatabase(testing_support::databaseOf(uri_));
  }

  // SQL of another program, over a connection of its own.
  std::string other(const std::string& sql) { return testing_support::runSql(uri_, sql); }
  // The test table as another program made it, with one record.
  void makeForeign(const std::string& columns, const std::string& values) {
    other("CREATE TABLE \"Prueba\" (" + columns + "); INSERT INTO \"Prueba\" VALUES (" + values + ")");
  }
  void createOurs() {
    PostgresSession session(uri_);
    ASSERT_EQ(session.table(kTable)->create(), 0) << runtime::lastErrorText();
  }

  std::string uri_;
};

struct ForeignCase {
  const char* what;
  const char* columns;
  const char* values;
  const char* reported;  // what the open's text must say
};

TEST_F(ForeignSchema, ATableWhoseColumnsAreNotTheDictionarysIsNotOpenedAndTheTextNamesTheColumn) {
  const ForeignCase cases[] = {
      {"a column missing",
       "rowid bigint, \"ID\" integer, \"CODIGO\" integer, \"IMPORTE\" bigint, \"EDAD\" smallint, \"CLAVE\" text, "
       "\"Notas\" text",
       "1, 1, 2, 3, 4, 'K1', ''", "A la tabla Prueba (Prueba) le falta la columna NOMBRE."},
      {"money as numeric",
       "rowid bigint, \"ID\" integer, \"NOMBRE\" text, \"CODIGO\" integer, \"IMPORTE\" numeric(12,2), \"EDAD\" "
       "smallint, \"CLAVE\" text, \"Notas\" text",
       "1, 1, 'uno', 2, 3.5, 4, 'K1', ''",
       "La columna IMPORTE de la tabla Prueba (Prueba) es de tipo numeric(12,2) y debe guardar números enteros."},
      {"a name of integers",
       "rowid bigint, \"ID\" integer, \"NOMBRE\" integer, \"CODIGO\" integer, \"IMPORTE\" bigint, \"EDAD\" smallint, "
       "\"CLAVE\" text, \"Notas\" text",
       "1, 1, 7, 2, 3, 4, 'K1', ''",
       "La columna NOMBRE de la tabla Prueba (Prueba) es de tipo integer y debe guardar texto."},
      {"a date column where a number goes",
       "rowid bigint, \"ID\" integer, \"NOMBRE\" text, \"CODIGO\" date, \"IMPORTE\" bigint, \"EDAD\" smallint, "
       "\"CLAVE\" text, \"Notas\" text",
       "1, 1, 'uno', '2026-01-01', 3, 4, 'K1', ''",
       "La columna CODIGO de la tabla Prueba (Prueba) es de tipo date y debe guardar números enteros."},
      // Unquoted names are folded to lower case by the server: "nombre" is not the column NOMBRE there.
      {"names in lower case",
       "rowid bigint, id integer, nombre text, codigo integer, importe bigint, edad smallint, clave text, notas text",
       "1, 1, 'uno', 2, 3, 4, 'K1', ''", "A la tabla Prueba (Prueba) le falta la columna ID."},
      {"no row positions",
       "\"ID\" integer, \"NOMBRE\" text, \"CODIGO\" integer, \"IMPORTE\" bigint, \"EDAD\" smallint, \"CLAVE\" text, "
       "\"Notas\" text",
       "1, 'uno', 2, 3, 4, 'K1', ''", "A la tabla Prueba (Prueba) le falta la columna rowid."},
  };
  for (const ForeignCase& c : cases) {
    SCOPED_TRACE(c.what);
    other("DROP TABLE IF EXISTS \"Prueba\"");
    makeForeign(c.columns, c.values);
    PostgresSession session(uri_);
    auto table = session.table(kTable);
    EXPECT_EQ(table->open(OpenMode::Default), ErrorCode::LayoutMismatch);
    EXPECT_THAT(runtime::toUtf8(runtime::lastErrorText()), HasSubstr(c.reported));
    RecordBuffer r(kTable);
    EXPECT_EQ(table->set(0), ErrorCode::FileNotOpen) << "nothing is read from the table";
  }
}

TEST_F(ForeignSchema, CreateAddsWhatIsMissingKeepsEveryValueAndTheSisterProgramsColumn) {
  // Made by another program without the row positions, a field, the memo and the keys; with a column of its own.
  other(
      "CREATE TABLE \"Prueba\" (\"ID\" integer, \"NOMBRE\" text, \"IMPORTE\" bigint, \"EDAD\" smallint, "
      "\"CLAVE\" varchar(8), \"SUCURSAL\" integer NOT NULL DEFAULT 0); "
      "INSERT INTO \"Prueba\" VALUES (7, 'siete', 1250, 30, 'K7', 9), (5, 'cinco', 1, 2, 'K5', 3)");
  PostgresSession session(uri_);
  auto table = session.table(kTable);
  std::vector<SchemaProblem> problems;
  ASSERT_EQ(table->verify(problems), 0) << runtime::lastErrorText();
  EXPECT_FALSE(problems.empty());
  ASSERT_EQ(table->create(), 0) << runtime::lastErrorText();
  ASSERT_EQ(table->verify(problems), 0);
  EXPECT_TRUE(problems.empty()) << problems.front().text;
  ASSERT_EQ(table->open(OpenMode::Default), 0) << runtime::lastErrorText();

  RecordBuffer r(kTable);
  ASSERT_EQ(table->set(PorId), 0);
  ASSERT_EQ(table->next(r), 0) << runtime::lastErrorText();
  EXPECT_EQ(r.getLong(ID), 5);
  ASSERT_EQ(table->next(r), 0) << runtime::lastErrorText();
  EXPECT_EQ(r.getLong(ID), 7);
  EXPECT_EQ(nombre(r), "siete");
  EXPECT_EQ(r.getDecimal(IMPORTE), runtime::Decimal::cents(1250));
  EXPECT_EQ(r.getLong(CODIGO), 0);
  EXPECT_EQ(r.memo(), "");
  // The records it had are positions in the order they were stored; a new one comes after them.
  ASSERT_EQ(table->add(row(8, "ocho")), 0) << runtime::lastErrorText();
  ASSERT_EQ(table->set(0), 0);
  std::vector<std::int32_t> ids;
  while (table->next(r) == 0) ids.push_back(r.getLong(ID));
  EXPECT_EQ(ids, (std::vector<std::int32_t>{7, 5, 8}));
  // The record written through the dictionary's columns leaves the sister program's to its default.
  EXPECT_EQ(other("SELECT \"SUCURSAL\" FROM \"Prueba\" WHERE \"ID\" = 8"), "0\n");
}

TEST_F(ForeignSchema, StoredValuesAFieldCannotHoldAreReportedNotCutAndNullReadsCleared) {
  createOurs();
  // The columns are wider than the fields: another program may write what the program never would.
  other(
      "INSERT INTO \"Prueba\" (\"ID\", \"NOMBRE\", \"CODIGO\", \"IMPORTE\", \"EDAD\", \"CLAVE\", \"Notas\") VALUES "
      "(1, 'uno', 0, 0, 300, 'K1', ''), (2, 'dos', 0, 100000000, 0, 'K2', ''), "
      "(3, 'un nombre largo', 0, 0, 0, 'K3', ''), (4, 'cuatro', NULL, NULL, NULL, 'K4', NULL), "
      "(5, 'ñandú €', 0, 0, 0, 'K5', ''), (6, '漢字', 0, 0, 0, 'K6', '')");
  PostgresSession session(uri_);
  auto table = session.table(kTable);
  ASSERT_EQ(table->open(OpenMode::Default), 0) << runtime::lastErrorText();
  struct Case {
    std::int32_t id;
    int code;
    const char* text;
  };
  const Case cases[] = {
      {1, ErrorCode::ValueDoesNotFit, "TST:EDAD no cabe en el campo: 300 está fuera de 0..255"},
      {2, ErrorCode::ValueDoesNotFit, "TST:IMPORTE no cabe en el campo"},
      {3, ErrorCode::ValueDoesNotFit, "el texto guardado es más largo que el campo"},
      {4, 0, ""},
      {5, 0, ""},
      {6, ErrorCode::ValueDoesNotFit, "caracteres no admitidos"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    RecordBuffer key = row(c.id, "");
    RecordBuffer r(kTable);
    EXPECT_EQ(table->get(PorId, key, r), c.code);
    if (c.code != 0) {
      EXPECT_THAT(runtime::toUtf8(runtime::lastErrorText()), HasSubstr(c.text));
    }
  }
  RecordBuffer key = row(4, "");
  RecordBuffer r(kTable);
  ASSERT_EQ(table->get(PorId, key, r), 0);
  EXPECT_EQ(r.getLong(CODIGO), 0);
  EXPECT_EQ(r.getDecimal(IMPORTE), runtime::Decimal::cents(0));
  key = row(5, "");
  ASSERT_EQ(table->get(PorId, key, r), 0);
  EXPECT_EQ(nombre(r), runtime::fromUtf8("ñandú €"));
}

TEST_F(ForeignSchema, AKeyAnotherProgramMadeAgainOtherwiseIsReported46UntilItIsBuiltAgain) {
  createOurs();
  other("DROP INDEX \"TST:Por_nombre\"; CREATE INDEX \"TST:Por_nombre\" ON \"Prueba\" (\"NOMBRE\")");
  PostgresSession session(uri_);
  auto table = session.table(kTable);
  EXPECT_EQ(table->open(OpenMode::Default), ErrorCode::RebuildKeys);
  EXPECT_THAT(runtime::toUtf8(runtime::lastErrorText()), HasSubstr("TST:Por_nombre"));
  ASSERT_EQ(table->buildKeys(), 0) << runtime::lastErrorText();
  EXPECT_EQ(table->open(OpenMode::Default), 0) << runtime::lastErrorText();
}

// The way a station meets a store it may only read: the database itself (a standby answers the same way) or
// the role it signs in with.
TEST_F(ForeignSchema, AStoreThatMayOnlyBeReadRefusesWritesWith5AndIsReadAsUsual) {
  createOurs();
  {
    PostgresSession session(uri_);
    auto table = session.table(kTable);
    ASSERT_EQ(table->open(OpenMode::Default), 0);
    ASSERT_EQ(table->add(row(1, "uno")), 0);
    ASSERT_EQ(table->add(row(2, "dos")), 0);
  }
  const std::string database = testing_support::databaseOf(uri_);
  other("CREATE ROLE lector LOGIN; GRANT SELECT ON ALL TABLES IN SCHEMA public TO lector");
  std::string reader = uri_;
  reader.replace(reader.find("user=postgres"), std::string("user=postgres").size(), "user=lector");
  struct Case {
    const char* what;
    std::string uri;
    std::function<void()> prepare;
    bool noTransactions;  // the whole database refuses to write, not only these tables
  };
  const Case cases[] = {
      {"a database set to read only", uri_,
       [&] { other("ALTER DATABASE \"" + database + "\" SET default_transaction_read_only = on"); }, true},
      {"a role that may only select", reader, [&] {
         testing_support::runSql(uri_ + "&options=-c%20default_transaction_read_only%3Doff",
                                 "ALTER DATABASE \"" + database + "\" RESET ALL");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare();
    std::thread([&] {
      PostgresSession session(c.uri);
      auto table = session.table(kTable);
      EXPECT_EQ(table->open(OpenMode::Default), ErrorCode::AccessDenied);
      EXPECT_FALSE(runtime::lastErrorText().empty());
      ASSERT_EQ(table->open(OpenMode::ReadOnly | OpenMode::DenyNone), 0) << runtime::lastErrorText();
      RecordBuffer r(kTable);
      std::string names;
      ASSERT_EQ(table->set(PorNombre), 0);
      while (table->next(r) == 0) names += nombre(r) + ' ';
      EXPECT_EQ(names, "dos uno ");
      EXPECT_EQ(table->add(row(3, "tres")), ErrorCode::AccessDenied);
      if (c.noTransactions) {
        EXPECT_EQ(session.begin(1), ErrorCode::AccessDenied);
      } else {
        ASSERT_EQ(session.begin(1), 0) << runtime::lastErrorText();
        EXPECT_EQ(table->add(row(3, "tres")), ErrorCode::AccessDenied);
        EXPECT_EQ(session.rollback(), 0);
      }
    }).join();
  }
  EXPECT_EQ(other("SELECT count(*) FROM \"Prueba\""), "2\n");
}

}  // namespace
}  // namespace storage_test
