// Record operations and error codes of the SQLite table driver: create and open, add/put/erase, values that
// do not fit, duplicate keys, keys that must be rebuilt, optional keys, state snapshots, the change watch and
// transactions.

#include <sqlite3.h>

#include <chrono>
#include <future>
#include <string>

#include "runtime/storage/sqlite/collation.h"
#include "runtime/storage/postgres/pg_schema.h"
#include "runtime/storage/sqlite/schema.h"
#include "tests/support/storage_test_support.h"

namespace storage_test {
namespace {

using runtime::operator""_cp;
using runtime::storage::Position;
using runtime::storage::RollbackGuard;
using runtime::storage::Transaction;
using runtime::storage::sqlite::SqliteSession;

// Runs one statement straight on radezo.db through the SQLite C API, without the driver, so tests
// see what the file really holds. Each row comes back as its columns joined by "|" and ended by a
// newline, and NULL columns read as the text NULL. If the statement cannot be prepared, the result
// is "error: " plus SQLite's message instead of rows, and the comparison that fails prints it. For
// example, a count of 4 comes back as "4\n".
std::string rawText(const std::filesystem::path& dir, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open((dir / "radezo.db").c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  std::string out;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        // sqlite3_column_text gives a null pointer for a NULL column, which is why it is checked
        // before building the std::string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
        out += (i > 0 ? "|" : "") + std::string(text != nullptr ? text : "NULL");
      }
      out += '\n';
    }
  } else {
    out = std::string("error: ") + sqlite3_errmsg(db);
  }
  // sqlite3_finalize accepts a null statement, so the error path needs no branch of its own.
  sqlite3_finalize(statement);
  // The probe closes its connection before returning, so it holds no connection on the file while
  // the test goes on with the driver.
  sqlite3_close(db);
  return out;
}

// Opening before any create reports NoFile, names the table in the text and leaves the table
// closed. A second create on a table that exists succeeds and keeps its record. The raw checks
// then expect 4 indexes on Prueba, one per key as the test's name says, and a database in WAL
// mode.
TEST(TableLifecycle, MissingTableReports2ThenCreateMakesItWithAnIndexPerKeyAndKeepsItsRecords) {
  ScratchDirectory dir;
  SqliteSession session(dir.path());
  auto table = session.table(kTable);
  EXPECT_EQ(table->open(OpenMode::Default), ErrorCode::NoFile);
  EXPECT_NE(runtime::lastErrorText().find("Prueba"), std::string::npos) << runtime::lastErrorText();
  EXPECT_FALSE(table->isOpen());
  ASSERT_EQ(table->create(), 0) << runtime::lastErrorText();
  ASSERT_EQ(table->open(OpenMode::Default), 0) << runtime::lastErrorText();
  ASSERT_EQ(table->add(row(1, "uno")), 0);
  ASSERT_EQ(table->create(), 0);
  std::int64_t count = 0;
  ASSERT_EQ(table->records(count), 0);
  EXPECT_EQ(count, 1);
  // Counted through rawText rather than the driver, so the indexes are checked as the file holds
  // them.
  EXPECT_EQ(rawText(dir.path(), "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Prueba'"),
            "4\n");
  EXPECT_EQ(rawText(dir.path(), "PRAGMA journal_mode"), "wal\n");
}

// Each record operation is tried with no open table: first before any open, then after an open and
// a close. Every one must report FileNotOpen rather than a record or key error.
TEST(TableLifecycle, OperationsOnATableThatIsNotOpenReport37) {
  ScratchDirectory dir;
  SqliteSession session(dir.path());
  auto table = session.table(kTable);
  ASSERT_EQ(table->create(), 0);
  RecordBuffer r = row(1, "x");
  std::int64_t count = 0;
  EXPECT_EQ(table->add(r), ErrorCode::FileNotOpen);
  EXPECT_EQ(table->next(r), ErrorCode::FileNotOpen);
  EXPECT_EQ(table->get(PorId, r, r), ErrorCode::FileNotOpen);
  EXPECT_EQ(table->set(PorId), ErrorCode::FileNotOpen);
  EXPECT_EQ(table->records(count), ErrorCode::FileNotOpen);
  ASSERT_EQ(table->open(OpenMode::Default), 0);
  ASSERT_EQ(table->close(), 0);
  EXPECT_EQ(table->put(r), ErrorCode::FileNotOpen);
  EXPECT_EQ(table->erase(), ErrorCode::FileNotOpen);
}

TEST(TableLifecycle, ExclusiveSharingModesAreNotSupportedAndReadOnlyTablesRefuseWrites) {
  ScratchDirectory dir;
  SqliteSession session(dir.path());
  auto table = session.table(kTable);
  ASSERT_EQ(table->create(), 0);
  // Each of these open modes is refused with NotSupported. The table object stays usable for the
  // opens that follow.
  for (int mode : {0x12, 0x22, 0x32}) {
    EXPECT_EQ(table->open(static_cast<std::uint8_t>(mode)), ErrorCode::NotSupported) << mode;
  }
  // A read-only open succeeds, but an add through it reports AccessDenied, and the text is checked
  // in the program's code page.
  ASSERT_EQ(table->open(OpenMode::ReadOnly | OpenMode::DenyNone), 0);
  EXPECT_EQ(table->add(row(1, "x")), ErrorCode::AccessDenied);
  // The error status holds Windows-1252 text, as every text of the program.
  EXPECT_NE(runtime::lastErrorText().find("sólo para lectura"_cp), std::string::npos) << runtime::lastErrorText();
  // Opening the same table object again with Default makes it writable, so the add now succeeds.
  ASSERT_EQ(table->open(OpenMode::Default), 0);
  EXPECT_EQ(table->add(row(1, "x")), 0);
}

