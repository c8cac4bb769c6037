// Views of the SQLite store: key orders and sorted orders read both ways, ranges, filters, joins with and
// without a related record, positions and locates, page sizes, changes made between reads, and refusals.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/expressions/expression_bindings.h"
#include "runtime/storage/view.h"
#include "tests/support/storage_test_support.h"

namespace storage_test {
namespace {

using runtime::Decimal;
using runtime::storage::View;
using runtime::storage::ViewValue;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The related table: a group per code.
inline constexpr FieldDef kGroupFields[] = {{"GRP:CODIGO", FieldType::Long, 0, 4},
                                            {"GRP:NOMBRE", FieldType::String, 4, 10}};
inline constexpr const FieldDef& GRP_CODIGO = kGroupFields[0];
inline constexpr const FieldDef& GRP_NOMBRE = kGroupFields[1];
inline constexpr KeyDef kGroupKeys[] = {makeKey("GRP:Por_codigo", {{&GRP_CODIGO, false}}, true, true)};
// The record size 14 covers the two fields: the code at offset 0 for 4 bytes and the name at 4 for
// 10.
inline constexpr TableDef kGroup{"GRUPO", "GRP", "Grupo", "Grupo", 14, "", kGroupFields, kGroupKeys};

// One buffer per table definition and thread, keyed by the definition's address and made on its
// first use. The view fills these buffers with each row and the bound field names read them; the
// map owns the buffers, so a returned reference stays valid.
RecordBuffer& threadBuffer(const TableDef& def) {
  thread_local std::map<const TableDef*, std::unique_ptr<RecordBuffer>> buffers;
  auto& slot = buffers[&def];
  if (!slot) slot = std::make_unique<RecordBuffer>(def);
  return *slot;
}

// Turns a braced list into a vector, so setRange can be given values({Decimal(3)}).
std::vector<ViewValue> values(std::initializer_list<ViewValue> list) { return list; }

class ViewTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    // A binding scope is pushed before binding the fields, so popping it in TearDown removes
    // exactly these bindings.
    runtime::pushBindingScope();
    runtime::bindFields(kTable, threadBuffer);
    runtime::bindFields(kGroup, threadBuffer);
    auto groups = session_->table(kGroup);
    ASSERT_EQ(groups->create(), 0);
    ASSERT_EQ(groups->open(OpenMode::Default), 0);
    for (const auto& [codigo, name] : {std::pair{1, "Uno"}, std::pair{2, "Dos"}, std::pair{3, "Tres"}}) {
      RecordBuffer g(kGroup);
      g.setLong(GRP_CODIGO, codigo);
      g.setString(GRP_NOMBRE, name);
      ASSERT_EQ(groups->add(g), 0);
    }
    // id, nombre, codigo: duplicates in every key but the id, and a code (9) without a group.
    add(row(1, "beta", 2));
    add(row(2, "Alfa", 3));
    add(row(3, "alfa", 1));
    add(row(4, "Gama", 3));
    add(row(5, "delta", 9));
    add(row(6, "BETA", 3));
    // The view joins each record to its group by matching CODIGO to GRP_CODIGO through key 1 of
    // kGroup. Record 5, with code 9, finds no group.
    view_ = std::make_unique<View>(*session_, kTable, threadBuffer);
    ASSERT_EQ(view_->join({&kGroup, 1, {{&CODIGO, &GRP_CODIGO}}}), 0) << runtime::lastErrorText();
    ASSERT_EQ(view_->open(), 0) << runtime::lastErrorText();
  }
  void TearDown() override {
    // The view goes before the binding scope it was set up under.
    view_.reset();
    runtime::popBindingScope();
  }

  // The id of the row the view last placed in the table's thread buffer.
  std::int32_t currentId() { return threadBuffer(kTable).getLong(ID); }

  // Ids read from where the view stands until the end, which must be 33.
  std::vector<std::int32_t> readIds(bool forward = true) {
    std::vector<std::int32_t> ids;
    while ((forward ? view_->next() : view_->previous()) == 0) ids.push_back(currentId());
    EXPECT_EQ(runtime::lastErrorCode(), ErrorCode::RecordNotAvailable) << runtime::lastErrorText();
    return ids;
  }
  // reset puts the view before its first row going forward, or after its last going backward.
  std::vector<std::int32_t> readFromStart(bool forward = true) {
    EXPECT_EQ(view_->reset(), 0);
    return readIds(forward);
  }
  void order(std::string_view text) { ASSERT_EQ(view_->setOrder(text), 0) << runtime::lastErrorText(); }
  void filter(std::string_view text) { ASSERT_EQ(view_->setFilter(text), 0) << runtime::lastErrorText(); }

