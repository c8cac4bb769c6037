// A table as another program left it in the shared file: columns missing, of another type or added; values a
// field cannot hold; and a store that has no room left.

#include <sqlite3.h>

#include "runtime/storage/sqlite/collation.h"
#include "tests/support/storage_test_support.h"

namespace storage_test {
namespace {

using runtime::storage::SchemaProblem;
using ::testing::HasSubstr;

// Runs SQL on the file as another program would, with a connection of its own.
void alter(const std::filesystem::path& dir, const std::string& sql) {
  // Opens a connection of its own on radezo.db, apart from any session of the program, so the
  // writes arrive as they would from another process.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "radezo.db").c_str(), &db), SQLITE_OK);
  // Registers the program's collations on this connection. SQLite cannot write to an index whose
  // collation it does not know, so without this the inserts into a table the program created with
  // its keys would fail.
  ASSERT_EQ(runtime::storage::sqlite::registerCollations(db), SQLITE_OK);
  char* error = nullptr;
  // sqlite3_exec runs every statement in the text in turn, so one call can hold a CREATE and an
  // INSERT separated by a semicolon; the message of a failing statement lands in error.
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The connection is closed before the assertion, because a failing ASSERT returns from this
  // function and would otherwise leave it open.
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << (error != nullptr ? error : "");
}

// The test table made by another program with the columns given instead of the dictionary's, its keys
// left out (they would need the program's collation), and one record.
void makeForeign(const std::filesystem::path& dir, const std::string& columns, const std::string& values) {
  // Both texts go into the SQL as they are. For example, columns "ID INTEGER, NOMBRE TEXT" and
  // values "1, 'uno'" give a two-column table holding one row, with no index on it.
  alter(dir, "CREATE TABLE \"Prueba\" (" + columns + "); INSERT INTO \"Prueba\" VALUES (" + values + ")");
}

class SchemaCheck : public ::testing::Test {
 protected:
  // One scratch directory per test, for the tests that use a single session.
  ScratchDirectory dir_;
};

struct ForeignCase {
  const char* what;
  const char* columns;
  const char* values;
  // Only a substring is compared, so the full text may say more than this.
  const char* reported;  // what the open's text must say
};

TEST_F(SchemaCheck, ATableWhoseColumnsAreNotTheDictionarysIsNotOpenedAndTheTextNamesTheTableAndColumn) {
  const ForeignCase cases[] = {
      {"three columns missing", "ID INTEGER, CODIGO INTEGER, IMPORTE INTEGER, EDAD INTEGER, Notas TEXT",
       "1, 2, 3, 4, ''", "A la tabla Prueba (Prueba) le falta la columna NOMBRE."},
      {"the memo missing", "ID INTEGER, NOMBRE TEXT, CODIGO INTEGER, IMPORTE INTEGER, EDAD INTEGER, CLAVE TEXT",
       "1, 'uno', 2, 3, 4, 'K1'", "le falta la columna Notas."},
      {"a money column of reals",
       "ID INTEGER, NOMBRE TEXT, CODIGO INTEGER, IMPORTE REAL, EDAD INTEGER, CLAVE TEXT, Notas TEXT",
       "1, 'uno', 2, 3.5, 4, 'K1', ''",
       "La columna IMPORTE de la tabla Prueba (Prueba) es de tipo REAL y debe guardar números enteros."},
      {"a name column of integers",
       "ID INTEGER, NOMBRE INTEGER, CODIGO INTEGER, IMPORTE INTEGER, EDAD INTEGER, CLAVE TEXT, Notas TEXT",
       "1, 7, 2, 3, 4, 'K1', ''",
       "La columna NOMBRE de la tabla Prueba (Prueba) es de tipo INTEGER y debe guardar texto."},
      {"a column without type",
       "ID, NOMBRE TEXT, CODIGO INTEGER, IMPORTE INTEGER, EDAD INTEGER, CLAVE TEXT, Notas TEXT",
       "1, 'uno', 2, 3, 4, 'K1', ''", "La columna ID de la tabla Prueba (Prueba) es sin tipo"},
  };
  for (const ForeignCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh directory, so the foreign table of one case never meets the next
    // case's CREATE TABLE.
    ScratchDirectory dir;
    // The foreign table is written before the session exists, so the session's first look at the
    // file already finds it.
    makeForeign(dir.path(), c.columns, c.values);
    runtime::storage::sqlite::SqliteSession session(dir.path());
    auto table = session.table(kTable);
    EXPECT_EQ(table->open(OpenMode::Default), ErrorCode::LayoutMismatch);
    // The text is compared in UTF-8 because the expected texts carry accented letters such as
    // "números".
    EXPECT_THAT(runtime::toUtf8(runtime::lastErrorText()), HasSubstr(c.reported));
    RecordBuffer r(kTable);
    // The refused open leaves the table closed, so set answers FileNotOpen and next fails too.
    EXPECT_EQ(table->set(0), ErrorCode::FileNotOpen) << "nothing is read from the table";
    EXPECT_NE(table->next(r), 0);
  }
}

TEST_F(SchemaCheck, VerifyListsEveryProblemAndColumnsASisterProgramAddedAreNone) {
  // Against the dictionary, CODIGO is missing and IMPORTE is REAL. The other declared types are
  // accepted by SQLite's affinity rules (VARCHAR, CHARACTER and CLOB give text, INT gives
  // integer), and the extra SUCURSAL column is not reported. No index is made, so all four keys
  // are reported as well.
  makeForeign(dir_.path(),
              "ID INTEGER, NOMBRE VARCHAR(10), IMPORTE REAL, EDAD INT, CLAVE CHARACTER(8), Notas CLOB, "
              "SUCURSAL INTEGER NOT NULL DEFAULT 0",
              "1, 'uno', 1.5, 4, 'K1', '', 9");
  runtime::storage::sqlite::SqliteSession session(dir_.path());
  auto table = session.table(kTable);
  std::vector<SchemaProblem> problems;
  // verify returns 0 even when it finds problems; they come back in the vector, column problems
  // before key problems, in the order checked below.
  ASSERT_EQ(table->verify(problems), 0) << runtime::lastErrorText();
  std::vector<std::string> texts;
  for (const SchemaProblem& p : problems) texts.push_back(p.text);
  EXPECT_THAT(texts,
              ::testing::ElementsAre(
                  "A la tabla Prueba (Prueba) le falta la columna CODIGO.",
                  "La columna IMPORTE de la tabla Prueba (Prueba) es de tipo REAL y debe guardar números enteros.",
                  "La clave TST:Por_id de la tabla Prueba (Prueba) no existe.",
                  "La clave TST:Por_nombre de la tabla Prueba (Prueba) no existe.",
                  "La clave TST:Por_codigo_desc de la tabla Prueba (Prueba) no existe.",
                  "La clave TST:Por_clave de la tabla Prueba (Prueba) no existe."));

  std::vector<SchemaProblem> none;
  // kOther was never created in this file, so verify reports exactly one problem: the whole table
  // is missing, and that problem maps to the NoFile code.
  auto other = session.table(kOther);
  ASSERT_EQ(other->verify(none), 0);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].kind, SchemaProblem::Kind::MissingTable);
  EXPECT_EQ(none[0].code(), ErrorCode::NoFile);
}