TEST(TableLifecycle, AReadOnlyOpenCreatesNoFileAndDoesNotKeepTheThreadsOtherTablesFromWriting) {
  ScratchDirectory dir;
  {
    SqliteSession session(dir.path());
    EXPECT_EQ(session.table(kTable)->open(OpenMode::ReadOnly | OpenMode::DenyNone), ErrorCode::NoFile);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "radezo.db"));
  {
    SqliteSession session(dir.path());
    ASSERT_EQ(session.table(kTable)->create(), 0);
    ASSERT_EQ(session.table(kOther)->create(), 0);
  }
  SqliteSession fresh(dir.path());  // the thread's connection opens anew, for a read-only table first
  auto reader = fresh.table(kTable);
  auto writer = fresh.table(kOther);
  ASSERT_EQ(reader->open(OpenMode::ReadOnly | OpenMode::DenyNone), 0);
  // If the connection had been opened read-only for the first table, this open or the add below
  // would fail; the error text is printed with the failure.
  ASSERT_EQ(writer->open(OpenMode::Default), 0) << runtime::lastErrorText();
  RecordBuffer o(kOther);
  EXPECT_EQ(writer->add(o), 0) << runtime::lastErrorText();
}

// Records adds nothing to StorageTest; its tests use that fixture's table_, store_, add and
// readAll.
class Records : public StorageTest {};

TEST_F(Records, EveryFieldTypeAndTheMemoComeBackAsTheyWereStored) {
  // The row pushes each field to an edge: a negative id, the largest 32-bit code, accented text, a
  // negative decimal, the byte 255 and a memo with the euro sign.
  RecordBuffer r = row(-7, "Peña Ñandú"_cp, 2147483647, "Über"_cp);
  r.setDecimal(IMPORTE, runtime::Decimal::cents(-1234567));
  r.setByte(EDAD, 255);
  r.setMemo("Línea con acentos: áéíóú €"_cp);
  add(r);
  RecordBuffer back(kTable);
  ASSERT_EQ(table_->get(PorId, row(-7, ""), back), 0) << runtime::lastErrorText();
  // Comparing the whole buffer catches a change to any field in the round trip, not only the
  // fields read below.
  EXPECT_EQ(back.bytes(), r.bytes());
  EXPECT_EQ(back.memo(), r.memo());
  // Columns hold UTF-8 text without trailing blanks and decimals as integer cents.
  EXPECT_EQ(store_.rawText("SELECT ID, NOMBRE, CODIGO, IMPORTE, EDAD, CLAVE, Notas FROM Prueba"),
            "-7|Peña Ñandú|2147483647|-1234567|255|Über|Línea con acentos: áéíóú €\n");
}

// Each case writes a bad value with raw SQL, past the driver's checks, and then reads it back with
// next. The read must report ValueDoesNotFit and leave the buffer byte for byte as it was. The
// width limits show in the SQL: NOMBRE takes ten characters, so 'ABCDEFGHIJK' with eleven fails,
// and IMPORTE takes seven digits of cents.
TEST_F(Records, StoredValuesThatDoNotFitTheirFieldAreRefusedNotCut) {
  const struct {
    const char* what;
    const char* sql;
  } cases[] = {
      {"text wider than its field", "INSERT INTO Prueba (ID, NOMBRE) VALUES (1, 'ABCDEFGHIJK')"},
      {"character Windows-1252 lacks", "INSERT INTO Prueba (ID, NOMBRE) VALUES (1, 'Ω')"},
      {"LONG out of range", "INSERT INTO Prueba (ID, CODIGO) VALUES (1, 2147483648)"},
      {"BYTE out of range", "INSERT INTO Prueba (ID, EDAD) VALUES (1, 256)"},
      {"decimal wider than 7 digits", "INSERT INTO Prueba (ID, IMPORTE) VALUES (1, 100000000)"},
  };
  // 1001 characters, one more than the limit the case name gives.
  const std::string longMemo = "INSERT INTO Prueba (ID, Notas) VALUES (1, '" + std::string(1001, 'x') + "')";
  std::vector<std::pair<std::string, std::string>> all;
  for (const auto& c : cases) {
    // A PostgreSQL integer column cannot even hold a number beyond a LONG's range.
    if (!(store_.postgres() && std::string(c.what) == "LONG out of range")) all.emplace_back(c.what, c.sql);
  }
  // The memo case is added after the filter, so it runs on both stores.
  all.emplace_back("memo longer than 1000", longMemo);
  for (const auto& [what, sql] : all) {
    // Each pair is packed back into the shape of cases, so the body reads c.what and c.sql. The
    // c_str pointers stay valid because all outlives the loop.
    const struct {
      const char* what;
      const char* sql;
    } c{what.c_str(), sql.c_str()};
    // Emptying the table first leaves the bad row as the only one that set(0) and next can read.
    store_.rawSql("DELETE FROM Prueba");
    store_.rawSql(c.sql);
    RecordBuffer r = row(99, "intacto");
    const auto before = r.bytes();
    // Key 0 is the table's own order, as the optional-key cases below use it.
    ASSERT_EQ(table_->set(0), 0);
    EXPECT_EQ(table_->next(r), ErrorCode::ValueDoesNotFit) << c.what;
    // The refused read must not have written part of the row into the buffer: the 99/"intacto"
    // bytes stay equal.
    EXPECT_EQ(r.bytes(), before) << c.what;
  }
  // Exactly as wide as the field is fine, trailing blanks and all.
  store_.rawSql("DELETE FROM Prueba");
  // Ten characters plus trailing blanks, and 9999999 cents, which is exactly seven digits; both
  // read back, with the name's blanks dropped.
  store_.rawSql("INSERT INTO Prueba (ID, NOMBRE, IMPORTE) VALUES (1, 'ABCDEFGHIJ   ', 9999999)");
  RecordBuffer r(kTable);
  ASSERT_EQ(table_->set(0), 0);
  ASSERT_EQ(table_->next(r), 0) << runtime::lastErrorText();
  EXPECT_EQ(nombre(r), "ABCDEFGHIJ");
  EXPECT_EQ(r.getDecimal(IMPORTE), runtime::Decimal::cents(9999999));
}