  std::unique_ptr<View> view_;
};

struct OrderCase {
  const char* order;
  std::optional<int> key;  // the key that serves it; nullopt when the view sorts
  std::vector<std::int32_t> ids;
};

class ViewOrders : public ViewTest, public ::testing::WithParamInterface<std::tuple<OrderCase, int>> {};

// The first setBuffer argument is the page size, 1, 2 or 20 rows, so the six rows are read one at
// a time, across pages, or all at once. Going backward must give exactly the reverse, duplicates
// included.
TEST_P(ViewOrders, ReadForwardsAndBackwardsInTheOrderWithDuplicatesInAddedOrder) {
  const auto& [c, pageSize] = GetParam();
  view_->setBuffer(pageSize, 0, 60);
  order(c.order);
  EXPECT_EQ(view_->orderKey(), c.key);
  EXPECT_THAT(readFromStart(), ElementsAreArray(c.ids));
  EXPECT_THAT(readFromStart(false), ElementsAreArray(c.ids.rbegin(), c.ids.rend()));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ViewOrders,
    ::testing::Combine(::testing::Values(OrderCase{"", 0, {1, 2, 3, 4, 5, 6}},
                                         OrderCase{"UPPER(TST:NOMBRE)", PorNombre, {2, 3, 1, 6, 5, 4}},
                                         OrderCase{"-TST:CODIGO", PorCodigoDesc, {5, 2, 6, 4, 1, 3}},
                                         OrderCase{
                                             "-tst:codigo, upper( TST:Nombre )", PorCodigoDesc, {5, 2, 6, 4, 1, 3}},
                                         // Not a key's: ascending where the key descends, case-sensitive text, another
                                         // table's field, an expression, a direction the key lacks.
                                         OrderCase{"TST:CODIGO", std::nullopt, {3, 1, 2, 4, 6, 5}},
                                         OrderCase{"TST:NOMBRE", std::nullopt, {2, 6, 4, 3, 1, 5}},
                                         OrderCase{"UPPER(GRP:NOMBRE),TST:ID", std::nullopt, {5, 1, 2, 4, 6, 3}},
                                         OrderCase{"TST:CODIGO * 10 - TST:ID", std::nullopt, {3, 1, 6, 4, 2, 5}},
                                         OrderCase{"-TST:ID", std::nullopt, {6, 5, 4, 3, 2, 1}}),
                       ::testing::Values(1, 2, 20)));

TEST_F(ViewTest, RangesKeepToTheLeadingOrderValuesInTheOrdersDirections) {
  order("-TST:CODIGO,UPPER(TST:NOMBRE)");
  // Low and high bound the leading component of the order; 3 to 3 keeps the code-3 rows in name
  // order.
  view_->setRange(values({Decimal(3)}), values({Decimal(3)}));
  EXPECT_THAT(readFromStart(), ElementsAre(2, 6, 4));
  EXPECT_THAT(readFromStart(false), ElementsAre(4, 6, 2));
  // The order descends on the code: its low end is the higher code.
  view_->setRange(values({Decimal(3)}), values({Decimal(2)}));
  EXPECT_THAT(readFromStart(), ElementsAre(2, 6, 4, 1));
  EXPECT_THAT(readFromStart(false), ElementsAre(1, 4, 6, 2));
  // Within code 3, only BETA falls between "B" and "C": ALFA lies below and GAMA above.
  view_->setRange(values({Decimal(3), std::string("B")}), values({Decimal(3), std::string("C")}));
  EXPECT_THAT(readFromStart(), ElementsAre(6));
  // With no high end, everything from code 9 down is in range, which here is every row.
  view_->setRange(values({Decimal(9)}), {});
  EXPECT_THAT(readFromStart(), ElementsAre(5, 2, 6, 4, 1, 3));
  // No record has code 4, so the range is empty both ways.
  view_->setRange(values({Decimal(4)}), values({Decimal(4)}));
  EXPECT_THAT(readFromStart(), ElementsAre());
  EXPECT_THAT(readFromStart(false), ElementsAre());
  // The same range where the view sorts.
  order("TST:CODIGO");
  // The same bounds also limit an order the view sorts itself, which has no key behind it.
  view_->setRange(values({Decimal(2)}), values({Decimal(3)}));
  EXPECT_THAT(readFromStart(), ElementsAre(1, 2, 4, 6));
  EXPECT_THAT(readFromStart(false), ElementsAre(6, 4, 2, 1));
}

