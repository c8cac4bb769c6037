// What reading costs in trips to the PostgreSQL server: a browse page (a view over a table placed at a value or a
// row, then its rows read) is one round trip once its statements are prepared, and the read snapshot a view read
// takes costs none of its own; the reads of one snapshot still see the store as it was at its first read, and
// the connection is usable right after one.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/expressions/expression_bindings.h"
#include "runtime/storage/postgres/pg_connection.h"
#include "runtime/storage/view.h"
#include "tests/support/storage_test_support.h"

namespace storage_test {
namespace {

using runtime::storage::Position;
using runtime::storage::View;
using runtime::storage::ViewValue;
using runtime::storage::postgres::PostgresSession;
using runtime::storage::postgres::threadConnection;
using ::testing::ElementsAre;
using testing_support::PgCluster;

RecordBuffer& threadBuffer(const TableDef& def) {
  thread_local std::map<const TableDef*, std::unique_ptr<RecordBuffer>> buffers;
  auto& slot = buffers[&def];
  if (!slot) slot = std::make_unique<RecordBuffer>(def);
  return *slot;
}

constexpr int kRecords = 200;
constexpr int kPageSize = 20;     // the view's page, as a browse sets it
constexpr int kVisibleRows = 15;  // the rows a browse's list shows

std::string name(int i) {
  std::string digits = std::to_string(i);
  return "Nombre " + std::string(3 - digits.size(), '0') + digits;
}

class PgRoundTrips : public ::testing::Test {
 protected:
  void SetUp() override {
    uri_ = PgCluster::shared().createDatabase();
    session_ = std::make_unique<PostgresSession>(uri_);
    table_ = session_->table(kTable);
    ASSERT_EQ(table_->create(), 0) << runtime::lastErrorText();
    ASSERT_EQ(table_->open(OpenMode::Default), 0) << runtime::lastErrorText();
    ASSERT_EQ(session_->begin(10), 0) << runtime::lastErrorText();
    for (int i = 0; i < kRecords; ++i)
      ASSERT_EQ(table_->add(row(i + 1, name(i), i % 7)), 0) << runtime::lastErrorText();
    ASSERT_EQ(session_->commit(), 0) << runtime::lastErrorText();
    runtime::pushBindingScope();
    runtime::bindFields(kTable, threadBuffer);
  }
  void TearDown() override {
    view_.reset();
    table_.reset();
    session_.reset();
    runtime::popBindingScope();
    PgCluster::shared().dropDatabase(testing_support::databaseOf(uri_));
  }

  std::uint64_t trips() const { return threadConnection(uri_)->roundTrips(); }

  // A browse's view in the order of a name.
  void openView() {
    view_ = std::make_unique<View>(*session_, kTable, threadBuffer);
    ASSERT_EQ(view_->open(), 0) << runtime::lastErrorText();
    ASSERT_EQ(view_->setOrder("UPPER(TST:NOMBRE)"), 0) << runtime::lastErrorText();
    view_->setBuffer(kPageSize, 0, 60);
  }

  // Reads rows on from where the view stands, as a browse fills its list: the names read.
  std::vector<std::string> readRows(int rows, bool forward = true) {
    std::vector<std::string> names;
    for (int i = 0; i < rows && (forward ? view_->next() : view_->previous()) == 0; ++i) {
      names.push_back(nombre(threadBuffer(kTable)));
    }
    return names;
  }

