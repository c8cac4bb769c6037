// Two processes on one data directory, and a process killed in the middle of its writes.

#include <string>

#include "tests/support/child_process.h"
#include "tests/support/storage_test_support.h"

namespace storage_test {
namespace {


// What a child found wrong, as text for the parent: empty when code is what was expected.
std::string expect(int code, int expected, const std::string& step) {
  // Empty on a match, so the callers chain steps with failure.empty() and keep only the first
  // failure. The error text is taken right after the failing call.
  if (code == expected) return {};
  return step + ": code " + std::to_string(code) + " instead of " + std::to_string(expected) + " (" +
         runtime::lastErrorText() + ")";
}

class TwoStations : public StorageTest {};

TEST_F(TwoStations, APutOnARecordTheOtherProcessChangedFailsWith89AndNeitherWriteIsLost) {
  add(row(1, "original"));
  RecordBuffer mine(kTable);
  ASSERT_EQ(table_->get(PorId, row(1, ""), mine), 0);
  // The parent keeps its place on the record, so it can read that same record again after the
  // refusal.
  const auto at = table_->position(PorId);

  // The child changes the record only after the "change" request, that is after the parent has
  // already read it. It sends "changed" even when a step failed, so the parent never waits for
  // ever; the failure comes back through wait().
  ChildProcess other([&store = store_](ChildProcess& parent) -> std::string {
    if (parent.receive() != "change") return "no request";
    auto session = store.open();
    auto table = session->table(kTable);
    RecordBuffer theirs(kTable);
    std::string failure = expect(table->open(OpenMode::Default), 0, "open");
    if (failure.empty()) failure = expect(table->get(PorId, row(1, ""), theirs), 0, "get");
    theirs.setString(NOMBRE, "del otro");
    if (failure.empty()) failure = expect(table->put(theirs), 0, "put");
    parent.send("changed");
    return failure;
  });
  ASSERT_TRUE(other.started());
  other.send("change");
  ASSERT_EQ(other.receive(), "changed");
  ASSERT_EQ(other.wait(), "");

  mine.setString(NOMBRE, "mio");
  // The record changed after the parent read it, so the parent's put is refused and the child's
  // write stays.
  EXPECT_EQ(table_->put(mine), ErrorCode::RecordChanged);
  // Reading again at the saved position brings the child's version; a put made after that fresh
  // read succeeds.
  ASSERT_EQ(table_->getAt(PorId, at, mine), 0);
  EXPECT_EQ(nombre(mine), "del otro");
  mine.setString(NOMBRE, "mio");
  EXPECT_EQ(table_->put(mine), 0) << runtime::lastErrorText();
  ASSERT_EQ(table_->get(PorId, row(1, ""), mine), 0);
  EXPECT_EQ(nombre(mine), "mio");
}

TEST_F(TwoStations, ATransactionBlocksTheOthersForAtMostTheTimeoutAndNeverBlocksItsReaders) {
  add(row(1, "uno"));
  // The child opens a transaction, adds record 2 and holds the transaction until the parent sends
  // "release".
  ChildProcess other([&store = store_](ChildProcess& parent) -> std::string {
    auto session = store.open();
    auto table = session->table(kTable);
    std::string failure = expect(table->open(OpenMode::Default), 0, "open");
    if (failure.empty()) failure = expect(session->begin(1), 0, "begin");
    if (failure.empty()) failure = expect(table->add(row(2, "dos")), 0, "add");
    parent.send(failure.empty() ? "holding" : failure);
    if (parent.receive() != "release") return "no release";
    if (failure.empty()) failure = expect(session->commit(), 0, "commit");
    parent.send("committed");
    return failure;
  });
  ASSERT_TRUE(other.started());
  ASSERT_EQ(other.receive(), "holding");
  // While the child holds its transaction, the parent's begin gives up with TransactionTimeout.
  EXPECT_EQ(session_->begin(1), ErrorCode::TransactionTimeout);
  // A begin that timed out leaves no transaction open.
  EXPECT_FALSE(session_->inTransaction());
  ASSERT_EQ(table_->set(PorNombre), 0);
  // Reading is not blocked by the child's transaction and sees only what is committed: the child's
  // "dos" is absent.
  EXPECT_THAT(readAll(), ::testing::ElementsAre("uno"));
  other.send("release");
  ASSERT_EQ(other.receive(), "committed");
  ASSERT_EQ(other.wait(), "");
  ASSERT_EQ(session_->begin(1), 0) << runtime::lastErrorText();
  ASSERT_EQ(session_->commit(), 0);
  ASSERT_EQ(table_->set(PorNombre), 0);
  // Once the child commits, its record is visible; in name order "dos" comes before "uno".
  EXPECT_THAT(readAll(), ::testing::ElementsAre("dos", "uno"));
}

// Each transaction of the child adds record n to both tables; the parent kills it in the middle of the stream.
TEST(KilledStation, LeavesASoundDatabaseWithEveryCommittedTransactionAndNoHalfOfAnother) {
  TestStore store;
  // Both tables are created from another station before the child starts writing.
  onOtherStation([&] {
    auto session = store.open();
    ASSERT_EQ(session->table(kTable)->create(), 0);
    ASSERT_EQ(session->table(kOther)->create(), 0);
  });
  ChildProcess writer([&store](ChildProcess& parent) -> std::string {
    auto session = store.open();
    auto table = session->table(kTable);
    auto other = session->table(kOther);
    if (table->open(OpenMode::Default) != 0 || other->open(OpenMode::Default) != 0) return runtime::lastErrorText();
    RecordBuffer o(kOther);
    for (std::int32_t n = 1;; ++n) {
      // One transaction per n: the record goes into both tables and is committed before n is
      // reported, so every number the parent receives is committed.
      runtime::storage::Transaction transaction(*session, 5);
      o.setLong(OTR_ID, n);
      if (transaction.code() != 0 || table->add(row(n, "n")) != 0 || other->add(o) != 0 || transaction.commit() != 0) {
        return runtime::lastErrorText();
      }
      parent.send(std::to_string(n));
    }
  });
  ASSERT_TRUE(writer.started());
  int committed = 0;
  while (committed < 150) committed = std::stoi(writer.receive());
  // Signal 9 ends the child at once, most likely in the middle of a transaction.
  writer.kill();
  EXPECT_EQ(writer.wait(), "killed by signal 9");

  onOtherStation([&] {
    auto session = store.open();
    std::string integrity;
    ASSERT_EQ(session->integrityCheck(integrity), 0) << runtime::lastErrorText();
    EXPECT_EQ(integrity, "ok");
    auto table = session->table(kTable);
    auto other = session->table(kOther);
    ASSERT_EQ(table->open(OpenMode::Default), 0);
    ASSERT_EQ(other->open(OpenMode::Default), 0);
    std::int64_t inTable = 0;
    std::int64_t inOther = 0;
    ASSERT_EQ(table->records(inTable), 0);
    ASSERT_EQ(other->records(inOther), 0);
    // The child may have committed more after the last report the parent read, so the count can be
    // higher.
    EXPECT_GE(inTable, committed);
    // Equal counts in both tables mean no transaction left a record in one table only.
    EXPECT_EQ(inTable, inOther);
    // Numbers 1..count, each in both tables: no gap, no transaction half-written.
    RecordBuffer r(kTable);
    RecordBuffer o(kOther);
    ASSERT_EQ(table->set(PorId), 0);
    // Record n must be the n-th in id order, so no number is missing, and record n must exist in
    // the other table too.
    for (std::int32_t n = 1; n <= inTable; ++n) {
      ASSERT_EQ(table->next(r), 0);
      ASSERT_EQ(r.getLong(ID), n);
      o.setLong(OTR_ID, n);
      ASSERT_EQ(other->get(1, o, o), 0) << n;
    }
  });
}

}  // namespace
}  // namespace storage_test