// -123456789 cents has nine digits. The error shows it as -1.234.567,89, with dots between
// thousands and a comma before the cents, and names the field with its table prefix as
// TST:IMPORTE.
TEST_F(Records, AStoredDecimalThatDoesNotFitIsNamedAsTheScreensWriteIt) {
  store_.rawSql("INSERT INTO Prueba (ID, IMPORTE) VALUES (1, -123456789)");  // cents
  RecordBuffer r(kTable);
  ASSERT_EQ(table_->set(0), 0);
  ASSERT_EQ(table_->next(r), ErrorCode::ValueDoesNotFit);
  EXPECT_EQ(runtime::lastErrorText(),
            runtime::fromUtf8("El valor de TST:IMPORTE no cabe en el campo: -1.234.567,89 tiene demasiados dígitos."));
}

TEST_F(Records, AnAddWithADamagedDecimalIsRefusedAndStoresNothing) {
  RecordBuffer r = row(1, "x");
  // The byte 0x0B puts 11 in its low nibble, a value no decimal digit has, so the buffer's decimal
  // is damaged.
  r.bytes()[IMPORTE.offset + 1] = '\x0B';  // a nibble that is no digit
  EXPECT_EQ(table_->add(r), ErrorCode::ValueDoesNotFit);
  // count starts at -1, so a records call that did not write it cannot pass as zero.
  std::int64_t count = -1;
  ASSERT_EQ(table_->records(count), 0);
  EXPECT_EQ(count, 0);
}

// The first add has a new id and a new name, so it can only collide on its clave. The second add
// collides on the id. Neither add, nor the put that follows, may change the stored records.
TEST_F(Records, PutAndAddThatWouldDuplicateAUniqueKeyFailWith40AndChangeNothing) {
  add(row(1, "uno"));
  add(row(2, "dos"));
  EXPECT_EQ(table_->add(row(3, "tres", 0, "k1")), ErrorCode::DuplicateKey);
  EXPECT_EQ(table_->add(row(1, "otro")), ErrorCode::DuplicateKey);
  EXPECT_NE(runtime::lastErrorText().find("clave duplicada"), std::string::npos) << runtime::lastErrorText();
  RecordBuffer r(kTable);
  ASSERT_EQ(table_->get(PorId, row(2, ""), r), 0);
  r.setLong(ID, 1);
  r.setString(NOMBRE, "cambiado");
  // Record 2 is current, and changing its id to 1 collides with record 1, so the put is refused
  // and record 2 still reads "dos".
  EXPECT_EQ(table_->put(r), ErrorCode::DuplicateKey);
  ASSERT_EQ(table_->get(PorId, row(2, ""), r), 0);
  EXPECT_EQ(nombre(r), "dos");
  std::int64_t count = 0;
  ASSERT_EQ(table_->records(count), 0);
  EXPECT_EQ(count, 2);
}

// put rewrites the current record, memo included. erase deletes only the current record and leaves
// no record current, so a second erase and a put both report RecordNotAvailable.
TEST_F(Records, PutRewritesAndEraseDeletesTheCurrentRecordOnly) {
  add(row(1, "uno"));
  add(row(2, "dos"));
  RecordBuffer r(kTable);
  ASSERT_EQ(table_->get(PorId, row(1, ""), r), 0);
  r.setString(NOMBRE, "UNO");
  r.setMemo("nota");
  ASSERT_EQ(table_->put(r), 0) << runtime::lastErrorText();
  ASSERT_EQ(table_->get(PorNombre, row(0, "dos"), r), 0);
  ASSERT_EQ(table_->erase(), 0);
  EXPECT_EQ(table_->erase(), ErrorCode::RecordNotAvailable);
  EXPECT_EQ(table_->put(r), ErrorCode::RecordNotAvailable);
  ASSERT_EQ(table_->set(PorId), 0);
  // Only record 1 remains, with the name the put gave it; its memo is checked next.
  EXPECT_THAT(readAll(), ::testing::ElementsAre("UNO"));
  ASSERT_EQ(table_->get(PorId, row(1, ""), r), 0);
  EXPECT_EQ(r.memo(), "nota");
}

// A missing key value reports RecordNotAvailable, and the search buffer, which is also the output,
// keeps its bytes.
TEST_F(Records, GetOfAMissingKeyValueReports33AndLeavesTheBufferAlone) {
  add(row(1, "uno"));
  RecordBuffer r = row(5, "buscado");
  const auto before = r.bytes();
  EXPECT_EQ(table_->get(PorId, r, r), ErrorCode::RecordNotAvailable);
  EXPECT_EQ(r.bytes(), before);
}