  std::string uri_;
  std::unique_ptr<runtime::storage::Session> session_;
  std::unique_ptr<runtime::storage::Table> table_;
  std::unique_ptr<View> view_;
};

// The names i, i + 1, ... (or i, i - 1, ...) of count rows.
std::vector<std::string> names(int first, int count, bool forward = true) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(name(forward ? first + i : first - i));
  return out;
}

TEST_F(PgRoundTrips, EachPageOfABrowseIsOneRoundTripOnceItsStatementsArePrepared) {
  openView();
  // The first page on a value (a locator), then the page below it and the page above it, each placed as a
  // browse places it: at the row on its edge, which is read again. The trips of each, and its rows.
  const auto pagesAt = [this](int at) {
    std::vector<std::uint64_t> costs;
    std::uint64_t before = trips();
    EXPECT_EQ(view_->locate({ViewValue(name(at))}), 0);
    EXPECT_EQ(readRows(kVisibleRows), names(at, kVisibleRows));
    costs.push_back(trips() - before);

    const Position bottom = view_->position();
    before = trips();
    EXPECT_EQ(view_->resetAt(bottom), 0);
    EXPECT_EQ(readRows(kVisibleRows + 1), names(at + kVisibleRows - 1, kVisibleRows + 1));
    costs.push_back(trips() - before);

    EXPECT_EQ(view_->locate({ViewValue(name(at))}), 0);
    EXPECT_EQ(readRows(1), names(at, 1));
    const Position top = view_->position();
    before = trips();
    EXPECT_EQ(view_->resetAt(top), 0);
    EXPECT_EQ(readRows(kVisibleRows + 1, false), names(at, kVisibleRows + 1, false));
    costs.push_back(trips() - before);
    return costs;
  };
  pagesAt(40);  // prepares the statements
  EXPECT_THAT(pagesAt(120), ElementsAre(1U, 1U, 1U));
}

TEST_F(PgRoundTrips, RowsReadAheadAndEmptySnapshotsSendNothing) {
  openView();
  ASSERT_EQ(view_->reset(), 0);
  ASSERT_EQ(readRows(kPageSize + 1), names(0, kPageSize + 1));  // reading on past a page prepares its statement
  const std::uint64_t before = trips();
  EXPECT_EQ(readRows(kPageSize - 1), names(kPageSize + 1, kPageSize - 1));
  session_->beginRead();
  session_->endRead();
  EXPECT_EQ(trips(), before);
  // The page's end: the next row is another trip.
  EXPECT_EQ(readRows(1), names(2 * kPageSize, 1));
  EXPECT_EQ(trips(), before + 1);
}

TEST_F(PgRoundTrips, ThePageOfAViewWithARelatedTableBringsEveryRelatedRecordInOneMoreRoundTrip) {
  // Codes 0..6 go round the rows; the related table holds codes 0..4 only.
  auto others = session_->table(kOther);
  ASSERT_EQ(others->create(), 0) << runtime::lastErrorText();
  ASSERT_EQ(others->open(OpenMode::Default), 0) << runtime::lastErrorText();
  for (int code = 0; code < 5; ++code) {
    RecordBuffer other(kOther);
    other.setLong(OTR_ID, code);
    ASSERT_EQ(others->add(other), 0) << runtime::lastErrorText();
  }
  runtime::bindFields(kOther, threadBuffer);
  openView();
  ASSERT_EQ(view_->close(), 0);
  ASSERT_EQ(view_->join({&kOther, 1, {{&CODIGO, &OTR_ID}}}), 0) << runtime::lastErrorText();
  ASSERT_EQ(view_->open(), 0) << runtime::lastErrorText();
  ASSERT_EQ(view_->setOrder("UPPER(TST:NOMBRE)"), 0) << runtime::lastErrorText();
  std::vector<bool> present(7, true);
  present[5] = present[6] = false;
  const auto readPage = [&](int first) {
    std::vector<int> related;
    for (int i = 0; i < kPageSize; ++i) {
      EXPECT_EQ(view_->next(), 0) << runtime::lastErrorText();
      EXPECT_EQ(nombre(threadBuffer(kTable)), name(first + i));
      // A code the related table lacks comes with a cleared record.
      const int code = threadBuffer(kTable).getLong(CODIGO);
      EXPECT_EQ(threadBuffer(kOther).getLong(OTR_ID), present[static_cast<std::size_t>(code)] ? code : 0)
          << name(first + i);
      related.push_back(threadBuffer(kOther).getLong(OTR_ID));
    }
    return related;
  };
  ASSERT_EQ(view_->reset(), 0);
  readPage(0);  // the first page and the next prepare their statements
  readPage(kPageSize);
  const std::uint64_t before = trips();
  readPage(2 * kPageSize);
  EXPECT_EQ(trips() - before, 2U) << "the page, then its related records";
  // A related record the thread changes shows in the rows read after the change.
  RecordBuffer other(kOther);
  other.setLong(OTR_ID, 3);
  ASSERT_EQ(others->get(1, other, other), 0) << runtime::lastErrorText();
  ASSERT_EQ(others->erase(), 0) << runtime::lastErrorText();
  present[3] = false;
  EXPECT_THAT(readPage(3 * kPageSize), ::testing::Not(::testing::Contains(3)));
}

TEST_F(PgRoundTrips, TheReadsOfASnapshotSeeTheStoreAsItWasAtTheFirstOfThem) {
  auto other = session_->table(kTable);
  ASSERT_EQ(other->open(OpenMode::ReadOnly | OpenMode::DenyNone), 0);
  RecordBuffer first(kTable);
  RecordBuffer second(kTable);
  const auto renameSecond = [this](const std::string& to) {
    onOtherStation([&] {
      PostgresSession station(uri_);
      auto table = station.table(kTable);
      ASSERT_EQ(table->open(OpenMode::Default), 0) << runtime::lastErrorText();
      RecordBuffer record(kTable);
      ASSERT_EQ(table->get(PorId, row(2, ""), record), 0) << runtime::lastErrorText();
      record.setString(NOMBRE, to);
      ASSERT_EQ(table->put(record), 0) << runtime::lastErrorText();
    });
  };
  session_->beginRead();
  ASSERT_EQ(table_->get(PorId, row(1, ""), first), 0) << runtime::lastErrorText();
  renameSecond("Cambiado");
  ASSERT_EQ(other->get(PorId, row(2, ""), second), 0) << runtime::lastErrorText();
  EXPECT_EQ(nombre(second), name(1)) << "a change made after the snapshot's first read is not in it";
  session_->endRead();
  ASSERT_EQ(other->get(PorId, row(2, ""), second), 0) << runtime::lastErrorText();
  EXPECT_EQ(nombre(second), "Cambiado");
}

TEST_F(PgRoundTrips, AfterASnapshotTheConnectionReadsWritesAndCommitsAtOnce) {
  auto others = session_->table(kOther);
  ASSERT_EQ(others->create(), 0) << runtime::lastErrorText();
  ASSERT_EQ(others->open(OpenMode::Default), 0) << runtime::lastErrorText();
  RecordBuffer record(kTable);
  RecordBuffer other(kOther);
  // A snapshot ended with a write right after it, and one whose second read failed (its table gone).
  session_->beginRead();
  ASSERT_EQ(table_->get(PorId, row(1, ""), record), 0) << runtime::lastErrorText();
  session_->endRead();
  ASSERT_EQ(session_->begin(10), 0) << runtime::lastErrorText();
  ASSERT_EQ(table_->add(row(1000, "Agregado")), 0) << runtime::lastErrorText();
  ASSERT_EQ(session_->commit(), 0) << runtime::lastErrorText();

  session_->beginRead();
  ASSERT_EQ(table_->get(PorId, row(1, ""), record), 0) << runtime::lastErrorText();
  testing_support::runSql(uri_, "DROP TABLE \"Otra\"");  // by another program
  EXPECT_NE(others->get(1, other, other), 0);
  session_->endRead();
  ASSERT_EQ(table_->get(PorId, row(1000, ""), record), 0) << runtime::lastErrorText();
  EXPECT_EQ(nombre(record), "Agregado");
  ASSERT_EQ(table_->add(row(1001, "Otro mas")), 0) << runtime::lastErrorText();
  EXPECT_EQ(testing_support::runSql(uri_, "SELECT \"NOMBRE\" FROM \"Prueba\" WHERE \"ID\" >= 1000 ORDER BY 1"),
            "Agregado\nOtro mas\n");
}

}  // namespace
}  // namespace storage_test
