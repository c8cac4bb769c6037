// The view manager over the dictionary's declarations joined to their businesses, on a real data store: the
// filter texts its ranges and named filters make and the rows they let through, range limits of every kind,
// sort orders, reading through ValidateRecord, priming inside the range, buffers, the tables it opens, and the
// messages of a refused order or filter and of a failed read.

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/data_store.h"
#include "data/view_manager.h"
#include "dictionary/fields.h"
#include "dictionary/records.h"
#include "dictionary_access/relate.h"
#include "runtime/values/text.h"
#include "tests/dictionary_access/access_fixture.h"

namespace access_test {
namespace {

using dictionary::Table;
using runtime::operator""_cp;
using ::testing::HasSubstr;

// Shorthand for the dictionary's definition of a table.
const runtime::TableDef& def(Table table) { return dictionary::tableDef(table); }
// Finds a key by its dictionary name in the table's definition and returns a reference to it.
const runtime::KeyDef& keyOf(Table table, const char* name) { return *runtime::findKey(def(table), name); }
int keyNumber(Table table, const char* name) {
  // Turns the key's place in the table's key list into a 1-based number. For example, the third
  // key is 2 entries past keys.data(), which gives 3.
  return static_cast<int>(&keyOf(table, name) - def(table).keys.data()) + 1;
}

// A view manager whose ValidateRecord is the test's.
class CheckedViewManager : public data::ViewManager {
 public:
  // By default every row is valid, so the view decides alone until a test replaces this function.
  std::function<int()> validate = [] { return data::RecordValidity::Ok; };
  // The manager calls this for each row it reads, so the test's function decides whether a row is
  // kept, skipped or ends the read.
  int ValidateRecord() override { return validate(); }
};

class ViewManagerTest : public AccessTest {
 protected:
  void SetUp() override {
    // Businesses 1..3 ("O'Hara", "Almacén", "Kiosco"); declarations: business 1 on days 100, 200, 300;
    // business 2 on day 150; business 3 on days 120 and 250.
    for (const char* name : {"O'Hara", "Almacén", "Kiosco"}) {
      // The declarations refer to businesses 1 to 3, so they rely on these inserts being numbered
      // in this order.
      add(*Access::COMERCIO, [&] { COM1::RAZONSOCIAL = runtime::fromUtf8(name); });
    }
    // The rows are stored out of order so that sorted reads differ from insertion order, e.g.
    // business 3's day 120 comes after business 2's day 150.
    const std::vector<std::pair<int, int>> rows{{1, 100}, {2, 150}, {1, 200}, {3, 120}, {1, 300}, {3, 250}};
    for (const auto& [business, day] : rows) {
      add(*Access::CTA_COMERCIO, [&] {
        CTA2::COMERCIO = business;
        CTA2::FECHA = day;
      });
    }
    // Built after the rows exist. The join makes each read of a declaration also fill its
    // business.
    declarations = makeView(Table::CTA_COMERCIO, true);
  }
  // Releases the manager's tables. A second Kill after a test's own is allowed.
  void TearDown() override { manager.Kill(); }

  template <typename Fill>
  void add(dictionary::access::TableAccess& table, Fill fill) {
    table.Open();
    // Priming comes before fill so that unset fields keep the table's primed values, including the
    // number priming gives the ID.
    ASSERT_EQ(table.PrimeRecord(), Level::Benign);
    fill();
    ASSERT_EQ(table.Insert(), Level::Benign) << runtime::lastErrorText();
    table.Close();
  }

  std::unique_ptr<runtime::storage::View> makeView(Table primary, bool withBusiness) {
    auto view = std::make_unique<runtime::storage::View>(data::threadSession(), def(primary), dictionary::recordOf);
    if (withBusiness) {
      // Pairs CTA2:COMERCIO with COM1:ID through COMERCIO's key by id. A join result of 0 is taken
      // as success.
      EXPECT_EQ(view->join({&def(Table::COMERCIO),
                            keyNumber(Table::COMERCIO, "COM1:Por_id"),
                            {{&CTA2::COMERCIO.def(), &COM1::ID.def()}}}),
                0);
    }
    return view;
  }