TEST_F(SchemaCheck, CreateAddsTheMissingColumnsEmptyAndKeepsEveryStoredValueAndTheSisterProgramsColumn) {
  // Lacks CODIGO, CLAVE and Notas, and carries SUCURSAL, which the dictionary does not know.
  makeForeign(dir_.path(), "ID INTEGER, NOMBRE TEXT, IMPORTE INTEGER, EDAD INTEGER, SUCURSAL INTEGER",
              "7, 'siete', 1250, 30, 9");
  runtime::storage::sqlite::SqliteSession session(dir_.path());
  auto table = session.table(kTable);
  // The open refuses the layout first; create is then asked to bring the existing table up to the
  // dictionary.
  ASSERT_EQ(table->open(OpenMode::Default), ErrorCode::LayoutMismatch);
  // create works on the table already there: the stored row survives it, as the reads below show.
  ASSERT_EQ(table->create(), 0) << runtime::lastErrorText();
  ASSERT_EQ(table->open(OpenMode::Default), 0) << runtime::lastErrorText();
  RecordBuffer r(kTable);
  ASSERT_EQ(table->set(0), 0);
  ASSERT_EQ(table->next(r), 0) << runtime::lastErrorText();
  EXPECT_EQ(r.getLong(ID), 7);
  EXPECT_EQ(nombre(r), "siete");
  // The stored integer 1250 reads as Decimal::cents(1250), that is 12.50.
  EXPECT_EQ(r.getDecimal(IMPORTE), runtime::Decimal::cents(1250));
  // Columns that create added read as cleared fields: zero, a blank text (clip drops its trailing
  // blanks) and an empty memo.
  EXPECT_EQ(r.getLong(CODIGO), 0);
  EXPECT_EQ(runtime::clip(r.getString(CLAVE)), "");
  EXPECT_EQ(r.memo(), "");
  // Adding through the dictionary's columns leaves the sister program's to its default.
  ASSERT_EQ(table->add(row(8, "ocho")), 0) << runtime::lastErrorText();
  std::vector<SchemaProblem> problems;
  // After create, neither the sister program's column nor the keys create made count as problems.
  ASSERT_EQ(table->verify(problems), 0);
  EXPECT_TRUE(problems.empty());
}