TEST_F(ViewTest, FiltersWithRangesAndOnRelatedFields) {
  order("-TST:CODIGO,UPPER(TST:NOMBRE)");
  view_->setRange(values({Decimal(3)}), values({Decimal(3)}));
  // The filter applies inside the range: of the code-3 rows 2, 6 and 4, only 6 and 4 have an id
  // above 2.
  filter("TST:ID > 2");
  EXPECT_THAT(readFromStart(), ElementsAre(6, 4));
  EXPECT_THAT(readFromStart(false), ElementsAre(4, 6));
  view_->clearRange();
  order("");
  // Field names are accepted in lower case, and the filter can test a field of the joined table.
  filter("grp:nombre = 'Tres'");
  EXPECT_THAT(readFromStart(), ElementsAre(2, 4, 6));
  // Record 5 has no group, so its cleared group name is blank.
  filter("CLIP(GRP:NOMBRE) = ''");
  EXPECT_THAT(readFromStart(), ElementsAre(5));
  filter("TST:ID > 100");
  EXPECT_THAT(readFromStart(), ElementsAre());
  filter("");
  EXPECT_THAT(readFromStart(), ElementsAre(1, 2, 3, 4, 5, 6));
}

TEST_F(ViewTest, EachRowBringsItsRelatedRecordOrAClearedOne) {
  std::vector<std::pair<std::int32_t, std::string>> rows;
  ASSERT_EQ(view_->reset(), 0);
  while (view_->next() == 0) {
    rows.emplace_back(currentId(), std::string(runtime::clip(threadBuffer(kGroup).getString(GRP_NOMBRE))));
    if (currentId() == 5) {
      // With no related record, the group buffer is cleared, so its code reads 0.
      EXPECT_EQ(threadBuffer(kGroup).getLong(GRP_CODIGO), 0);
    }
  }
  EXPECT_THAT(rows, ElementsAre(std::pair{1, "Dos"}, std::pair{2, "Tres"}, std::pair{3, "Uno"}, std::pair{4, "Tres"},
                                std::pair{5, ""}, std::pair{6, "Tres"}));
}

TEST_F(ViewTest, AReadThatFindsNothingLeavesTheBuffersWithTheLastRow) {
  order("UPPER(TST:NOMBRE)");
  ASSERT_EQ(view_->reset(), 0);
  // Six reads in name order end on Gama, id 4.
  for (int i = 0; i < 6; ++i) ASSERT_EQ(view_->next(), 0);
  ASSERT_EQ(currentId(), 4);
  EXPECT_EQ(view_->next(), ErrorCode::RecordNotAvailable);
  // A next that finds nothing changes neither buffer, however many times it is repeated.
  EXPECT_EQ(view_->next(), ErrorCode::RecordNotAvailable);
  EXPECT_EQ(currentId(), 4);
  EXPECT_EQ(runtime::clip(threadBuffer(kGroup).getString(GRP_NOMBRE)), "Tres");
  // Back from the end: the row before the last one read.
  ASSERT_EQ(view_->previous(), 0);
  EXPECT_EQ(currentId(), 5);
}

struct ScreenedCase {
  const char* order;
  std::vector<ViewValue> low;
  std::vector<ViewValue> high;
  const char* filter;  // on fields of the primary table, some outside the order's key
  std::vector<std::int32_t> ids;
};

class ViewScreened : public ViewTest, public ::testing::WithParamInterface<std::tuple<ScreenedCase, int>> {};