// Where the driver looks up together, each set of values finds what get (every component) or a sequence set on
// the leading components finds, compared as the key compares (capitals, trailing blanks, descending order),
// and the table's current record and sequence stay where they were. Elsewhere the request is refused with 80.
TEST_F(Records, LookingUpSeveralValueSetsAtOnceFindsTheFirstRecordOfEachInTheKeysOrder) {
  // The name differs from "Ñandú" only in capitals and trailing blanks, and three records share
  // code 5, so the key order must break ties.
  RecordBuffer withMemo = row(2, "ñANDÚ  "_cp, 5);
  withMemo.setMemo("nota de dos");
  for (const RecordBuffer& r : {row(1, "Ñandú"_cp, 5), withMemo, row(3, "Zeta", 5), row(4, "Alfa", 9),
                                row(5, "alfa", 9)}) {
    add(r);
  }
  RecordBuffer current(kTable);
  ASSERT_EQ(table_->set(PorId), 0);
  ASSERT_EQ(table_->next(current), 0);
  std::vector<std::optional<RecordBuffer>> found;
  // A driver without grouped lookup must refuse with NotSupported; the rest of the test then does
  // not apply.
  if (!table_->looksUpTogether()) {
    EXPECT_EQ(table_->lookUpEach(PorId, 1, {row(1, "").bytes()}, found), ErrorCode::NotSupported);
    return;
  }
  struct Case {
    int key;
    int components;
    std::vector<RecordBuffer> values;
    std::vector<int> ids;  // 0: none found
  };
  // In the PorId case, the repeated 2 gets its own answer each time and 9 gets none. In the
  // two-component case, (5, ñandú) finds record 1, the first in position of the two equal names.
  // Code 7 and (5, Alfa) have no match.
  const std::vector<Case> cases = {
      {PorId, 1, {row(2, ""), row(9, ""), row(2, "")}, {2, 0, 2}},
      // The first in position order among equal names: capitals and trailing blanks do not count.
      {PorNombre, 1, {row(0, "ÑANDÚ"_cp), row(0, "alfa  "), row(0, "Nadie"), row(0, "zeta")}, {1, 4, 0, 3}},
      // Leading components only: the first in the key's order of the rest (ZETA before ÑANDÚ in Windows-1252).
      {PorCodigoDesc, 1, {row(0, "", 5), row(0, "", 9), row(0, "", 7)}, {3, 4, 0}},
      {PorCodigoDesc, 2, {row(0, "ñandú"_cp, 5), row(0, "Alfa", 5)}, {1, 0}},
      {PorClave, 1, {row(0, "", 0, "k5"), row(0, "", 0, "K55")}, {5, 0}},
  };
  // found is filled again for each case, and its size must match the number of value sets asked
  // for.
  for (const Case& c : cases) {
    std::vector<std::vector<char>> values;
    for (const RecordBuffer& v : c.values) values.push_back(v.bytes());
    ASSERT_EQ(table_->lookUpEach(c.key, c.components, values, found), 0) << runtime::lastErrorText();
    ASSERT_EQ(found.size(), c.ids.size()) << "key " << c.key;
    for (std::size_t i = 0; i < c.ids.size(); ++i) {
      EXPECT_EQ(found[i] ? found[i]->getLong(ID) : 0, c.ids[i]) << "key " << c.key << " set " << i;
    }
  }
  // A found record carries its memo as well as its fixed bytes.
  ASSERT_EQ(table_->lookUpEach(PorId, 1, {row(2, "").bytes()}, found), 0);
  ASSERT_TRUE(found[0]);
  EXPECT_EQ(found[0]->bytes(), withMemo.bytes());
  EXPECT_EQ(found[0]->memo(), "nota de dos");
  // Two components on PorId, and key 7, are refused with NotSupported rather than answered.
  EXPECT_EQ(table_->lookUpEach(PorId, 2, {row(2, "").bytes()}, found), ErrorCode::NotSupported);
  EXPECT_EQ(table_->lookUpEach(7, 1, {row(2, "").bytes()}, found), ErrorCode::NotSupported);
  // The sequence goes on after the record it read, and put rewrites that record.
  ASSERT_EQ(table_->next(current), 0);
  EXPECT_EQ(current.getLong(ID), 2);
  current.setString(NOMBRE, "Dos");
  ASSERT_EQ(table_->put(current), 0) << runtime::lastErrorText();
  ASSERT_EQ(table_->get(PorId, row(2, ""), current), 0);
  EXPECT_EQ(nombre(current), "Dos");
}

