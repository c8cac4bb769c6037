// The change journal through the drivers: each record added, rewritten or erased leaves the journal's entries
// in the change's own transaction, so a change rolled back or refused leaves none, an entry that cannot be
// written undoes its change (and only it), and what the journal does not cover, or a thread leaves out of it,
// leaves nothing. A record reserved blank for its number is added when it is first written.

#include <memory>
#include <string>
#include <vector>

#include "runtime/storage/change_journal.h"
#include "tests/support/storage_test_support.h"

namespace storage_test {
namespace {

using runtime::storage::ChangeJournal;
using runtime::storage::ChangeKind;
using runtime::storage::RecordChange;
using runtime::storage::Transaction;
using runtime::storage::UnjournaledWrites;

// The journal's table: what happened, to which record, and its name before and after.
inline constexpr FieldDef kEntryFields[] = {
    {"DIA:ACCION", FieldType::Byte, 0, 1},
    {"DIA:REGISTRO", FieldType::Long, 1, 4},
    {"DIA:ANTES", FieldType::String, 5, 10},
    {"DIA:DESPUES", FieldType::String, 15, 10},
};
inline constexpr KeyDef kEntryKeys[] = {makeKey("DIA:Por_registro", {{&kEntryFields[1], false}}, false)};
inline constexpr TableDef kEntries{"DIARIO", "DIA", "Diario", "Diario", 25, "", kEntryFields, kEntryKeys};

// Writes one entry a change, of the test table only.
class TestJournal : public ChangeJournal {
 public:
  const TableDef& entryTable() const override { return kEntries; }
  bool covers(const TableDef& table) const override { return table.name == kTable.name; }
  void entriesOf(const RecordChange& change, std::vector<RecordBuffer>& entries) const override {
    RecordBuffer entry(kEntries);
    entry.setByte(kEntryFields[0], static_cast<std::uint8_t>(change.kind) + 1);
    RecordBuffer before(kTable);
    RecordBuffer after(kTable);
    if (!change.before.empty()) before.bytes().assign(change.before.begin(), change.before.end());
    if (!change.after.empty()) after.bytes().assign(change.after.begin(), change.after.end());
    entry.setLong(kEntryFields[1], change.kind == ChangeKind::Added ? after.getLong(ID) : before.getLong(ID));
    entry.setString(kEntryFields[2], nombre(before));
    entry.setString(kEntryFields[3], nombre(after));
    entries.push_back(std::move(entry));
  }
};

// What the journal holds, one "action id before>after" an entry, in the order written.
std::vector<std::string> journalOf(runtime::storage::Session& session) {
  auto entries = session.table(kEntries);
  std::vector<std::string> out;
  if (entries->open(OpenMode::ReadOnly | OpenMode::DenyNone) != 0) {
    out.push_back("no se abre: " + runtime::lastErrorText());
    return out;
  }
  RecordBuffer e(kEntries);
  static const char* const kActions[] = {"?", "alta", "cambio", "baja"};
  if (entries->set(0) == 0) {
    while (entries->next(e) == 0) {
      out.push_back(std::string(kActions[e.getByte(kEntryFields[0]) % 4]) + " " +
                    std::to_string(e.getLong(kEntryFields[1])) + " " +
                    std::string(runtime::clip(e.getString(kEntryFields[2]))) + ">" +
                    std::string(runtime::clip(e.getString(kEntryFields[3]))));
    }
  }
  return out;
}

class Journal : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    auto entries = session_->table(kEntries);
    ASSERT_EQ(entries->create(), 0) << runtime::lastErrorText();
    auto other = session_->table(kOther);
    ASSERT_EQ(other->create(), 0) << runtime::lastErrorText();
    runtime::storage::setChangeJournal(std::make_shared<TestJournal>());
  }
  void TearDown() override { runtime::storage::setChangeJournal(nullptr); }

  // Makes the record with id current.
  void find(std::int32_t id, RecordBuffer& record) {
    ASSERT_EQ(table_->get(PorId, row(id, ""), record), 0) << runtime::lastErrorText();
  }
};

TEST_F(Journal, EachChangeLeavesItsEntryWithTheRecordBeforeAndAfter) {
  add(row(1, "uno"));
  add(row(2, "dos"));
  RecordBuffer r(kTable);
  find(1, r);
  r.setString(NOMBRE, "primero");
  ASSERT_EQ(table_->put(r), 0) << runtime::lastErrorText();
  // An erase of a record read in its key only tells of the whole stored record.
  table_->setKeyOnly(true);
  ASSERT_EQ(table_->set(PorId, row(2, "")), 0);
  ASSERT_EQ(table_->next(r), 0);
  table_->setKeyOnly(false);
  ASSERT_EQ(table_->erase(), 0) << runtime::lastErrorText();
  EXPECT_THAT(journalOf(*session_),
              ::testing::ElementsAre("alta 1 >uno", "alta 2 >dos", "cambio 1 uno>primero", "baja 2 dos>"));
}