TEST_F(SchemaCheck, ANumberFieldHoldingATextOrARealIsReportedUnreadableNotReadAsZero) {
  {
    runtime::storage::sqlite::SqliteSession session(dir_.path());
    auto table = session.table(kTable);
    ASSERT_EQ(table->create(), 0);
  }
  // SQLite keeps 'doce' as text and 12.5 as a real even in INTEGER columns, because neither
  // converts to a whole number; the third row leaves CODIGO NULL.
  alter(dir_.path(),
        "INSERT INTO \"Prueba\" (ID, NOMBRE, CODIGO, IMPORTE, EDAD, CLAVE, Notas) VALUES "
        "(1, 'uno', 'doce', 0, 0, 'K1', ''), (2, 'dos', 0, 12.5, 0, 'K2', ''), (3, 'tres', NULL, 100, 0, 'K3', '')");
  runtime::storage::sqlite::SqliteSession session(dir_.path());
  auto table = session.table(kTable);
  ASSERT_EQ(table->open(OpenMode::Default), 0) << runtime::lastErrorText();
  RecordBuffer r(kTable);
  ASSERT_EQ(table->set(0), 0);
  // set(0) reads in the table's own order, so id 1, whose CODIGO holds text, comes first and the
  // read fails on it.
  EXPECT_EQ(table->next(r), ErrorCode::ValueDoesNotFit);
  EXPECT_EQ(runtime::toUtf8(runtime::lastErrorText()),
            "El valor guardado en TST:CODIGO no se puede leer: no es un número entero.");
  RecordBuffer key = row(2, "dos");
  // Reading by key reports the unreadable field too: 12.5 in IMPORTE is a fraction of a cent,
  // which the field cannot hold.
  EXPECT_EQ(table->get(PorId, key, r), ErrorCode::ValueDoesNotFit);
  EXPECT_THAT(runtime::toUtf8(runtime::lastErrorText()), HasSubstr("TST:IMPORTE"));
  // NULL is what another program leaves in a column it does not fill: it reads as a cleared field.
  key = row(3, "tres");
  ASSERT_EQ(table->get(PorId, key, r), 0) << runtime::lastErrorText();
  EXPECT_EQ(r.getLong(CODIGO), 0);
}

TEST_F(SchemaCheck, OnAFullStoreAWriteFailsWithASpanishTextKeepsNothingAndReadsGoOn) {
  runtime::storage::sqlite::SqliteSession session(dir_.path());
  auto table = session.table(kTable);
  ASSERT_EQ(table->create(), 0);
  ASSERT_EQ(table->open(OpenMode::Default), 0);
  ASSERT_EQ(table->add(row(1, "uno")), 0);
  // The disk is full as far as SQLite can tell: the file may not grow by a page.
  sqlite3* db = runtime::storage::sqlite::threadConnection(dir_.path() / "radezo.db")->handle();
  // SQLite does not lower max_page_count below the current size of the file, so this freezes the
  // file at the pages it already has.
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr), SQLITE_OK);
  int code = 0;
  std::int32_t id = 2;
  // Records with 1000-byte memos fill the free space until an add is refused; the bound of 200
  // ends the loop if the store never fills.
  for (; id < 200 && code == 0; ++id) {
    RecordBuffer r = row(id, "n" + std::to_string(id));
    r.setMemo(std::string(1000, 'x'));
    code = table->add(r);
  }
  ASSERT_EQ(code, ErrorCode::StoreFull) << runtime::lastErrorText();
  EXPECT_THAT(runtime::toUtf8(runtime::lastErrorText()),
              HasSubstr("No hay lugar en el disco de la base de datos: no se guardó nada de este cambio."));
  // The loop steps id once more after the refused add. For example, a refusal at id 5 exits with
  // id 6, so refused is 5.
  const std::int32_t refused = id - 1;

  // A transaction of several writes that fills the disk half-way keeps none of them.
  std::int64_t before = 0;
  // Counts the records before the transaction, so the count after the rollback can be compared
  // with it.
  ASSERT_EQ(table->records(before), 0);
  ASSERT_EQ(session.begin(1), 0);
  code = 0;
  // Ids from 1000 up, so they cannot meet the ids the first loop tried.
  for (std::int32_t more = 1000; more < 1200 && code == 0; ++more) {
    RecordBuffer r = row(more, "t" + std::to_string(more));
    r.setMemo(std::string(1000, 'y'));
    code = table->add(r);
  }
  EXPECT_EQ(code, ErrorCode::StoreFull);
  ASSERT_EQ(session.rollback(), 0);

  std::int64_t after = 0;
  ASSERT_EQ(table->records(after), 0) << runtime::lastErrorText();
  EXPECT_EQ(after, before);
  RecordBuffer r(kTable);
  RecordBuffer key = row(refused, "");
  // The refused record was not stored.
  EXPECT_EQ(table->get(PorId, key, r), ErrorCode::RecordNotAvailable);
  key = row(1, "");
  // Reads still work after both refusals, and the first record is intact.
  ASSERT_EQ(table->get(PorId, key, r), 0) << runtime::lastErrorText();
  EXPECT_EQ(nombre(r), "uno");
}

}  // namespace
}  // namespace storage_test
