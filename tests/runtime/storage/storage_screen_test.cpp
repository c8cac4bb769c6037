// Screened sequential reads of the SQLite table driver: a test put to each record on a few of its fields as the
// records are read, so that the records it skips are never read whole nor returned.

#include <string>
#include <tuple>
#include <vector>

#include "runtime/storage/table.h"
#include "tests/support/storage_test_support.h"

namespace storage_test {
namespace {

using runtime::Decimal;
using runtime::storage::RecordScreen;
using runtime::storage::Screening;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class Screen : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    // Duplicates in every key but the id, an amount that no screen asks for.
    const std::vector<std::tuple<const char*, std::int32_t>> rows = {
        {"beta", 2}, {"Alfa", 3}, {"alfa", 1}, {"Gama", 3}, {"delta", 8}, {"BETA", 3},
        {"eta", 4},  {"alfa", 6}, {"Zeta", 2}, {"beta", 5}, {"iota", 3},  {"Alfa", 8}};
    std::int32_t id = 0;
    for (const auto& [name, code] : rows) {
      RecordBuffer r = row(++id, name, code);
      r.setDecimal(IMPORTE, Decimal(id));
      add(r);
    }
  }

  // Ids of every record from where the sequence stands to the end, and whether each was read whole.
  std::vector<std::int32_t> readIds(bool forward) {
    std::vector<std::int32_t> ids;
    RecordBuffer r(kTable);
    while ((forward ? table_->next(r) : table_->previous(r)) == 0) {
      ids.push_back(r.getLong(ID));
      EXPECT_EQ(runtime::clip(r.getString(CLAVE)), "K" + std::to_string(r.getLong(ID)));
      EXPECT_EQ(r.getDecimal(IMPORTE), Decimal(r.getLong(ID)));
    }
    EXPECT_EQ(runtime::lastErrorCode(), ErrorCode::RecordNotAvailable) << runtime::lastErrorText();
    return ids;
  }

  // The same read without a screen, its records kept by the same rule afterwards.
  std::vector<std::int32_t> expectedIds(int key, bool forward, bool (*keep)(const RecordBuffer&)) {
    std::vector<std::int32_t> ids;
    RecordBuffer r(kTable);
    EXPECT_EQ(table_->set(key), 0);
    while ((forward ? table_->next(r) : table_->previous(r)) == 0) {
      if (keep(r)) ids.push_back(r.getLong(ID));
    }
    return ids;
  }

  int screened_ = 0;  // records the screen was asked about
};

bool evenCode(const RecordBuffer& r) { return r.getLong(CODIGO) % 2 == 0; }

class ScreenOrders : public Screen, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(ScreenOrders, BringWholeTheRecordsTheScreenTakesInTheOrderBothWays) {
  const auto [key, readAhead] = GetParam();
  bool sawOnlyItsFields = true;
  for (const bool forward : {true, false}) {
    const std::vector<std::int32_t> expected = expectedIds(key, forward, evenCode);
    ASSERT_GT(expected.size(), 2u);
    table_->setReadAhead(readAhead);
    table_->setScreen(RecordScreen{{&CODIGO}, [&](const RecordBuffer& r) {
                                     sawOnlyItsFields =
                                         sawOnlyItsFields && r.getDecimal(IMPORTE) == Decimal(0) && r.getLong(ID) == 0;
                                     return evenCode(r) ? Screening::Take : Screening::Skip;
                                   }});
    ASSERT_EQ(table_->set(key), 0);
    EXPECT_THAT(readIds(forward), ElementsAreArray(expected)) << (forward ? "forward" : "backward");
    table_->setScreen({});
  }
  EXPECT_TRUE(sawOnlyItsFields);
}

// The table's own order, a key without the screened field, a descending key with it; one record at a time, a
// few, all at once.
INSTANTIATE_TEST_SUITE_P(KeysAndReadAhead, ScreenOrders,
                         ::testing::Combine(::testing::Values(0, PorNombre, PorCodigoDesc),
                                            ::testing::Values(1, 3, 50)));

