// Key order, positions and sequential reads of the SQLite table driver.

#include <string>
#include <vector>

#include "tests/support/storage_test_support.h"

namespace storage_test {
namespace {

using runtime::operator""_cp;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class KeyOrder : public StorageTest {};

TEST_F(KeyOrder, IgnoresCaseAndTrailingBlanksAndSortsEachAccentedLetterWithItsCapital) {
  // Ids follow the list order, so "ALFA" gets id 2 and "alfa  " id 5.
  int id = 0;
  for (std::string_view name :
       {"beta"_cp, "ALFA"_cp, "álamo"_cp, "Zeta"_cp, "alfa  "_cp, "Ñoño"_cp, "Álvarez"_cp, "ñandú"_cp, "zorro"_cp}) {
    add(row(++id, name));
  }
  // Capitals of Windows-1252: plain letters first, then Á (C1) and Ñ (D1); equal names in the order added.
  const std::vector<std::string> expected = {"ALFA",
                                             "alfa",
                                             "beta",
                                             "Zeta",
                                             "zorro",
                                             std::string("álamo"_cp),
                                             std::string("Álvarez"_cp),
                                             std::string("ñandú"_cp),
                                             std::string("Ñoño"_cp)};
  // A set with no value lets next start at the first record and previous at the last one. The
  // forward pass runs to the end, so the key is set again before reading backward.
  ASSERT_EQ(table_->set(PorNombre), 0);
  EXPECT_THAT(readAll(), ElementsAreArray(expected));
  ASSERT_EQ(table_->set(PorNombre), 0);
  EXPECT_THAT(readAll(false), ElementsAreArray(expected.rbegin(), expected.rend()));
}

TEST_F(KeyOrder, GetByKeyValueFindsTheFirstRecordAddedWhateverTheCaseAndTrailingBlanks) {
  add(row(1, "Otro"));
  add(row(2, "perez"));
  add(row(3, "PEREZ"));
  RecordBuffer found(kTable);
  // "Pérez" finds nothing: its accented capital is a different letter from E, so neither "perez"
  // nor "PEREZ" matches it.
  ASSERT_EQ(table_->get(PorNombre, row(0, "Pérez"_cp), found), ErrorCode::RecordNotAvailable);
  // Both "perez" (id 2) and "PEREZ" (id 3) match once case and trailing blanks are ignored; get
  // returns the one added first.
  ASSERT_EQ(table_->get(PorNombre, row(0, "PeReZ   "), found), 0) << runtime::lastErrorText();
  EXPECT_EQ(found.getLong(ID), 2);
}

TEST_F(KeyOrder, UniqueKeyRefusesAValueThatDiffersOnlyInCaseOrTrailingBlanks) {
  add(row(1, "A", 0, "abc"));
  for (std::string_view clave : {"ABC", "aBc  ", "abc"}) {
    EXPECT_EQ(table_->add(row(2, "B", 0, clave)), ErrorCode::DuplicateKey) << clave;
  }
  EXPECT_EQ(table_->add(row(2, "B", 0, "ab")), 0);
  std::int64_t count = 0;
  // The count of 2 shows that each refused add left no record behind.
  ASSERT_EQ(table_->records(count), 0);
  EXPECT_EQ(count, 2);
}

TEST_F(KeyOrder, DescendingComponentComesFirstHighAndEqualValuesKeepTheOrderAdded) {
  add(row(1, "b", 1));
  add(row(2, "a", 3));
  add(row(3, "c", 2));
  add(row(4, "b", 3));
  add(row(5, "a", 3));
  add(row(6, "a", 1));
  std::vector<std::int32_t> ids;
  RecordBuffer r(kTable);
  // The order is code descending, then name ascending. Code 3 gives a(2), a(5), b(4), code 2 gives
  // c(3), and code 1 gives a(6), b(1), which yields 2, 5, 4, 3, 6, 1.
  ASSERT_EQ(table_->set(PorCodigoDesc), 0);
  while (table_->next(r) == 0) ids.push_back(r.getLong(ID));
  EXPECT_THAT(ids, ElementsAre(2, 5, 4, 3, 6, 1));
  ids.clear();
  // Set by key value: next reads from the first record at the value, previous from the last one.
  ASSERT_EQ(table_->set(PorCodigoDesc, row(0, "a", 3)), 0);
  while (table_->next(r) == 0) ids.push_back(r.getLong(ID));
  EXPECT_THAT(ids, ElementsAre(2, 5, 4, 3, 6, 1));
  ids.clear();
  // Previous starts from the last record at ("b", 3), id 4, then goes back through the code 3
  // records 5 and 2.
  ASSERT_EQ(table_->set(PorCodigoDesc, row(0, "b", 3)), 0);
  while (table_->previous(r) == 0) ids.push_back(r.getLong(ID));
  EXPECT_THAT(ids, ElementsAre(4, 5, 2));
}

TEST_F(KeyOrder, SetOnLeadingComponentsReadsFromAllRecordsThatHaveThemWhateverTheLaterOnesHold) {
  add(row(1, "b", 1));
  add(row(2, "a", 3));
  add(row(3, "z", 2));
  add(row(4, "c", 2));
  add(row(5, "a", 2));
  add(row(6, "m", 1));
  std::vector<std::int32_t> ids;
  RecordBuffer r(kTable);
  // Code descends, name ascends: 3 a; 2 a, c, z; 1 b, m. The name given ("zz") must not count.
  ASSERT_EQ(table_->set(PorCodigoDesc, row(0, "zz", 2), 1), 0);
  while (table_->next(r) == 0) ids.push_back(r.getLong(ID));
  EXPECT_THAT(ids, ElementsAre(5, 4, 3, 1, 6));
  ids.clear();
  // Previous starts at the last record with code 2, z (id 3), goes back to a (id 5), then reaches
  // the only code 3 record, id 2.
  ASSERT_EQ(table_->set(PorCodigoDesc, row(0, "", 2), 1), 0);
  while (table_->previous(r) == 0) ids.push_back(r.getLong(ID));
  EXPECT_THAT(ids, ElementsAre(3, 4, 5, 2));
  ids.clear();
  // A value no record has: from the next one on.
  ASSERT_EQ(table_->set(PorCodigoDesc, row(0, "", 0), 1), 0);
  EXPECT_EQ(table_->next(r), ErrorCode::RecordNotAvailable);
  // No record has code 4. The next place in descending order is code 3, so every record is read.
  ASSERT_EQ(table_->set(PorCodigoDesc, row(0, "", 4), 1), 0);
  while (table_->next(r) == 0) ids.push_back(r.getLong(ID));
  EXPECT_THAT(ids, ElementsAre(2, 5, 4, 3, 1, 6));
  // Asking for 3 leading components is refused rather than trimmed to the key's own components.
  EXPECT_EQ(table_->set(PorCodigoDesc, row(0, "", 4), 3), ErrorCode::NotSupported);
}

TEST_F(KeyOrder, KeyOnlyReadsBringTheKeyAloneAndARecordReadSoIsNotRewrittenUntilReadWhole) {
  add(row(1, "b", 7, "x1"));
  add(row(2, "a", 8, "x2"));
  table_->setKeyOnly(true);
  RecordBuffer r(kTable);
  ASSERT_EQ(table_->set(PorNombre), 0);
  // Key-only reads bring only the key (here the name), so ID reads as 0 and CLAVE as blank.
  ASSERT_EQ(table_->next(r), 0);
  EXPECT_EQ(nombre(r), "a");
  EXPECT_EQ(r.getLong(ID), 0);
  EXPECT_EQ(runtime::clip(r.getString(CLAVE)), "");
  // A record read by key only cannot be rewritten, since the unread fields would overwrite the
  // stored ones.
  EXPECT_EQ(table_->put(r), ErrorCode::RecordNotAvailable);
  // Reading by table position (key 0) brings the whole record "a", which has code 8. The put after
  // it is then accepted.
  ASSERT_EQ(table_->getAt(0, table_->position(0), r), 0);
  EXPECT_EQ(r.getLong(CODIGO), 8);
  r.setLong(CODIGO, 9);
  EXPECT_EQ(table_->put(r), 0) << runtime::lastErrorText();
  // The sequence went on from the key-only read.
  ASSERT_EQ(table_->next(r), 0);
  EXPECT_EQ(nombre(r), "b");
  // Still key-only, so ID is 0 again.
  EXPECT_EQ(r.getLong(ID), 0);
  table_->setKeyOnly(false);
  ASSERT_EQ(table_->previous(r), 0);
  // Reading whole again, previous returns "a" with the code 9 that the put stored.
  EXPECT_EQ(r.getLong(CODIGO), 9);
}

// Reading on from a position among many equal values must continue exactly after it, whatever the read-ahead.
class ManyEqualValues : public StorageTest, public ::testing::WithParamInterface<int> {};

TEST_P(ManyEqualValues, ReadingOnContinuesRightAfterThePositionInBothDirections) {
  // Each read-ahead value must give the same reads; the assertions below do not depend on it.
  table_->setReadAhead(GetParam());
  {
    runtime::storage::Transaction transaction(*session_, 1);
    add(row(1, "A"));
    // 300 records share "IGUAL", with ids 2 to 301, between "A" (id 1) and "Z" (id 302).
    for (int id = 2; id <= 301; ++id) add(row(id, "IGUAL"));
    add(row(302, "Z"));
    ASSERT_EQ(transaction.commit(), 0);
  }
  RecordBuffer r(kTable);
  // Set by "igual", ignoring case, the first next reads id 2, so the 150th read is id 151.
  ASSERT_EQ(table_->set(PorNombre, row(0, "igual")), 0);
  for (int i = 0; i < 150; ++i) ASSERT_EQ(table_->next(r), 0);
  EXPECT_EQ(r.getLong(ID), 151);
  const runtime::storage::Position at = table_->position(PorNombre);

  std::vector<std::int32_t> forward;
  while (table_->next(r) == 0) forward.push_back(r.getLong(ID));
  // Reading forward gives ids 152 to 301 (150 records) and then 302, which is 151 in all.
  ASSERT_EQ(forward.size(), 151u);
  EXPECT_EQ(forward.front(), 152);
  EXPECT_EQ(forward[149], 301);
  EXPECT_EQ(forward.back(), 302);

  // A position is inclusive: previous from it reads the record itself, then the ones before.
  ASSERT_EQ(table_->setAt(PorNombre, at), 0);
  std::vector<std::int32_t> backward;
  while (table_->previous(r) == 0) backward.push_back(r.getLong(ID));
  // Reading backward gives ids 151 down to 1 (151 records). The loop below checks that none is
  // skipped or repeated.
  ASSERT_EQ(backward.size(), 151u);
  EXPECT_EQ(backward.front(), 151);
  EXPECT_EQ(backward.back(), 1);
  for (std::size_t i = 0; i + 1 < backward.size(); ++i) ASSERT_EQ(backward[i], backward[i + 1] + 1);
}

INSTANTIATE_TEST_SUITE_P(ReadAhead, ManyEqualValues, ::testing::Values(0, 1, 7, 64));

class Positions : public StorageTest {};

TEST_F(Positions, KeyPositionStillFindsItsPlaceAfterTheRecordWasDeleted) {
  // Ids 1 to 5 are named "A" to "E".
  for (int id = 1; id <= 5; ++id) add(row(id, std::string(1, static_cast<char>('A' + id - 1))));
  RecordBuffer r(kTable);
  ASSERT_EQ(table_->get(PorNombre, row(0, "C"), r), 0);
  const auto byName = table_->position(PorNombre);
  const auto inTable = table_->position(0);
  ASSERT_FALSE(byName.empty());
  // A position is an opaque byte string, never empty here and never longer than kMaxPositionSize.
  ASSERT_LE(byName.size(), runtime::storage::kMaxPositionSize);

  ASSERT_EQ(table_->getAt(PorNombre, byName, r), 0);
  EXPECT_EQ(nombre(r), "C");
  ASSERT_EQ(table_->erase(), 0);
  EXPECT_EQ(table_->getAt(0, inTable, r), ErrorCode::RecordNotAvailable);
  // With "C" erased, the key position still places the sequence where "C" was: next reads from D,
  // and previous reads from B.
  ASSERT_EQ(table_->setAt(PorNombre, byName), 0);
  EXPECT_THAT(readAll(), ElementsAre("D", "E"));
  ASSERT_EQ(table_->setAt(PorNombre, byName), 0);
  EXPECT_THAT(readAll(false), ElementsAre("B", "A"));
}

TEST_F(Positions, TableOrderIsTheOrderRecordsWereAdded) {
  add(row(1, "z"));
  add(row(2, "a"));
  add(row(3, "m"));
  ASSERT_EQ(table_->set(0), 0);
  EXPECT_THAT(readAll(), ElementsAre("z", "a", "m"));
  ASSERT_EQ(table_->set(0), 0);
  EXPECT_THAT(readAll(false), ElementsAre("m", "a", "z"));
  RecordBuffer r(kTable);
  ASSERT_EQ(table_->get(PorNombre, row(0, "a"), r), 0);
  // position(0) is the table-order position of "a", the current record, even though it was found
  // by name.
  const auto position = table_->position(0);
  ASSERT_EQ(table_->setAt(0, position), 0);
  EXPECT_THAT(readAll(), ElementsAre("a", "m"));
}

TEST_F(Positions, APositionOfAnotherKeyOrAnUnknownKeyIsRefused) {
  add(row(1, "a"));
  RecordBuffer r(kTable);
  ASSERT_EQ(table_->get(PorId, row(1, ""), r), 0);
  EXPECT_EQ(table_->setAt(PorNombre, table_->position(PorId)), ErrorCode::NotSupported);
  EXPECT_EQ(table_->set(9), ErrorCode::NotSupported);
  // Key 0 is table order, which has no key value to get by.
  EXPECT_EQ(table_->get(0, r, r), ErrorCode::NotSupported);
  EXPECT_TRUE(table_->position(9).empty());
}

// A get by value makes "d" current but does not move the sequence, so the reads go on after "a".
TEST_F(Positions, ReadsByKeyValueOrPositionLeaveTheSequenceWhereItWas) {
  for (int id = 1; id <= 4; ++id) add(row(id, std::string(1, static_cast<char>('a' + id - 1))));
  RecordBuffer r(kTable);
  ASSERT_EQ(table_->set(PorNombre), 0);
  ASSERT_EQ(table_->next(r), 0);
  ASSERT_EQ(table_->get(PorNombre, row(0, "d"), r), 0);
  EXPECT_THAT(readAll(), ElementsAre("b", "c", "d"));
}

TEST_F(Positions, NextPastTheEndReports33AndLeavesTheBufferAlone) {
  add(row(1, "a"));
  RecordBuffer r(kTable);
  ASSERT_EQ(table_->set(PorNombre), 0);
  ASSERT_EQ(table_->next(r), 0);
  EXPECT_EQ(table_->next(r), ErrorCode::RecordNotAvailable);
  // The failure also sets the thread's last error code and text, while r keeps the record "a" read
  // before it.
  EXPECT_EQ(runtime::lastErrorCode(), ErrorCode::RecordNotAvailable);
  EXPECT_FALSE(runtime::lastErrorText().empty());
  EXPECT_EQ(nombre(r), "a");
}

class ReadAhead : public StorageTest {};

TEST_F(ReadAhead, NeverServesStaleRecordsAfterTheThreadsOwnWrites) {
  // Each id is the character code of the name's letter.
  for (std::string_view name : {"a", "c", "e", "g", "i"}) add(row(static_cast<std::int32_t>(name[0]), name));
  table_->setReadAhead(10);
  RecordBuffer r(kTable);
  ASSERT_EQ(table_->set(PorNombre), 0);
  ASSERT_EQ(table_->next(r), 0);  // reads ahead a c e g i
  // Another table object of the same thread (as a second view of the table would be) changes what lies ahead.
  auto other = session_->table(kTable);
  ASSERT_EQ(other->open(OpenMode::Default), 0);
  ASSERT_EQ(other->add(row(100, "b")), 0);
  ASSERT_EQ(other->get(PorNombre, row(0, "e"), r), 0);
  r.setString(NOMBRE, "z");
  ASSERT_EQ(other->put(r), 0);
  ASSERT_EQ(other->get(PorNombre, row(0, "g"), r), 0);
  ASSERT_EQ(other->erase(), 0);
  EXPECT_THAT(readAll(), ElementsAre("b", "c", "i", "z"));
}

TEST_F(ReadAhead, AnotherStationsChangeIsSeenAfterFlush) {
  for (std::string_view name : {"a", "b", "c"}) add(row(static_cast<std::int32_t>(name[0]), name));
  table_->setReadAhead(10);
  RecordBuffer r(kTable);
  ASSERT_EQ(table_->set(PorNombre), 0);
  ASSERT_EQ(table_->next(r), 0);
  onOtherStation([this] {
    auto session = store_.open();
    auto table = session->table(kTable);
    ASSERT_EQ(table->open(OpenMode::Default), 0);
    ASSERT_EQ(table->add(row(200, "bb")), 0);
  });
  // After the flush, reading on from "a" finds the other station's "bb" in its key place.
  ASSERT_EQ(table_->flush(), 0);
  EXPECT_THAT(readAll(), ElementsAre("b", "bb", "c"));
}

}  // namespace
}  // namespace storage_test