// Recover takes a non-negative whole number, and QUICKSCAN takes on or off in any case. The
// command names are read without regard to capitals. An empty value, a negative or non-numeric
// value, another value for QUICKSCAN, or an unknown command each report NotSupported.
TEST_F(Records, CountFlushAndDriverCommands) {
  add(row(1, "uno"));
  add(row(2, "dos"));
  std::int64_t count = 0;
  ASSERT_EQ(table_->records(count), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(table_->flush(), 0);
  EXPECT_EQ(table_->command("Recover=10"), 0);
  EXPECT_EQ(table_->command("RECOVER=0"), 0);
  EXPECT_EQ(table_->command("QUICKSCAN=on"), 0);
  EXPECT_EQ(table_->command("QuickScan=OFF"), 0);
  for (std::string_view bad : {"Recover=", "Recover=-1", "Recover=abc", "FullBuild=on", "QUICKSCAN=", "QUICKSCAN=1"}) {
    EXPECT_EQ(table_->command(bad), ErrorCode::NotSupported) << bad;
  }
}

// The names are a to e for ids 1 to 5. Two reads by PorNombre reach "b", and that state is saved.
// Restoring it after reading in another order brings back the position and the sequence, so
// reading on gives c, d, e. After freeState, the same state is refused.
TEST_F(Records, RestoringASavedStateBringsBackSequenceAndCurrentRecord) {
  for (int id = 1; id <= 5; ++id) add(row(id, std::string(1, static_cast<char>('a' + id - 1))));
  RecordBuffer r(kTable);
  ASSERT_EQ(table_->set(PorNombre), 0);
  ASSERT_EQ(table_->next(r), 0);
  ASSERT_EQ(table_->next(r), 0);
  const auto state = table_->saveState();
  const Position current = table_->position(0);
  ASSERT_EQ(table_->set(PorCodigoDesc), 0);
  ASSERT_EQ(table_->next(r), 0);
  ASSERT_EQ(table_->restoreState(state), 0);
  EXPECT_EQ(table_->position(0), current);
  EXPECT_THAT(readAll(), ::testing::ElementsAre("c", "d", "e"));
  table_->freeState(state);
  EXPECT_EQ(table_->restoreState(state), ErrorCode::NotSupported);
}

// One index is dropped, and another is dropped and made again by hand in another form. Each time,
// open reports RebuildKeys and buildKeys repairs it. The get with "UNO" then finds "uno" through
// the rebuilt key.
TEST_F(Records, AMissingOrAlteredIndexReports46AndIsRebuiltOnRequest) {
  add(row(1, "uno"));
  for (const char* damage : {"DROP INDEX \"TST:Por_nombre\"",
                             "DROP INDEX \"TST:Por_clave\"; CREATE INDEX \"TST:Por_clave\" ON Prueba (CLAVE)"}) {
    // The table is closed before the raw change, so the next open checks the indexes again.
    table_->close();
    store_.rawSql(damage);
    EXPECT_EQ(table_->open(OpenMode::Default), ErrorCode::RebuildKeys) << damage;
    ASSERT_EQ(table_->buildKeys(), 0) << runtime::lastErrorText();
    ASSERT_EQ(table_->open(OpenMode::Default), 0) << runtime::lastErrorText();
    RecordBuffer r(kTable);
    ASSERT_EQ(table_->get(PorNombre, row(0, "UNO"), r), 0);
  }
}

// What the store notes while it works (an index to drop that is not there, a table to make that is there already)
// is not the program's to say: its standard error carries only its own messages.
TEST_F(Records, MakingATableAgainAndRebuildingAMissingKeySayNothingOnStandardError) {
  // create meets a table that already exists, and buildKeys meets an index that is missing; both
  // must succeed without writing anything to standard error.
  add(row(1, "uno"));
  table_->close();
  store_.rawSql("DROP INDEX \"TST:Por_nombre\"");
  ::testing::internal::CaptureStderr();
  // Both calls run inside the capture, and their results are checked only after it ends, so
  // nothing else is caught.
  const int created = table_->create();
  const int rebuilt = table_->buildKeys();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(created, 0) << runtime::lastErrorText();
  EXPECT_EQ(rebuilt, 0) << runtime::lastErrorText();
  EXPECT_EQ(said, "");
  ASSERT_EQ(table_->open(OpenMode::Default), 0) << runtime::lastErrorText();
  RecordBuffer r(kTable);
  EXPECT_EQ(table_->get(PorNombre, row(0, "UNO"), r), 0) << runtime::lastErrorText();
}

// 'A' and 'a' differ only in capitals, which the key ignores, so the update leaves two equal
// claves. The rebuild must fail, name the index, and leave the remaining indexes in place.
TEST_F(Records, RebuildingAUniqueKeyOverDuplicatesFailsWith40AndKeepsTheOldKeys) {
  add(row(1, "uno", 0, "a"));
  add(row(2, "dos", 0, "b"));
  table_->close();
  // Another program wrote a duplicate while the key was gone.
  store_.rawSql("DROP INDEX \"TST:Por_clave\"; UPDATE Prueba SET CLAVE = 'A' WHERE ID = 2");
  EXPECT_EQ(table_->buildKeys(), ErrorCode::DuplicateKey);
  EXPECT_NE(runtime::lastErrorText().find("TST:Por_clave"), std::string::npos) << runtime::lastErrorText();
  // The old keys are all there: three, and on PostgreSQL the row id's primary key besides.
  EXPECT_EQ(store_.rawText(store_.postgres() ? "SELECT count(*) FROM pg_indexes WHERE tablename = 'Prueba'"
                                             : "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Prueba'"),
            store_.postgres() ? "4\n" : "3\n");
}

// The test table's layout with optional keys (and one that is not, which holds every record).
constexpr KeyDef optionalKey(KeyDef key) {
  // Returns a copy with the flag set; being constexpr, it can build the array below.
  key.optional = true;
  return key;
}
// The numbers start at 1 and follow kOptionalKeys in order; 0 stays the table's own order.
enum OptionalKey : int { OptId = 1, OptClave, OptCodigoNombre, OptNombre };
// The true beside CODIGO orders it descending, as the case {4, 3, 2} below shows for codes 7, 5
// and 0.
inline constexpr KeyDef kOptionalKeys[] = {
    optionalKey(makeKey("OPC:Por_id", {{&ID, false}}, true, true)),
    optionalKey(makeKey("OPC:Por_clave", {{&CLAVE, false}}, true)),
    optionalKey(makeKey("OPC:Por_codigo_nombre", {{&CODIGO, true}, {&NOMBRE, false}}, false)),
    makeKey("OPC:Por_nombre", {{&NOMBRE, false}}, false),
};
// kOptional reuses kFields with its own set of keys, so RecordBuffer setters take the same field
// handles.
inline constexpr TableDef kOptional{"OPCIONAL", "TST", "Opcional", "Opcional", 31, "TST:Notas", kFields, kOptionalKeys};

// Fills four fields of a kOptional buffer; every other field keeps the value it has in a new
// buffer.
RecordBuffer optionalRow(std::int32_t id, std::string_view nombre, std::int32_t codigo, std::string_view clave) {
  RecordBuffer r(kOptional);
  r.setLong(ID, id);
  r.setString(NOMBRE, nombre);
  r.setLong(CODIGO, codigo);
  r.setString(CLAVE, clave);
  return r;
}

// store_, session_ and table_ are built in the order they are declared, each from the one before,
// and are destroyed in reverse, so the table goes before its session.
class OptionalKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(table_->create(), 0) << runtime::lastErrorText();
    ASSERT_EQ(table_->open(OpenMode::Default), 0) << runtime::lastErrorText();
  }

  // Ids read from the start of an order, forwards or backwards.
  std::vector<std::int32_t> ids(int key, bool forward = true) {
    // Checking that the last error is RecordNotAvailable tells the normal end of the order apart
    // from a read that failed.
    std::vector<std::int32_t> out;
    EXPECT_EQ(table_->set(key), 0) << runtime::lastErrorText();
    RecordBuffer r(kOptional);
    while ((forward ? table_->next(r) : table_->previous(r)) == 0) out.push_back(r.getLong(ID));
    EXPECT_EQ(runtime::lastErrorCode(), ErrorCode::RecordNotAvailable) << runtime::lastErrorText();
    return out;
  }

  TestStore store_;
  std::unique_ptr<runtime::storage::Session> session_ = store_.open();
  std::unique_ptr<runtime::storage::Table> table_ = session_->table(kOptional);
};