TEST_F(Journal, ARecordReservedForItsNumberIsAddedWhenFirstWrittenAndNeverWhenGivenUp) {
  ASSERT_EQ(table_->reserve(row(1, "")), 0) << runtime::lastErrorText();
  RecordBuffer r(kTable);
  find(1, r);
  r.setString(NOMBRE, "uno");
  ASSERT_EQ(table_->put(r), 0) << runtime::lastErrorText();
  ASSERT_EQ(table_->reserve(row(2, "")), 0) << runtime::lastErrorText();
  find(2, r);
  ASSERT_EQ(table_->erase(), 0) << runtime::lastErrorText();
  find(1, r);
  r.setString(NOMBRE, "primero");
  ASSERT_EQ(table_->put(r), 0) << runtime::lastErrorText();
  EXPECT_THAT(journalOf(*session_), ::testing::ElementsAre("alta 1 >uno", "cambio 1 uno>primero"));
}

TEST_F(Journal, EntriesShareTheFateOfTheirTransaction) {
  {
    Transaction rolledBack(*session_, 5);
    ASSERT_EQ(rolledBack.code(), 0);
    add(row(1, "uno"));
  }
  EXPECT_THAT(journalOf(*session_), ::testing::IsEmpty());
  {
    Transaction committed(*session_, 5);
    ASSERT_EQ(committed.code(), 0);
    add(row(1, "uno"));
    // A write the store refuses leaves no entry, and what came before it in the transaction stands.
    EXPECT_EQ(table_->add(row(9, "otro", 0, "K1")), ErrorCode::DuplicateKey);
    add(row(2, "dos"));
    ASSERT_EQ(committed.commit(), 0) << runtime::lastErrorText();
  }
  EXPECT_THAT(journalOf(*session_), ::testing::ElementsAre("alta 1 >uno", "alta 2 >dos"));
}

TEST_F(Journal, AChangeWhoseEntryCannotBeWrittenIsUndoneAndSaysWhy) {
  add(row(1, "uno"));
  store_.rawSql("DROP TABLE \"Diario\"");
  // Alone: the record is not added, and the caller is told why.
  EXPECT_NE(table_->add(row(2, "dos")), 0);
  EXPECT_THAT(runtime::lastErrorText(), ::testing::HasSubstr("Diario"));
  // In a transaction: only that change is undone; the rest of the transaction commits.
  {
    Transaction transaction(*session_, 5);
    ASSERT_EQ(transaction.code(), 0);
    auto other = session_->table(kOther);
    ASSERT_EQ(other->open(OpenMode::Default), 0) << runtime::lastErrorText();
    RecordBuffer o(kOther);
    o.setLong(OTR_ID, 7);
    ASSERT_EQ(other->add(o), 0) << runtime::lastErrorText();
    RecordBuffer r(kTable);
    find(1, r);
    r.setString(NOMBRE, "cambiado");
    EXPECT_NE(table_->put(r), 0);
    EXPECT_NE(table_->erase(), 0);
    ASSERT_EQ(transaction.commit(), 0) << runtime::lastErrorText();
  }
  EXPECT_EQ(store_.rawText("SELECT ID, NOMBRE FROM Prueba ORDER BY ID"), "1|uno\n");
  EXPECT_EQ(store_.rawText("SELECT ID FROM Otra"), "7\n");
}

TEST_F(Journal, WhatTheJournalDoesNotCoverLeavesNothing) {
  auto other = session_->table(kOther);
  ASSERT_EQ(other->open(OpenMode::Default), 0) << runtime::lastErrorText();
  RecordBuffer o(kOther);
  o.setLong(OTR_ID, 7);
  ASSERT_EQ(other->add(o), 0) << runtime::lastErrorText();
  {
    UnjournaledWrites copying;
    add(row(1, "uno"));
  }
  // Another thread's writes are journaled meanwhile: the scope is the thread's own.
  {
    UnjournaledWrites copying;
    onOtherStation([this] {
      auto session = store_.open();
      auto table = session->table(kTable);
      ASSERT_EQ(table->open(OpenMode::Default), 0) << runtime::lastErrorText();
      ASSERT_EQ(table->add(row(2, "dos")), 0) << runtime::lastErrorText();
    });
  }
  auto entries = session_->table(kEntries);
  ASSERT_EQ(entries->open(OpenMode::Default), 0) << runtime::lastErrorText();
  RecordBuffer e(kEntries);
  e.setLong(kEntryFields[1], 99);
  ASSERT_EQ(entries->add(e), 0) << runtime::lastErrorText();
  EXPECT_THAT(journalOf(*session_), ::testing::ElementsAre("alta 2 >dos", "? 99 >"));
}

}  // namespace
}  // namespace storage_test