TEST_F(Screen, ReadingOnFromAPointOrOnLeadingComponentsSkipsWhatTheScreenRefuses) {
  table_->setReadAhead(2);
  table_->setScreen(RecordScreen{{&NOMBRE}, [](const RecordBuffer& r) {
                                   return runtime::upper(runtime::clip(r.getString(NOMBRE))) == "ALFA"
                                              ? Screening::Skip
                                              : Screening::Take;
                                 }});
  // Codes descend: 3 (Alfa 2, BETA 6, Gama 4, iota 11), then 2 (beta 1, Zeta 9), then 1 (alfa 3).
  ASSERT_EQ(table_->set(PorCodigoDesc, row(0, "", 3), 1), 0);
  EXPECT_THAT(readIds(true), ElementsAre(6, 4, 11, 1, 9));
  ASSERT_EQ(table_->set(PorCodigoDesc, row(0, "", 3), 1), 0);
  EXPECT_THAT(readIds(false), ElementsAre(11, 4, 6, 7, 10, 5));
  ASSERT_EQ(table_->set(PorNombre, row(0, "beta")), 0);
  EXPECT_THAT(readIds(true), ElementsAre(1, 6, 10, 5, 7, 4, 11, 9));
}

TEST_F(Screen, ARecordTakenAsTheLastEndsTheBatchAndReadingOnAsksAboutTheNextOnes) {
  std::vector<std::int32_t> asked;
  table_->setReadAhead(50);
  table_->setScreen(RecordScreen{{&ID}, [&](const RecordBuffer& r) {
                                   asked.push_back(r.getLong(ID));
                                   if (r.getLong(ID) == 4) return Screening::TakeLast;
                                   return r.getLong(ID) % 2 == 0 ? Screening::Take : Screening::Skip;
                                 }});
  ASSERT_EQ(table_->set(0), 0);
  RecordBuffer r(kTable);
  ASSERT_EQ(table_->next(r), 0);
  EXPECT_EQ(r.getLong(ID), 2);
  EXPECT_THAT(asked, ElementsAre(1, 2, 3, 4));
  ASSERT_EQ(table_->next(r), 0);
  EXPECT_EQ(r.getLong(ID), 4);
  EXPECT_THAT(readIds(true), ElementsAre(6, 8, 10, 12));
  EXPECT_THAT(asked, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
}

TEST_F(Screen, AtItsEndAScreenedReadDoesNotScreenAgainUntilTheStoreMayHaveChanged) {
  table_->setReadAhead(5);
  table_->setScreen(RecordScreen{{&CODIGO}, [&](const RecordBuffer& r) {
                                   ++screened_;
                                   return r.getLong(CODIGO) == 6 ? Screening::Take : Screening::Skip;
                                 }});
  // The last record taken (8) is followed by records refused.
  ASSERT_EQ(table_->set(0), 0);
  EXPECT_THAT(readIds(true), ElementsAre(8));
  const int asked = screened_;
  RecordBuffer r(kTable);
  EXPECT_EQ(table_->next(r), ErrorCode::RecordNotAvailable);
  EXPECT_EQ(screened_, asked);
  // The thread's own write: the read goes to the store again and finds the new record.
  RecordBuffer own = row(13, "nu", 6);
  own.setDecimal(IMPORTE, Decimal(13));
  add(own);
  EXPECT_THAT(readIds(true), ElementsAre(13));
  // Another station's: found once what was read is dropped.
  onOtherStation([&] {
    auto station = store_.open();
    auto table = station->table(kTable);
    ASSERT_EQ(table->open(OpenMode::Default), 0);
    RecordBuffer added = row(14, "xi", 6);
    added.setDecimal(IMPORTE, Decimal(14));
    ASSERT_EQ(table->add(added), 0) << runtime::lastErrorText();
  });
  ASSERT_EQ(table_->flush(), 0);
  EXPECT_THAT(readIds(true), ElementsAre(14));
}

TEST_F(Screen, ANewScreenOnOtherFieldsIsAskedOnThoseAndNoScreenBringsEveryRecord) {
  table_->setScreen(RecordScreen{
      {&CODIGO}, [](const RecordBuffer& r) { return r.getLong(CODIGO) == 3 ? Screening::Take : Screening::Skip; }});
  ASSERT_EQ(table_->set(PorNombre), 0);
  EXPECT_THAT(readIds(true), ElementsAre(2, 6, 4, 11));
  table_->setScreen(RecordScreen{{&CLAVE}, [](const RecordBuffer& r) {
                                   return runtime::clip(r.getString(CLAVE)).size() == 3 ? Screening::Take
                                                                                        : Screening::Skip;
                                 }});
  ASSERT_EQ(table_->set(PorNombre), 0);
  EXPECT_THAT(readIds(true), ElementsAre(12, 10, 11));
  table_->setScreen({});
  ASSERT_EQ(table_->set(PorNombre), 0);
  EXPECT_EQ(readIds(true).size(), 12u);
}

// Conditions that come with a screen: a store that can leaves out the records failing them where it reads them,
// reading them as the program does (NULL as zero or an empty text, texts without trailing blanks), so the screen is
// only asked about the others; one that cannot asks the screen about every record. Either way the same records.
TEST_F(Screen, ConditionsLeaveOutOnlyRecordsTheScreenWouldRefuse) {
  using runtime::Comparison;
  using runtime::storage::FieldCondition;
  // Written by another program: a NULL code and amount, trailing blanks after a name.
  store_.rawSql(
      "INSERT INTO Prueba (ID, NOMBRE, CODIGO, IMPORTE, EDAD, CLAVE, Notas) VALUES "
      "(13, 'beta   ', NULL, NULL, 0, 'K13', ''), (14, 'nulo', NULL, 0, 0, 'K14', NULL)");
  struct Case {
    const char* what;
    std::vector<FieldCondition> conditions;
    bool (*keep)(const RecordBuffer&);
  };
  const Case cases[] = {
      {"a number at least", {{&CODIGO, Comparison::GreaterEqual, Decimal(3)}},
       [](const RecordBuffer& r) { return r.getLong(CODIGO) >= 3; }},
      {"an amount below a fraction of a cent", {{&IMPORTE, Comparison::Less, Decimal::parse("4.005").value()}},
       [](const RecordBuffer& r) { return r.getDecimal(IMPORTE) < Decimal::parse("4.005").value(); }},
      {"NULL read as zero", {{&CODIGO, Comparison::Greater, Decimal(-2)}, {&CODIGO, Comparison::LessEqual, Decimal(1)}},
       [](const RecordBuffer& r) { return r.getLong(CODIGO) > -2 && r.getLong(CODIGO) <= 1; }},
      {"a text, trailing blanks aside", {{&NOMBRE, Comparison::Equal, std::string("beta")}},
       [](const RecordBuffer& r) { return runtime::clip(r.getString(NOMBRE)) == "beta"; }},
      {"a text other than one and a number other than zero",
       {{&NOMBRE, Comparison::NotEqual, std::string("beta")}, {&CODIGO, Comparison::NotEqual, Decimal(0)}},
       [](const RecordBuffer& r) { return runtime::clip(r.getString(NOMBRE)) != "beta" && r.getLong(CODIGO) != 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::int32_t> expected;
    RecordBuffer r(kTable);
    ASSERT_EQ(table_->set(0), 0);
    while (table_->next(r) == 0) {
      if (c.keep(r)) expected.push_back(r.getLong(ID));
    }
    ASSERT_FALSE(expected.empty());
    int asked = 0;
    RecordScreen screen{{&CODIGO, &NOMBRE, &IMPORTE}, [&](const RecordBuffer& seen) {
                          ++asked;
                          return c.keep(seen) ? Screening::Take : Screening::Skip;
                        }};
    screen.conditions = c.conditions;
    table_->setScreen(std::move(screen));
    table_->setReadAhead(4);
    std::vector<std::int32_t> ids;
    ASSERT_EQ(table_->set(0), 0);
    while (table_->next(r) == 0) ids.push_back(r.getLong(ID));
    EXPECT_EQ(ids, expected);
    if (store_.postgres()) {
      EXPECT_EQ(asked, static_cast<int>(expected.size())) << "left out where they are read";
    }
    table_->setScreen({});
  }
}

}  // namespace
}  // namespace storage_test