  // Binds the manager to the joined declarations view and to the CTA_COMERCIO relation manager.
  // This also opens both tables.
  void initOnDeclarations() { manager.Init(*declarations, *Relate::CTA_COMERCIO); }

  // (business, day) of every row read from the start, forwards.
  std::vector<std::pair<int, int>> readAll() {
    // Starts from the first row whatever the earlier position was. The loop ends at the first
    // non-Benign level: Notify at the end, Fatal on a failed read.
    manager.Reset();
    std::vector<std::pair<int, int>> rows;
    while (manager.Next() == Level::Benign) rows.emplace_back(CTA2::COMERCIO, CTA2::FECHA);
    return rows;
  }

  std::unique_ptr<runtime::storage::View> declarations;
  // Set only by the text-limit test, which works on businesses without a join.
  std::unique_ptr<runtime::storage::View> businesses;
  CheckedViewManager manager;
};

using Rows = std::vector<std::pair<int, int>>;

TEST_F(ViewManagerTest, RangesOfEachKindMakeTheirFilterTextAndKeepToItsRows) {
  initOnDeclarations();
  // Starts an order on the business-then-day key. The ranges added next belong to this order.
  manager.AddSortOrder(&keyOf(Table::CTA_COMERCIO, "CTA2:Por_Com_fecha"));
  // The ranges are given these variables, so changing them later moves the limits.
  std::int32_t business = 1;
  std::int32_t from = 150;
  std::int32_t to = 300;
  manager.AddRange(CTA2::COMERCIO, business);
  manager.AddRange(CTA2::FECHA, from, to);
  EXPECT_EQ(manager.CurrentOrder().LimitType, data::LimitType::Range);
  ASSERT_EQ(manager.Open(), Level::Benign);
  // Limits are ANDed in the order added: equality as =, and the two bounds as >= and <=.
  EXPECT_EQ(manager.FilterText(), "CTA2:COMERCIO = 1 AND CTA2:FECHA >= 150 AND CTA2:FECHA <= 300");
  // Days 150 to 300 inclusive for business 1 keep 200 and 300 and drop 100.
  EXPECT_EQ(readAll(), (Rows{{1, 200}, {1, 300}}));

  // Live bounds that change are taken by ApplyRange, once: a new low bound brings the high one with it.
  from = 250;
  to = 260;
  // The first call sees the changed variables and reports true; the second finds nothing new.
  EXPECT_TRUE(manager.ApplyRange());
  EXPECT_FALSE(manager.ApplyRange());
  EXPECT_EQ(manager.FilterText(), "CTA2:COMERCIO = 1 AND CTA2:FECHA >= 250 AND CTA2:FECHA <= 260");
  // None of business 1's days 100, 200 and 300 lies between 250 and 260.
  EXPECT_EQ(readAll(), Rows{});
  // A change of the high bound alone is also taken up; 250 to 300 keeps day 300.
  to = 300;
  EXPECT_TRUE(manager.ApplyRange());
  EXPECT_EQ(readAll(), (Rows{{1, 300}}));
  // The old order's range would follow this too, but the next AddSortOrder makes a new order
  // current.
  business = 3;

  // Equality on a limit that follows a variable.
  manager.AddSortOrder(&keyOf(Table::CTA_COMERCIO, "CTA2:Por_Com_fecha"));
  manager.AddRange(CTA2::COMERCIO, business);
  // An equality on a variable gives Pair, and the filter text holds just that one condition.
  EXPECT_EQ(manager.CurrentOrder().LimitType, data::LimitType::Pair);
  ASSERT_EQ(manager.Open(), Level::Benign);
  EXPECT_EQ(manager.FilterText(), "CTA2:COMERCIO = 3");
  EXPECT_EQ(readAll(), (Rows{{3, 120}, {3, 250}}));

  // Fixed at the field's value when added: later changes of the field do not move it.
  manager.AddSortOrder(&keyOf(Table::CTA_COMERCIO, "CTA2:Por_Com_fecha"));
  CTA2::COMERCIO = 2;
  // Without a variable the limit copies the field's value now, 2, and the limit type is Single.
  manager.AddRange(CTA2::COMERCIO);
  EXPECT_EQ(manager.CurrentOrder().LimitType, data::LimitType::Single);
  CTA2::COMERCIO = 1;
  // The field moved to 1, yet nothing changes: the limit kept 2.
  EXPECT_FALSE(manager.ApplyRange());
  ASSERT_EQ(manager.Open(), Level::Benign);
  EXPECT_EQ(manager.FilterText(), "CTA2:COMERCIO = 2");
  EXPECT_EQ(readAll(), (Rows{{2, 150}}));
}

TEST_F(ViewManagerTest, AFileBasedRangeFollowsTheRelatedRecordsLinkingFields) {
  initOnDeclarations();
  manager.AddSortOrder(&keyOf(Table::CTA_COMERCIO, "CTA2:Por_Com_fecha"));
  COM1::ID = 3;
  // The limit comes from the related COMERCIO record's linking field COM1:ID, 3 here, so the
  // filter is on business 3.
  manager.AddRange(CTA2::COMERCIO, *Relate::CTA_COMERCIO, *Relate::COMERCIO);
  EXPECT_EQ(manager.CurrentOrder().LimitType, data::LimitType::File);
  ASSERT_EQ(manager.Open(), Level::Benign);
  EXPECT_EQ(manager.FilterText(), "CTA2:COMERCIO = 3");
  EXPECT_EQ(readAll(), (Rows{{3, 120}, {3, 250}}));
  // Reading joins the business, which leaves the linking field as it was.
  EXPECT_FALSE(manager.ApplyRange());
  COM1::ID = 1;
  // Moving COM1:ID to 1 is a change, and the next read gives business 1's days in date order.
  EXPECT_TRUE(manager.ApplyRange());
  EXPECT_EQ(readAll(), (Rows{{1, 100}, {1, 200}, {1, 300}}));
  // A new declaration primed through the manager starts inside the range.
  CTA2::FECHA = 999;
  // Priming clears the declaration, so 999 becomes 0, then sets the business from the range's
  // limit, 1.
  ASSERT_EQ(manager.PrimeRecord(), Level::Benign);
  EXPECT_EQ(CTA2::COMERCIO, 1);
  EXPECT_EQ(CTA2::FECHA, 0);
  EXPECT_NE(CTA2::ID, 0) << "numbered as the table's own priming does";
  // Nothing is inserted after priming, so the table's pending auto-increment is cancelled.
  Access::CTA_COMERCIO->CancelAutoInc();
}

TEST_F(ViewManagerTest, TextLimitsAreQuotedWithQuotesDoubledAndCompareInCapitalsOnACaseInsensitiveKey) {
  businesses = makeView(Table::COMERCIO, false);
  // A view over businesses alone, with no join.
  manager.Init(*businesses, *Relate::COMERCIO);
  manager.AddSortOrder(&keyOf(Table::COMERCIO, "COM1:Por_RazonSocial"));
  std::string limit;
  for (const char* name : {"o'hara", "ALMACÉN"}) {
    // The limit is converted to the program's code page, as the stored names are.
    limit = runtime::fromUtf8(name);
    // Each name gets a new order, so the range added for one name is not ANDed with the previous
    // name's range.
    manager.AddSortOrder(&keyOf(Table::COMERCIO, "COM1:Por_RazonSocial"));
    manager.AddRange(COM1::RAZONSOCIAL, limit);
    ASSERT_EQ(manager.Open(), Level::Benign);
    // A quote inside the text is doubled and the whole value is wrapped in quotes: o'hara becomes
    // 'o''hara'.
    const std::string quoted = std::string(name) == "o'hara" ? "'o''hara'" : runtime::fromUtf8("'ALMACÉN'");
    // On a case-insensitive key both sides are wrapped in UPPER, so lower-case "o'hara" finds
    // "O'Hara" and "ALMACÉN" finds "Almacén".
    EXPECT_EQ(manager.FilterText(), "UPPER(COM1:RAZONSOCIAL) = UPPER(" + quoted + ")");
    manager.Reset();
    ASSERT_EQ(manager.Next(), Level::Benign) << runtime::lastErrorText();
    // The stored name is padded to the field width, so it is clipped before the comparison.
    EXPECT_EQ(runtime::upper(runtime::clip(COM1::RAZONSOCIAL.get())), runtime::upper(limit));
    // Exactly one business matches; the next read reports the end.
    EXPECT_EQ(manager.Next(), Level::Notify);
  }
  // No message box was shown in either pass.
  EXPECT_TRUE(boxes.messages().empty());
}

TEST_F(ViewManagerTest, NamedFiltersStandInIdOrderAfterTheRangeAndAnEmptyOneIsRemoved) {
  initOnDeclarations();
  manager.AddSortOrder(&keyOf(Table::CTA_COMERCIO, "CTA2:Por_Com_fecha"));
  std::int32_t business = 1;
  manager.AddRange(CTA2::COMERCIO, business);
  // Filter ids sort as text, so "1 Tope" comes before "2 Fecha". Each filter is put in parentheses
  // after the range.
  manager.SetFilter("CTA2:FECHA > 100", "2 Fecha");
  manager.SetFilter("CTA2:FECHA < 300", "1 Tope");
  ASSERT_EQ(manager.Open(), Level::Benign);
  EXPECT_EQ(manager.FilterText(), "CTA2:COMERCIO = 1 AND (CTA2:FECHA < 300) AND (CTA2:FECHA > 100)");
  // Business 1's days above 100 and below 300 leave only 200.
  EXPECT_EQ(readAll(), (Rows{{1, 200}}));
  // An empty text removes the filter with that id.
  manager.SetFilter("", "1 Tope");
  manager.SetFilter("CTA2:FECHA <> 200");  // the standard id sorts after "2 Fecha"
  ASSERT_EQ(manager.Open(), Level::Benign);
  EXPECT_EQ(manager.FilterText(), "CTA2:COMERCIO = 1 AND (CTA2:FECHA > 100) AND (CTA2:FECHA <> 200)");
  // Above 100 and not 200 leaves day 300.
  EXPECT_EQ(readAll(), (Rows{{1, 300}}));
}

TEST_F(ViewManagerTest, SortOrdersAppendOrReplaceTheirOrderAndSetSortReportsAChange) {
  initOnDeclarations();
  // AddSortOrder returns the new order's number, starting at 1, and makes that order current.
  EXPECT_EQ(manager.AddSortOrder(&keyOf(Table::CTA_COMERCIO, "CTA2:Por_Com_fecha")), 1);
  EXPECT_EQ(manager.CurrentOrder().Order, "CTA2:COMERCIO,CTA2:FECHA");
  // Without a key the new order starts empty.
  EXPECT_EQ(manager.AddSortOrder(), 2);
  EXPECT_EQ(manager.CurrentOrder().Order, "");
  // Appended fields are joined with commas. A leading '-' marks a descending field.
  manager.AppendOrder("-CTA2:FECHA");
  EXPECT_EQ(manager.CurrentOrder().Order, "-CTA2:FECHA");
  manager.AppendOrder("CTA2:ID");
  EXPECT_EQ(manager.CurrentOrder().Order, "-CTA2:FECHA,CTA2:ID");
  // A leading '*' replaces the whole order with the rest of the text.
  manager.AppendOrder("*CTA2:COMERCIO");
  EXPECT_EQ(manager.CurrentOrder().Order, "CTA2:COMERCIO");
  manager.SetOrder("");
  manager.AppendOrder("*-CTA2:FECHA");
  EXPECT_EQ(manager.CurrentOrder().Order, "-CTA2:FECHA");
  ASSERT_EQ(manager.Open(), Level::Benign);
  // Descending days across all businesses: 300, 250, 200, 150, 120, 100.
  EXPECT_EQ(readAll(), (Rows{{1, 300}, {3, 250}, {1, 200}, {2, 150}, {3, 120}, {1, 100}}));

  // The current order is 2, so SetSort(2) reports no change. SetSort(0) switches to the first
  // order, and SetSort(1) then reports no change, so here 0 and 1 both pick the first order.
  EXPECT_FALSE(manager.SetSort(2));
  EXPECT_TRUE(manager.SetSort(0));
  EXPECT_EQ(manager.CurrentOrder().Order, "CTA2:COMERCIO,CTA2:FECHA");
  EXPECT_FALSE(manager.SetSort(1));
  ASSERT_EQ(manager.Open(), Level::Benign);
  EXPECT_EQ(readAll(), (Rows{{1, 100}, {1, 200}, {1, 300}, {2, 150}, {3, 120}, {3, 250}}));
  EXPECT_TRUE(manager.GetFieldAscending(CTA2::FECHA.def()));
  manager.SetOrder("CTA2:COMERCIO,-CTA2:FECHA");
  // The text set by SetOrder is applied before the directions are asked for.
  manager.ApplyOrder();
  EXPECT_FALSE(manager.GetFieldAscending(CTA2::FECHA.def()));
  EXPECT_TRUE(manager.GetFieldAscending(CTA2::COMERCIO.def()));
  // A field that is not in the order counts as ascending.
  EXPECT_TRUE(manager.GetFieldAscending(COM1::RAZONSOCIAL.def())) << "not in the order";
  // Returns the order's first field here.
  EXPECT_EQ(manager.GetFreeElementName(), "CTA2:COMERCIO");
}

TEST_F(ViewManagerTest, ReadingGoesThroughValidateRecordAndEndsQuietlyAtTheEnd) {
  initOnDeclarations();
  manager.AddSortOrder(&keyOf(Table::CTA_COMERCIO, "CTA2:Por_Com_fecha"));
  ASSERT_EQ(manager.Open(), Level::Benign);
  // Skip business 2, stop at the first declaration after day 250.
  manager.validate = [] {
    if (CTA2::COMERCIO == 2) return data::RecordValidity::Filtered;
    return CTA2::FECHA > 250 ? data::RecordValidity::OutOfRange : data::RecordValidity::Ok;
  };
  EXPECT_EQ(readAll(), (Rows{{1, 100}, {1, 200}}));
  // A value other than Ok also skips the row: only (2,150) is missing and reading goes on.
  manager.validate = [] { return CTA2::COMERCIO == 2 ? 7 : data::RecordValidity::Ok; };
  EXPECT_EQ(readAll(), (Rows{{1, 100}, {1, 200}, {1, 300}, {3, 120}, {3, 250}}));
  // Reading again after the end is still a quiet Notify.
  EXPECT_EQ(manager.Next(), Level::Notify);
  // After the end, reading back goes on from the last row read.
  ASSERT_EQ(manager.Previous(), Level::Benign);
  EXPECT_EQ(CTA2::FECHA, 120);
  ASSERT_EQ(manager.Previous(), Level::Benign);
  EXPECT_EQ(CTA2::FECHA, 300);
  const auto position = manager.GetPosition();
  // Forward from (1,300), the skip of business 2 leads straight to (3,120).
  ASSERT_EQ(manager.Next(), Level::Benign);
  EXPECT_EQ(CTA2::FECHA, 120);
  // Back to a row read before, and to the current record's business.
  manager.ResetAt(position);
  ASSERT_EQ(manager.Next(), Level::Benign);
  EXPECT_EQ(CTA2::FECHA, 300);
  CTA2::COMERCIO = 3;
  CTA2::FECHA = 0;
  // Reset(1) starts from the values in the record buffer: business 3 and day 0 give (3,120) as the
  // first row.
  manager.Reset(1);
  ASSERT_EQ(manager.Next(), Level::Benign);
  EXPECT_EQ(CTA2::FECHA, 120);
  // Going back from (3,120) skips business 2 again and gives (1,300).
  ASSERT_EQ(manager.Previous(), Level::Benign);
  EXPECT_EQ(CTA2::FECHA, 300);
  EXPECT_TRUE(boxes.messages().empty()) << "the end of the view is no error";
}

TEST_F(ViewManagerTest, ARefusedFilterOrOrderIsViewNotOpenedAndTheViewGoesOnWithoutIt) {
  initOnDeclarations();
  manager.AddSortOrder(&keyOf(Table::CTA_COMERCIO, "CTA2:Por_Com_fecha"));
  manager.SetFilter("CTA2:FECHA = = 3");
  // Open reports Notify and shows one message box with the caption below.
  EXPECT_EQ(manager.Open(), Level::Notify);
  ASSERT_EQ(boxes.messages().size(), 1u);
  EXPECT_EQ(boxes.messages()[0].caption, "Error al Abrir Vista"_cp);
  // Each reset applies the filter again, and says so again.
  EXPECT_EQ(readAll().size(), 6u);
  EXPECT_EQ(boxes.messages().size(), 2u);

  manager.SetFilter("");
  manager.SetOrder("-CTA2:FECHA");
  ASSERT_EQ(manager.Open(), Level::Benign);
  // The parenthesis is never closed, so this order is refused.
  manager.SetOrder("UPPER(CTA2:FECHA");
  EXPECT_EQ(manager.Open(), Level::Benign) << "the filter is fine; the order is what failed";
  ASSERT_EQ(boxes.messages().size(), 3u);
  EXPECT_EQ(boxes.messages()[2].caption, "Error al Abrir Vista"_cp);
  // The view keeps the last order that worked, descending day.
  EXPECT_EQ(readAll(), (Rows{{1, 300}, {3, 250}, {1, 200}, {2, 150}, {3, 120}, {1, 100}}));
}

TEST_F(ViewManagerTest, AReadThatFailsIsReadFailedAndFatal) {
  initOnDeclarations();
  manager.AddSortOrder(&keyOf(Table::CTA_COMERCIO, "CTA2:Por_Com_fecha"));
  // Accepted as a text, but it cannot be computed on any row.
  manager.SetFilter("1 / (CTA2:FECHA - CTA2:FECHA) = 1");
  ASSERT_EQ(manager.Open(), Level::Benign);
  manager.Reset();
  // The failed read is Fatal, and its single message names the table.
  EXPECT_EQ(manager.Next(), Level::Fatal);
  ASSERT_EQ(boxes.messages().size(), 1u);
  EXPECT_EQ(boxes.messages()[0].caption, "Error de Retribución"_cp);
  EXPECT_THAT(boxes.messages()[0].text, HasSubstr("Cta_Comercio"));
}

TEST_F(ViewManagerTest, TheViewsTablesAreOpenWhileTheManagerLivesAndBuffersComeBack) {
  // Open counts are compared with the values before Init, since the fixture's inserts open and
  // close the tables on their own.
  const long declarationsBefore = Access::CTA_COMERCIO->GetOpened();
  const long businessesBefore = Access::COMERCIO->GetOpened();
  initOnDeclarations();
  EXPECT_TRUE(manager.IsUsed());
  // Init raises the open counts of both the primary table and the joined one.
  EXPECT_GT(Access::CTA_COMERCIO->GetOpened(), declarationsBefore);
  EXPECT_GT(Access::COMERCIO->GetOpened(), businessesBefore);

  manager.AddSortOrder(&keyOf(Table::CTA_COMERCIO, "CTA2:Por_Com_fecha"));
  ASSERT_EQ(manager.Open(), Level::Benign);
  manager.Reset();
  ASSERT_EQ(manager.Next(), Level::Benign);
  // Saves the buffers while they hold (1,100) and O'Hara; the next read overwrites them with
  // (1,200).
  manager.SaveBuffers();
  ASSERT_EQ(manager.Next(), Level::Benign);
  EXPECT_EQ(CTA2::FECHA, 200);
  // Both the declaration and its joined business come back.
  manager.RestoreBuffers();
  EXPECT_EQ(CTA2::FECHA, 100);
  EXPECT_EQ(runtime::clip(COM1::RAZONSOCIAL.get()), "O'Hara");
  // Both buffers are cleared: the day is 0 and the name blank.
  manager.ClearFilesRecord();
  EXPECT_EQ(CTA2::FECHA, 0);
  EXPECT_EQ(runtime::clip(COM1::RAZONSOCIAL.get()), "");

  manager.Kill();
  // A second Kill changes nothing. Afterwards the manager is unused and both open counts are back
  // to their values before Init.
  manager.Kill();
  EXPECT_FALSE(manager.IsUsed());
  EXPECT_EQ(Access::CTA_COMERCIO->GetOpened(), declarationsBefore);
  EXPECT_EQ(Access::COMERCIO->GetOpened(), businessesBefore);
}

}  // namespace
}  // namespace access_test