// Empty clave values may repeat on a unique key. Only equal non-empty values, compared without
// capitals or trailing blanks, are refused.
TEST_F(OptionalKeys, EmptyValuesOfAUniqueKeyNeverCollideButEqualValuesStillFailWith40) {
  // Blank text, however many blanks, is empty; so is a cleared record (the one auto-numbering reserves).
  ASSERT_EQ(table_->add(optionalRow(1, "uno", 0, "")), 0) << runtime::lastErrorText();
  ASSERT_EQ(table_->add(optionalRow(2, "dos", 0, "   ")), 0) << runtime::lastErrorText();
  RecordBuffer cleared(kOptional);
  cleared.setLong(ID, 3);
  // Only ID is set, so the clave is empty, like a record reserved by auto-numbering.
  ASSERT_EQ(table_->add(cleared), 0) << runtime::lastErrorText();
  ASSERT_EQ(table_->add(optionalRow(4, "cuatro", 0, "Abc")), 0);
  // "aBC " equals "Abc" once capitals and trailing blanks are ignored.
  EXPECT_EQ(table_->add(optionalRow(5, "cinco", 0, "aBC ")), ErrorCode::DuplicateKey);
  // A put that empties the key makes room; one that takes a held value is refused.
  RecordBuffer r(kOptional);
  // The get makes record 4 current, so the put below rewrites it with an empty clave, and "abc"
  // becomes free for record 5.
  ASSERT_EQ(table_->get(OptClave, optionalRow(0, "", 0, "ABC"), r), 0);
  ASSERT_EQ(table_->put(optionalRow(4, "cuatro", 0, "")), 0) << runtime::lastErrorText();
  ASSERT_EQ(table_->add(optionalRow(5, "cinco", 0, "abc")), 0) << runtime::lastErrorText();
  // Record 1 becomes current, and taking "ABC" would collide with record 5's "abc".
  ASSERT_EQ(table_->get(OptId, optionalRow(1, "", 0, ""), r), 0);
  EXPECT_EQ(table_->put(optionalRow(1, "uno", 0, "ABC")), ErrorCode::DuplicateKey);
  std::int64_t count = 0;
  ASSERT_EQ(table_->records(count), 0);
  EXPECT_EQ(count, 5);
}

TEST_F(OptionalKeys, AKeyOrderLeavesOutRecordsWhoseKeyValuesAreAllEmptyAndOtherOrdersKeepThem) {
  // Record 1 is empty on every key component, record 2 has only a name, and record 3 has a code
  // and a clave but no name.
  ASSERT_EQ(table_->add(optionalRow(1, "", 0, "")), 0);
  ASSERT_EQ(table_->add(optionalRow(2, "b", 0, "")), 0);
  ASSERT_EQ(table_->add(optionalRow(3, "", 5, "c")), 0);
  ASSERT_EQ(table_->add(optionalRow(4, "d", 7, "d")), 0);
  struct Case {
    int key;
    std::vector<std::int32_t> forward;
  };
  const Case cases[] = {
      {0, {1, 2, 3, 4}},             // the table's own order
      {OptClave, {3, 4}},            // 1 and 2 have a blank clave
      {OptCodigoNombre, {4, 3, 2}},  // only 1 is empty on both components
      {OptNombre, {1, 3, 2, 4}},     // not optional: blank names first
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ids(c.key), c.forward) << "key " << c.key;
    EXPECT_EQ(ids(c.key, false), std::vector<std::int32_t>(c.forward.rbegin(), c.forward.rend())) << "key " << c.key;
  }
  RecordBuffer r(kOptional);
  // Searching all-empty values on an optional key finds nothing, because such records are not in
  // that order. "B" matches record 2's "b" without regard to capitals.
  EXPECT_EQ(table_->get(OptClave, optionalRow(0, "", 0, ""), r), ErrorCode::RecordNotAvailable);
  EXPECT_EQ(table_->get(OptCodigoNombre, optionalRow(0, "", 0, ""), r), ErrorCode::RecordNotAvailable);
  ASSERT_EQ(table_->get(OptCodigoNombre, optionalRow(0, "B", 0, ""), r), 0) << runtime::lastErrorText();
  EXPECT_EQ(r.getLong(ID), 2);
  // Reading on from empty values, or from a record the key leaves out, starts at the key's first record.
  ASSERT_EQ(table_->set(OptClave, optionalRow(0, "", 0, "")), 0);
  // The sequence was set from all-empty values, so it starts at record 3, the first in the clave
  // order.
  ASSERT_EQ(table_->next(r), 0) << runtime::lastErrorText();
  EXPECT_EQ(r.getLong(ID), 3);
  ASSERT_EQ(table_->get(OptId, optionalRow(2, "", 0, ""), r), 0);
  // Record 2 has a blank clave and is not in OptClave, so setAt from its position starts at that
  // key's first record.
  ASSERT_EQ(table_->setAt(OptClave, table_->position(OptClave)), 0);
  ASSERT_EQ(table_->next(r), 0) << runtime::lastErrorText();
  EXPECT_EQ(r.getLong(ID), 3);
}