// Checks every row whole, through its CLAVE, and with the right group: code 9 has none, so the
// group's code reads 0.
TEST_P(ViewScreened, AFilterOnThePrimaryTablesFieldsKeepsToItsRowsInTheRangeBothWaysWithWholeRows) {
  const auto& [c, pageSize] = GetParam();
  // Each case runs with pages of 1, 2 and 20 rows.
  view_->setBuffer(pageSize, 0, 60);
  order(c.order);
  ASSERT_TRUE(view_->orderKey().has_value());
  view_->setRange(c.low, c.high);
  filter(c.filter);
  for (const bool forward : {true, false}) {
    std::vector<std::int32_t> ids;
    ASSERT_EQ(view_->reset(), 0);
    while ((forward ? view_->next() : view_->previous()) == 0) {
      ids.push_back(currentId());
      EXPECT_EQ(runtime::clip(threadBuffer(kTable).getString(CLAVE)), "K" + std::to_string(currentId()));
      const std::int32_t code = threadBuffer(kTable).getLong(CODIGO);
      EXPECT_EQ(threadBuffer(kGroup).getLong(GRP_CODIGO), code == 9 ? 0 : code);
    }
    EXPECT_EQ(runtime::lastErrorCode(), ErrorCode::RecordNotAvailable) << runtime::lastErrorText();
    EXPECT_THAT(ids, forward ? ElementsAreArray(c.ids) : ElementsAreArray(c.ids.rbegin(), c.ids.rend()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Filters, ViewScreened,
    ::testing::Combine(
        ::testing::Values(
            ScreenedCase{"UPPER(TST:NOMBRE)", {}, {}, "TST:CLAVE <> 'K6' AND TST:CODIGO <> 1", {2, 1, 5, 4}},
            ScreenedCase{"-TST:CODIGO,UPPER(TST:NOMBRE)",
                         values({Decimal(3)}),
                         values({Decimal(2)}),
                         "TST:CLAVE <> 'K6'",
                         {2, 4, 1}},
            ScreenedCase{"-TST:CODIGO", values({Decimal(9)}), values({Decimal(3)}), "TST:ID <> 4", {5, 2, 6}},
            ScreenedCase{
                "-TST:CODIGO,UPPER(TST:NOMBRE)", values({Decimal(3)}), values({Decimal(3)}), "TST:CLAVE = 'K1'", {}},
            ScreenedCase{"", {}, {}, "TST:CLAVE >= 'K3' AND TST:CODIGO = 3", {4, 6}},
            // Filters on the key's fields alone, and on other fields in the table's own order.
            ScreenedCase{
                "-TST:CODIGO,UPPER(TST:NOMBRE)", {}, {}, "TST:CODIGO < 9 AND UPPER(TST:NOMBRE) <> 'ALFA'", {6, 4, 1}},
            ScreenedCase{"", {}, {}, "TST:CODIGO = 3 AND UPPER(TST:NOMBRE) <> 'GAMA'", {2, 6}},
            // Ranges on texts (trailing blanks and capitals as the key compares them), on components going
            // different ways, and on a value a whole-number field cannot hold.
            ScreenedCase{"UPPER(TST:NOMBRE)", values({std::string("BETA")}), values({std::string("DELTA  ")}),
                         "TST:ID <> 6", {1, 5}},
            ScreenedCase{"-TST:CODIGO,UPPER(TST:NOMBRE)", values({Decimal(3), std::string("B")}),
                         values({Decimal(3), std::string("Z")}), "TST:CLAVE <> 'K0'", {6, 4}},
            ScreenedCase{"-TST:CODIGO", values({Decimal::cents(350)}), values({Decimal(1)}), "TST:ID <> 4",
                         {2, 6, 1, 3}}),
        ::testing::Values(1, 2, 20)));

// Between two rows read one at a time, another station changes which rows the filter lets through and the
// related record of the next one.
TEST_F(ViewTest, RowsReadOneAtATimeShowOtherStationsChangesToTheRowsAndTheirRelatedRecords) {
  // Pages of one row, so each next goes back to the store and sees what the other station wrote in
  // the meantime.
  view_->setBuffer(1, 0, 60);
  order("UPPER(TST:NOMBRE)");
  filter("TST:CODIGO = 3");
  ASSERT_EQ(view_->reset(), 0);
  ASSERT_EQ(view_->next(), 0);
  ASSERT_EQ(currentId(), 2);
  EXPECT_EQ(runtime::clip(threadBuffer(kGroup).getString(GRP_NOMBRE)), "Tres");
  onOtherStation([&] {
    auto station = store_.open();
    auto table = station->table(kTable);
    auto groups = station->table(kGroup);
    ASSERT_EQ(table->open(OpenMode::Default), 0);
    ASSERT_EQ(groups->open(OpenMode::Default), 0);
    RecordBuffer r(kTable);
    // Record 5 now passes the filter (code 3), record 6 no longer does (code 1), and group 3 is
    // renamed.
    for (const auto& [id, code] : {std::pair{5, 3}, std::pair{6, 1}}) {
      ASSERT_EQ(table->get(PorId, row(id, ""), r), 0);
      r.setLong(CODIGO, code);
      ASSERT_EQ(table->put(r), 0) << runtime::lastErrorText();
    }
    RecordBuffer g(kGroup);
    g.setLong(GRP_CODIGO, 3);
    ASSERT_EQ(groups->get(1, g, g), 0);
    g.setString(GRP_NOMBRE, "Treses");
    ASSERT_EQ(groups->put(g), 0) << runtime::lastErrorText();
  });
  std::vector<std::pair<std::int32_t, std::string>> rows;
  while (view_->next() == 0) {
    rows.emplace_back(currentId(), std::string(runtime::clip(threadBuffer(kGroup).getString(GRP_NOMBRE))));
  }
  // After Alfa 2, the rows left in name order are 3, 1, 6, 5 and 4; of these only 5 and 4 now have
  // code 3, and both show the new group name.
  EXPECT_THAT(rows, ElementsAre(std::pair{5, "Treses"}, std::pair{4, "Treses"}));
}

// With the default page size, the next row may already have been read; its group must still come
// as the thread changed it.
TEST_F(ViewTest, RowsReadAheadShowTheRelatedRecordTheThreadChangedBetweenReads) {
  filter("TST:CODIGO = 3");
  ASSERT_EQ(view_->reset(), 0);
  ASSERT_EQ(view_->next(), 0);
  ASSERT_EQ(currentId(), 2);
  EXPECT_EQ(runtime::clip(threadBuffer(kGroup).getString(GRP_NOMBRE)), "Tres");
  auto groups = session_->table(kGroup);
  ASSERT_EQ(groups->open(OpenMode::Default), 0);
  RecordBuffer g(kGroup);
  g.setLong(GRP_CODIGO, 3);
  ASSERT_EQ(groups->get(1, g, g), 0);
  g.setString(GRP_NOMBRE, "Nuevo");
  ASSERT_EQ(groups->put(g), 0) << runtime::lastErrorText();
  ASSERT_EQ(view_->next(), 0);
  EXPECT_EQ(currentId(), 4);
  EXPECT_EQ(runtime::clip(threadBuffer(kGroup).getString(GRP_NOMBRE)), "Nuevo");
}

struct LocateCase {
  const char* order;
  std::vector<ViewValue> at;
  std::vector<std::int32_t> forward;
  std::vector<std::int32_t> backward;
};

class ViewLocate : public ViewTest, public ::testing::WithParamInterface<LocateCase> {};

TEST_P(ViewLocate, NextReadsFromTheFirstRowAtOrAfterTheValuesPreviousFromTheLastAtOrBefore) {
  const LocateCase& c = GetParam();
  order(c.order);
  // locate places the view so that next reads the first row at or after the values and previous
  // reads the last row at or before them.
  ASSERT_EQ(view_->locate(c.at), 0);
  EXPECT_THAT(readIds(), ElementsAreArray(c.forward));
  ASSERT_EQ(view_->locate(c.at), 0);
  EXPECT_THAT(readIds(false), ElementsAreArray(c.backward));
}

INSTANTIATE_TEST_SUITE_P(
    Values, ViewLocate,
    ::testing::Values(LocateCase{"UPPER(TST:NOMBRE)", {std::string("B")}, {1, 6, 5, 4}, {3, 2}},
                      LocateCase{"UPPER(TST:NOMBRE)", {std::string("BETA")}, {1, 6, 5, 4}, {6, 1, 3, 2}},
                      LocateCase{"-TST:CODIGO", {Decimal(3)}, {2, 6, 4, 1, 3}, {4, 6, 2, 5}},
                      LocateCase{"TST:CODIGO", {Decimal(2)}, {1, 2, 4, 6, 5}, {1, 3}},
                      LocateCase{"UPPER(TST:NOMBRE) & ''", {std::string("Z")}, {}, {4, 5, 6, 1, 3, 2}}));

class ViewPositions : public ViewTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ViewPositions, AtARowNextAndPreviousReadThatRowFirst) {
  order(GetParam());
  ASSERT_EQ(view_->reset(), 0);
  // The third row in name order is beta, id 1.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(view_->next(), 0);
  ASSERT_EQ(currentId(), 1);
  const runtime::storage::Position at = view_->position();
  ASSERT_FALSE(at.empty());
  ASSERT_EQ(view_->next(), 0);
  // resetAt places the view on the saved row, so next and previous both read that row first.
  ASSERT_EQ(view_->resetAt(at), 0);
  EXPECT_THAT(readIds(), ElementsAre(1, 6, 5, 4));
  ASSERT_EQ(view_->resetAt(at), 0);
  EXPECT_THAT(readIds(false), ElementsAre(1, 3, 2));
}

// A key order and the same order sorted by the view.
INSTANTIATE_TEST_SUITE_P(Orders, ViewPositions, ::testing::Values("UPPER(TST:NOMBRE)", "UPPER(TST:NOMBRE) & ''"));

class ViewChanges : public ViewTest, public ::testing::WithParamInterface<std::tuple<const char*, const char*>> {};

TEST_P(ViewChanges, ReadingGoesOnFromTheLastRowAsTheStoreNowHoldsIt) {
  order(std::get<0>(GetParam()));
  filter(std::get<1>(GetParam()));
  ASSERT_EQ(view_->reset(), 0);
  ASSERT_EQ(view_->next(), 0);
  ASSERT_EQ(view_->next(), 0);
  // After Alfa 2, the second row read is alfa 3.
  ASSERT_EQ(currentId(), 3);
  RecordBuffer r(kTable);
  // The current row and the one after it go, a row comes in after it, and a later one moves before it.
  for (int id : {3, 1}) {
    ASSERT_EQ(table_->get(PorId, row(id, ""), r), 0);
    ASSERT_EQ(table_->erase(), 0);
  }
  add(row(7, "Beto", 2));
  ASSERT_EQ(table_->get(PorId, row(6, ""), r), 0);
  r.setString(NOMBRE, "aaa");
  ASSERT_EQ(table_->put(r), 0);
  // Reading resumes after the erased row's place in the order: Beto 7, delta 5, Gama 4. Backward,
  // after the end, starts at the row before the last one read (4): 5, 7, 2 and then 6, now first.
  EXPECT_THAT(readIds(), ElementsAre(7, 5, 4));
  EXPECT_THAT(readIds(false), ElementsAre(5, 7, 2, 6));
}

// A key order, the same order sorted by the view, and a key order with a filter decided on the key alone.
INSTANTIATE_TEST_SUITE_P(Orders, ViewChanges,
                         ::testing::Values(std::tuple{"UPPER(TST:NOMBRE)", ""},
                                           std::tuple{"UPPER(TST:NOMBRE) & ''", ""},
                                           std::tuple{"UPPER(TST:NOMBRE)", "TST:NOMBRE <> 'zzz'"}));

TEST_F(ViewTest, RefusedOrderOrFilterIs43WithItsColumnAndTheFormerOneStays) {
  order("UPPER(TST:NOMBRE)");
  EXPECT_EQ(view_->setOrder("UPPER(TST:NOMBRE), TST:NADA"), ErrorCode::ViewRefused);
  // TST:NADA begins at character 20: "UPPER(TST:NOMBRE)" takes 17 characters and ", " two more.
  EXPECT_THAT(runtime::lastErrorText(), HasSubstr("(columna 20)"));
  EXPECT_EQ(view_->order(), "UPPER(TST:NOMBRE)");
  EXPECT_EQ(view_->orderKey(), PorNombre);
  filter("TST:ID < 3");
  EXPECT_EQ(view_->setFilter("TST:ID = = 1"), ErrorCode::ViewRefused);
  EXPECT_THAT(runtime::lastErrorText(), HasSubstr("columna"));
  // The refused filter left "TST:ID < 3" in force: in name order, Alfa 2 and beta 1.
  EXPECT_THAT(readFromStart(), ElementsAre(2, 1));
  // A filter that cannot be evaluated stops the read with 43; the buffers keep the last row.
  filter("100 / (TST:ID - 1) > 0");
  ASSERT_EQ(view_->reset(), 0);
  ASSERT_EQ(view_->next(), 0);
  ASSERT_EQ(view_->next(), 0);
  ASSERT_EQ(currentId(), 3);
  EXPECT_EQ(view_->next(), ErrorCode::ViewRefused);
  EXPECT_THAT(runtime::lastErrorText(), HasSubstr("columna"));
  EXPECT_EQ(currentId(), 3);
}

// A table whose name key is optional: records with a blank name are not in that key.
inline constexpr FieldDef kOptFields[] = {{"OPC:ID", FieldType::Long, 0, 4}, {"OPC:NOMBRE", FieldType::String, 4, 10}};
constexpr KeyDef optionalKey() {
  KeyDef key = makeKey("OPC:Por_nombre", {{&kOptFields[1], false}}, false);
  // Records whose name is blank are left out of this key.
  key.optional = true;
  return key;
}
inline constexpr KeyDef kOptKeys[] = {makeKey("OPC:Por_id", {{&kOptFields[0], false}}, true, true), optionalKey()};
// As with kGroup, size 14 is the 4-byte id at offset 0 plus the 10-byte name at 4.
inline constexpr TableDef kOpt{"OPCIONAL", "OPC", "Opcional", "Opcional", 14, "", kOptFields, kOptKeys};

struct OptionalRangeCase {
  std::vector<ViewValue> low;
  std::vector<ViewValue> high;
  std::optional<int> key;  // the optional key reads only where the range keeps its empty row out
  std::vector<std::int32_t> ids;
};

class ViewOptionalKey : public ViewTest, public ::testing::WithParamInterface<OptionalRangeCase> {};

TEST_P(ViewOptionalKey, AnOptionalKeyServesAnOrderOnlyUnderARangeThatKeepsItsEmptyRowsOut) {
  const OptionalRangeCase& c = GetParam();
  runtime::bindFields(kOpt, threadBuffer);
  auto table = session_->table(kOpt);
  ASSERT_EQ(table->create(), 0);
  ASSERT_EQ(table->open(OpenMode::Default), 0);
  // Record 2 has a blank name, so the optional key does not hold it.
  for (const auto& [id, name] : {std::pair{1, "b"}, std::pair{2, ""}, std::pair{3, "a"}, std::pair{4, "B"}}) {
    RecordBuffer r(kOpt);
    r.setLong(kOptFields[0], id);
    r.setString(kOptFields[1], name);
    ASSERT_EQ(table->add(r), 0);
  }
  View view(*session_, kOpt, threadBuffer);
  ASSERT_EQ(view.open(), 0);
  ASSERT_EQ(view.setOrder("UPPER(OPC:NOMBRE)"), 0);
  view.setRange(c.low, c.high);
  // Whether the key serves the order depends on the range set just before. With no low end, or
  // with a range that reaches the blank, the blank row belongs in the view, so the view sorts the
  // rows itself.
  EXPECT_EQ(view.orderKey(), c.key);
  for (const bool forward : {true, false}) {
    std::vector<std::int32_t> ids;
    ASSERT_EQ(view.reset(), 0);
    while ((forward ? view.next() : view.previous()) == 0) ids.push_back(threadBuffer(kOpt).getLong(kOptFields[0]));
    EXPECT_THAT(ids, forward ? ElementsAreArray(c.ids) : ElementsAreArray(c.ids.rbegin(), c.ids.rend()));
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, ViewOptionalKey,
                         ::testing::Values(OptionalRangeCase{{}, {}, std::nullopt, {2, 3, 1, 4}},
                                           OptionalRangeCase{values({"A"}), values({"Z"}), 2, {3, 1, 4}},
                                           OptionalRangeCase{values({"B"}), {}, 2, {1, 4}},
                                           OptionalRangeCase{values({""}), values({"A"}), std::nullopt, {2, 3}},
                                           OptionalRangeCase{{}, values({"A"}), std::nullopt, {2, 3}},
                                           OptionalRangeCase{{}, values({""}), std::nullopt, {2}}));

TEST_F(ViewTest, AClosedViewAndABadJoinAreRefused) {
  ASSERT_EQ(view_->close(), 0);
  // A closed view refuses reads with FileNotOpen.
  EXPECT_EQ(view_->next(), ErrorCode::FileNotOpen);
  View other(*session_, kTable, threadBuffer);
  EXPECT_EQ(other.join({&kGroup, 1, {{&NOMBRE, &GRP_CODIGO}}}), ErrorCode::NotSupported);  // text to number
  EXPECT_EQ(other.join({&kGroup, 2, {{&CODIGO, &GRP_CODIGO}}}), ErrorCode::NotSupported);  // no such key
  EXPECT_EQ(other.join({&kGroup, 1, {{&CODIGO, &GRP_NOMBRE}}}), ErrorCode::NotSupported);  // not the key's field
  // Every refused join leaves the view with its primary table only.
  EXPECT_EQ(other.tables(), 1u);
}

}  // namespace
}  // namespace storage_test