TEST_F(OptionalKeys, AFullIndexLeftByAnEarlierVersionReports46AndIsRebuiltPartial) {
  // A full index over the clave, left in place of the partial one, must be reported at open and
  // replaced by buildKeys.
  ASSERT_EQ(table_->add(optionalRow(1, "uno", 0, "")), 0);
  table_->close();
  // The driver's own statement, cut at its WHERE clause, gives the same index over every record.
  std::string full = store_.postgres() ? runtime::storage::postgres::createIndexSql(kOptional, OptClave)
                                       : runtime::storage::sqlite::createIndexSql(kOptional, OptClave);
  full.erase(full.find(" WHERE "));
  store_.rawSql("DROP INDEX \"OPC:Por_clave\"; " + full);
  EXPECT_EQ(table_->open(OpenMode::Default), ErrorCode::RebuildKeys);
  EXPECT_NE(runtime::lastErrorText().find("OPC:Por_clave"), std::string::npos) << runtime::lastErrorText();
  // Creating again leaves existing indexes alone, so the table still needs its keys rebuilt.
  ASSERT_EQ(table_->create(), 0) << runtime::lastErrorText();
  EXPECT_EQ(table_->open(OpenMode::Default), ErrorCode::RebuildKeys);
  ASSERT_EQ(table_->buildKeys(), 0) << runtime::lastErrorText();
  ASSERT_EQ(table_->open(OpenMode::Default), 0) << runtime::lastErrorText();
  // The rebuilt index must carry the WHERE NOT condition again, so it is partial.
  EXPECT_EQ(store_.rawText(store_.postgres()
                               ? "SELECT indexdef LIKE '%WHERE (NOT%' FROM pg_indexes WHERE indexname = 'OPC:Por_clave'"
                               : "SELECT instr(sql, 'WHERE NOT') > 0 FROM sqlite_master WHERE name = 'OPC:Por_clave'"),
            store_.postgres() ? "t\n" : "1\n");
  // A second empty clave is accepted, and the order stays empty because records 1 and 2 are both
  // left out.
  EXPECT_EQ(table_->add(optionalRow(2, "dos", 0, "")), 0) << runtime::lastErrorText();
  EXPECT_EQ(ids(OptClave), std::vector<std::int32_t>{});
}

// The change watch between two stations (threads with connections of their own).
class ChangeWatch : public StorageTest {};

// After watch, a put is refused when another station has changed the record since this one read
// it, and the stored row keeps their name. Reading again by the saved position brings their
// version, and the put then succeeds.
TEST_F(ChangeWatch, PutOfARecordAnotherStationChangedFailsWith89AndTheFreshRecordCanBeReread) {
  add(row(1, "original"));
  RecordBuffer mine(kTable);
  ASSERT_EQ(table_->get(PorId, row(1, ""), mine), 0);
  ASSERT_EQ(table_->watch(), 0);
  const Position at = table_->position(PorId);
  // onOtherStation runs the body on another thread with a connection of its own, and returns when
  // the body is done.
  onOtherStation([this] {
    auto session = store_.open();
    auto table = session->table(kTable);
    ASSERT_EQ(table->open(OpenMode::Default), 0);
    RecordBuffer theirs(kTable);
    ASSERT_EQ(table->get(PorId, row(1, ""), theirs), 0);
    theirs.setString(NOMBRE, "de ellos");
    ASSERT_EQ(table->put(theirs), 0);
  });
  mine.setString(NOMBRE, "mio");
  EXPECT_EQ(table_->put(mine), ErrorCode::RecordChanged);
  EXPECT_EQ(store_.rawText("SELECT NOMBRE FROM Prueba"), "de ellos\n");
  ASSERT_EQ(table_->getAt(PorId, at, mine), 0);
  EXPECT_EQ(nombre(mine), "de ellos");
  mine.setString(NOMBRE, "mio");
  EXPECT_EQ(table_->put(mine), 0) << runtime::lastErrorText();
  EXPECT_EQ(store_.rawText("SELECT NOMBRE FROM Prueba"), "mio\n");
}

// No watch is asked for here, yet the put of a record that was deleted elsewhere still reports
// RecordChanged and does not put the row back.
TEST_F(ChangeWatch, PutOfARecordAnotherStationDeletedFailsWith89AndAddsNothing) {
  add(row(1, "original"));
  RecordBuffer mine(kTable);
  ASSERT_EQ(table_->get(PorId, row(1, ""), mine), 0);
  onOtherStation([this] { store_.rawSql("DELETE FROM Prueba"); });
  EXPECT_EQ(table_->put(mine), ErrorCode::RecordChanged);
  EXPECT_EQ(store_.rawText("SELECT count(*) FROM Prueba"), "0\n");
}

// The add leaves record 1 current, so the first put has a record to rewrite. Its own write does
// not count as a change, so the second put needs no reread.
TEST_F(ChangeWatch, OwnSuccessivePutsNeedNoRereadInBetween) {
  add(row(1, "a"));
  RecordBuffer r = row(1, "b");
  ASSERT_EQ(table_->put(r), 0);
  r.setString(NOMBRE, "c");
  ASSERT_EQ(table_->put(r), 0) << runtime::lastErrorText();
  EXPECT_EQ(store_.rawText("SELECT NOMBRE FROM Prueba"), "c\n");
}

// A second table, kOther, is opened in the same session, so transactions can be checked across two
// tables.
class Transactions : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    other_ = session_->table(kOther);
    ASSERT_EQ(other_->create(), 0);
    ASSERT_EQ(other_->open(OpenMode::Default), 0);
  }
  std::int64_t count(runtime::storage::Table& table) {
    // n starts at -1, so a records call that did not write it cannot pass for an empty table.
    std::int64_t n = -1;
    EXPECT_EQ(table.records(n), 0);
    return n;
  }
  std::unique_ptr<runtime::storage::Table> other_;
};

// A Transaction left without commit rolls back the writes to both tables when it goes out of scope
// and ends the session's transaction. A committed one keeps both records.
TEST_F(Transactions, RollbackUndoesWritesToEveryTableAndCommitKeepsThem) {
  RecordBuffer o(kOther);
  {
    Transaction transaction(*session_, 2);
    ASSERT_EQ(transaction.code(), 0);
    add(row(1, "uno"));
    o.setLong(OTR_ID, 1);
    ASSERT_EQ(other_->add(o), 0);
  }  // not committed: rolled back
  EXPECT_EQ(count(*table_), 0);
  EXPECT_EQ(count(*other_), 0);
  EXPECT_FALSE(session_->inTransaction());
  {
    Transaction transaction(*session_, 2);
    add(row(1, "uno"));
    ASSERT_EQ(other_->add(o), 0);
    ASSERT_EQ(transaction.commit(), 0);
  }
  EXPECT_EQ(count(*table_), 1);
  EXPECT_EQ(count(*other_), 1);
}

// rollBack ends the transaction at once, and the guard's scope end then has nothing to undo. An
// unarmed guard leaves the open transaction alone, and it is committed by hand afterwards.
TEST_F(Transactions, ARollbackGuardLetsGoAtOnceOrAtTheEndOfItsScopeAndOnlyWhatItGuards) {
  {
    ASSERT_EQ(session_->begin(2), 0);
    RollbackGuard guard(*session_);
    add(row(1, "uno"));
    guard.rollBack();  // at once, before the scope ends: the store is free while the user is told why
    EXPECT_FALSE(session_->inTransaction());
    EXPECT_EQ(count(*table_), 0);
    // Set after the rollback; the guard's scope end must not overwrite it.
    runtime::setLastError(ErrorCode::DuplicateKey, "el motivo que se muestra");
  }  // nothing left to roll back: the reason set meanwhile is not cleared
  EXPECT_EQ(runtime::lastErrorCode(), ErrorCode::DuplicateKey);
  {
    ASSERT_EQ(session_->begin(2), 0);
    RollbackGuard unarmed(*session_, false);
    add(row(1, "uno"));
  }  // an unarmed guard leaves the transaction to whoever began it
  EXPECT_TRUE(session_->inTransaction());
  ASSERT_EQ(session_->commit(), 0);
  EXPECT_EQ(count(*table_), 1);
}

// Both tables of the session can be enlisted. A table from a session on another directory is
// refused with DriverFailure, and the text says it is not of this database.
TEST_F(Transactions, EveryTableOfTheSessionJoinsItsTransactionsAndATableOfAnotherStoreCannot) {
  EXPECT_EQ(session_->enlist(*table_), 0);
  EXPECT_EQ(session_->enlist(*other_), 0);
  ScratchDirectory elsewhere;
  SqliteSession second(elsewhere.path());
  auto foreign = second.table(kTable);
  EXPECT_EQ(session_->enlist(*foreign), ErrorCode::DriverFailure);
  EXPECT_NE(runtime::lastErrorText().find("no es de esta base de datos"), std::string::npos)
      << runtime::lastErrorText();
}

// The refused add reports DuplicateKey but does not end the transaction. A nested begin fails with
// DriverFailure. The commit keeps only the first record, and a second commit, with no transaction
// open, fails.
TEST_F(Transactions, AFailedWriteInsideATransactionChangesNothingAndTheRestStillCommits) {
  ASSERT_EQ(session_->begin(2), 0);
  add(row(1, "uno"));
  EXPECT_EQ(table_->add(row(1, "otra vez")), ErrorCode::DuplicateKey);
  EXPECT_EQ(session_->begin(2), ErrorCode::DriverFailure);  // no nesting
  EXPECT_FALSE(runtime::lastDriverErrorText().empty());     // what the error manager shows for code 90
  ASSERT_EQ(session_->commit(), 0);
  EXPECT_EQ(count(*table_), 1);
  EXPECT_EQ(session_->commit(), ErrorCode::DriverFailure);
}

// Another thread holds an uncommitted write, so this session's begin waits out its timeout and
// fails with TransactionTimeout. A plain add fails with RecordHeld, while reads still see only
// committed rows.
TEST_F(Transactions, ATransactionThatCannotStartInItsTimeoutFailsWithItsOwnCodeWhileReadersGoOn) {
  add(row(1, "uno"));
  std::promise<void> holding;
  std::promise<void> release;
  std::thread station([&] {
    auto session = store_.open();
    auto table = session->table(kTable);
    ASSERT_EQ(table->open(OpenMode::Default), 0);
    ASSERT_EQ(session->begin(1), 0);
    ASSERT_EQ(table->add(row(2, "sin confirmar")), 0);
    holding.set_value();
    release.get_future().wait();
    ASSERT_EQ(session->commit(), 0);
  });
  // Waiting here makes sure the other thread's write is held before this session tries to begin.
  holding.get_future().wait();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(session_->begin(1), ErrorCode::TransactionTimeout);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));  // it did wait
  EXPECT_FALSE(session_->inTransaction());
  // A write outside a transaction waits as long as "Recover=" says, then reports the record held.
  ASSERT_EQ(table_->command("Recover=0"), 0);
  // After Recover=0, the add is held by the other thread's uncommitted write and reports
  // RecordHeld.
  EXPECT_EQ(table_->add(row(3, "tres")), ErrorCode::RecordHeld);
  // Readers are not blocked and do not see what is not committed.
  EXPECT_EQ(count(*table_), 1);
  RecordBuffer r(kTable);
  ASSERT_EQ(table_->set(PorNombre), 0);
  EXPECT_THAT(readAll(), ::testing::ElementsAre("uno"));
  // The release must come before join, since the other thread waits on this promise before it
  // commits.
  release.set_value();
  station.join();
  // With the other transaction committed, a begin succeeds at once, and both committed records are
  // counted.
  ASSERT_EQ(session_->begin(1), 0);
  ASSERT_EQ(session_->commit(), 0);
  EXPECT_EQ(count(*table_), 2);
}

}  // namespace
}  // namespace storage_test
