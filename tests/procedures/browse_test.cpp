// BrowseClass driven as a user would, over a real data store: a list of one business's affiliates ordered by
// name, five rows a page, with an incremental locator and the affiliate form as its update procedure. Empty
// and short lists, scrolling to and past both ends, locating with accents and small letters, rows another
// station changes or deletes between pages, insert, change and delete through the form, and picking a row.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "data/data_store.h"
#include "dictionary/fields.h"
#include "dictionary/records.h"
#include "dictionary_access/relate.h"
#include "procedures/procedure_window.h"
#include "procedures/update_titular.h"
#include "runtime/storage/view.h"
#include "runtime/values/text.h"
#include "tests/procedures/table_procedure_fixture.h"
#include "ui/browse_class.h"
#include "ui/toolbar_buttons.h"

namespace {

using namespace runtime;
using dictionary::Table;

namespace BrwCtl {
enum : ControlId { LIST = 1, SEARCH, INSERT, CHANGE, DELETE, SELECT, CLOSE, FROM };
}  // namespace BrwCtl

constexpr int kUpdateTitular = 1;
constexpr int kPage = 5;

// How a list of affiliates is set up beyond the plain one.
struct TitularesOptions {
  bool thumb = false;      // the name order has a text thumb
  bool loaded = false;     // the whole list is read at once (FileLoaded), its control scrolling itself
  bool fromEntry = false;  // an entry "from" filters the names and reloads the list when it changes
};

// The affiliates of one business by name, as the business browse lists them.
class TitularesWindow : public procedures::ProcedureWindow {
 public:
  explicit TitularesWindow(std::int32_t business, TitularesOptions options = {})
      : ProcedureWindow("BrowseTitulares"), business_(business), options_(options) {}

  Level Init() override {
    if (const Level level = initFromCaller(BrwCtl::LIST); level != Level::Benign) return level;
    AddItem(BrwCtl::CLOSE, RequestCancelled);
    openPrimary(*Relate::TITULAR);
    const TableDef& table = dictionary::tableDef(Table::TITULAR);
    view_ = std::make_unique<storage::View>(data::threadSession(), table, dictionary::recordOf);
    BRW.InsertControl = BrwCtl::INSERT;
    BRW.ChangeControl = BrwCtl::CHANGE;
    BRW.DeleteControl = BrwCtl::DELETE;
    BRW.SelectControl = BrwCtl::SELECT;
    BRW.AskProcedure = kUpdateTitular;
    BRW.FileLoaded = options_.loaded;
    BRW.Init(BrwCtl::LIST, *view_, *Relate::TITULAR, *this);
    bindVariable("desde", from_);
    WindowDef w("Titulares");
    w.at(0, 0, 240, 130);
    w.add(entry(BrwCtl::SEARCH, bind(locator_.Shadow), "s30").at(4, 4, 120, 12));
    if (options_.fromEntry) w.add(entry(BrwCtl::FROM, bind(from_), "s30").at(128, 4, 100, 12));
    ControlDef rows = list(BrwCtl::LIST, ui::browseList(BRW.ListQueue),
                           {column("Codigo", 30, Align::Right, "n5"), column("Nombre", 150, Align::Left, "s30")});
    if (!options_.loaded) rows.pages();
    w.add(rows.at(4, 20, 230, 10 + kPage * 10));
    w.add(button(BrwCtl::INSERT, "&Agregar").at(4, 110, 40, 14));
    w.add(button(BrwCtl::CHANGE, "&Cambiar").at(48, 110, 40, 14));
    w.add(button(BrwCtl::DELETE, "&Borrar").at(92, 110, 40, 14));
    w.add(button(BrwCtl::SELECT, "&Elegir").at(136, 110, 40, 14));
    w.add(button(BrwCtl::CLOSE, "&Salir").at(180, 110, 40, 14));
    Open(std::move(w));
    const KeyDef* byName = findKey(table, "TIT:Por_Comercio");
    if (options_.thumb)
      BRW.AddSortOrder(thumb_, byName);
    else
      BRW.AddSortOrder(byName);
    BRW.AddRange(TIT::COMERCIO, business_);
    if (options_.fromEntry) {
      BRW.SetFilter("UPPER(TIT:NOMBRE) >= UPPER(desde)");
      BRW.AddResetField(from_);
    }
    locator_.Init(BrwCtl::SEARCH, TIT::NOMBRE, true, BRW);
    BRW.AddLocator(locator_);
    BRW.AddField(TIT::ID);
    BRW.AddField(TIT::NOMBRE);
    BRW.AddToolbarTarget(toolbar_);
    SetAlerts();
    return Level::Benign;
  }

  using WindowManager::Run;
  std::uint8_t Run(int number, std::uint8_t request) override {
    if (number != kUpdateTitular) return RequestCancelled;
    GlobalRequest = request;
    procedures::UpdateTitular();
    return GlobalResponse;
  }

  ui::BrowseClass BRW;

 private:
  std::int32_t business_;
  TitularesOptions options_;
  std::string from_;
  std::unique_ptr<storage::View> view_;
  ui::IncrementalLocatorClass locator_;
  ui::StepStringClass thumb_;
};

// Payment orders by number, highest first, located by the number typed in the entry above the list.
class OrdenesWindow : public procedures::ProcedureWindow {
 public:
  OrdenesWindow() : ProcedureWindow("BrowseOrdenes") {}

  Level Init() override {
    if (const Level level = initFromCaller(BrwCtl::LIST); level != Level::Benign) return level;
    AddItem(BrwCtl::CLOSE, RequestCancelled);
    openPrimary(*Relate::ORDENPAGO);
    const TableDef& table = dictionary::tableDef(Table::ORDENPAGO);
    view_ = std::make_unique<storage::View>(data::threadSession(), table, dictionary::recordOf);
    BRW.Init(BrwCtl::LIST, *view_, *Relate::ORDENPAGO, *this);
    WindowDef w("Ordenes");
    w.at(0, 0, 200, 100);
    w.add(entry(BrwCtl::SEARCH, bind(locator_.Shadow), "s10").at(4, 4, 60, 12));
    w.add(list(BrwCtl::LIST, ui::browseList(BRW.ListQueue), {column("Numero", 40, Align::Right, "n8")})
              .pages()
              .at(4, 20, 190, 10 + kPage * 10));
    w.add(button(BrwCtl::CLOSE, "&Salir").at(150, 84, 40, 14));
    Open(std::move(w));
    BRW.AddSortOrder(thumb_, findKey(table, "ORD:Por_numero_desc"));
    locator_.Init(BrwCtl::SEARCH, ORD::NUMERO, true, BRW);
    BRW.AddLocator(locator_);
    BRW.AddField(ORD::NUMERO);
    SetAlerts();
    return Level::Benign;
  }

  ui::BrowseClass BRW;

 private:
  std::unique_ptr<storage::View> view_;
  ui::EntryLocatorClass locator_;
  ui::StepClass thumb_;
};

using Names = std::vector<std::string>;

class BrowseTest : public testing_support::TableProcedureTest {
 protected:
  static void addAffiliate(std::int32_t business, const std::string& utf8Name) {
    store(Table::TITULAR, [&] {
      TIT::COMERCIO = business;
      TIT::NOMBRE = fromUtf8(utf8Name);
      TIT::TIPDOC = "DNI";
      TIT::SEXO = "Mas";
    });
  }
  static void addNumbered(int count) {
    for (int i = 1; i <= count; ++i) addAffiliate(7, (i < 10 ? "Nombre 0" : "Nombre ") + std::to_string(i));
  }

  // Opens the list of business's affiliates under request; TIT:ID as the procedure left it goes to `chosen`.
  void open(std::int32_t business, std::uint8_t request = 0, TitularesOptions options = {}) {
    runProcedure([this, business, request, options] {
      TIT::ID = 0;
      GlobalRequest = request;
      TitularesWindow ThisWindow(business, options);
      GlobalResponse = ThisWindow.Run();
      chosen = TIT::ID;
    });
  }

  Names names() const {
    Names shown;
    for (const auto& row : driver.rows(BrwCtl::LIST)) shown.push_back(toUtf8(row.at(1)));
    return shown;
  }
  // Payment orders numbered 10 to 120, listed by their number descending.
  void openOrders() {
    for (int number = 10; number <= 120; number += 10) store(Table::ORDENPAGO, [&] { ORD::NUMERO = number; });
    runProcedure([] {
      OrdenesWindow ThisWindow;
      GlobalResponse = ThisWindow.Run();
    });
  }
  Names orderNumbers() const {
    Names shown;
    for (const auto& row : driver.rows(BrwCtl::LIST)) shown.push_back(row.at(0));
    return shown;
  }
  std::string currentOrder() const { return orderNumbers().at(driver.choice(BrwCtl::LIST) - 1); }

  std::string current() const {
    const int choice = driver.choice(BrwCtl::LIST) - driver.top(BrwCtl::LIST) + 1;
    const Names shown = names();
    return choice >= 1 && choice <= static_cast<int>(shown.size()) ? shown[choice - 1] : std::string();
  }
  static Names numbered(int from, int to) {
    Names expected;
    for (int i = from; i <= to; ++i) expected.push_back((i < 10 ? "Nombre 0" : "Nombre ") + std::to_string(i));
    return expected;
  }

  // Another station (the test's own thread and connection) deletes or renames the affiliate.
  static void deleteByName(const std::string& name) {
    withAffiliate(name, [] { EXPECT_EQ(Access::TITULAR->DeleteRecord(false), Level::Benign); });
  }
  static void rename(const std::string& name, const std::string& newName) {
    withAffiliate(name, [&] {
      TIT::NOMBRE = newName;
      EXPECT_EQ(Access::TITULAR->Update(), Level::Benign) << lastErrorText();
    });
  }
  template <class Act>
  static void withAffiliate(const std::string& name, Act act) {
    Access::TITULAR->Open();
    ASSERT_EQ(Access::TITULAR->UseFile(), Level::Benign);
    Access::TITULAR->GetFile()->set(0);
    bool found = false;
    while (!found && Access::TITULAR->Next() == Level::Benign) found = TIT::NOMBRE.clipped() == name;
    ASSERT_TRUE(found) << name;
    act();
    Access::TITULAR->Close();
  }

  std::atomic<std::int32_t> chosen{-1};
};

TEST_F(BrowseTest, EmptyAndShortListsHaveNoRowToChangeAndShowWhatThereIs) {
  addAffiliate(8, "Único");
  open(9);
  EXPECT_EQ(driver.rowCount(BrwCtl::LIST), 0);
  EXPECT_EQ(driver.choice(BrwCtl::LIST), 0);
  EXPECT_FALSE(driver.enabled(BrwCtl::CHANGE));
  EXPECT_FALSE(driver.enabled(BrwCtl::DELETE));
  EXPECT_TRUE(driver.enabled(BrwCtl::INSERT));
  for (const int key : {Key::Down, Key::PageDownKey, Key::End, Key::Up, Key::Home}) {
    driver.pressKey(BrwCtl::LIST, key);
    EXPECT_EQ(driver.rowCount(BrwCtl::LIST), 0);
  }
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());

  open(8);
  EXPECT_EQ(names(), Names{"Único"});
  driver.pressKey(BrwCtl::LIST, Key::PageDownKey);
  driver.pressKey(BrwCtl::LIST, Key::Down);
  EXPECT_EQ(names(), Names{"Único"});
  EXPECT_EQ(driver.choice(BrwCtl::LIST), 1);
  EXPECT_TRUE(driver.enabled(BrwCtl::CHANGE));
}

TEST_F(BrowseTest, ScrollingReadsTheRowsThatComeIntoViewAndStopsAtBothEnds) {
  addNumbered(12);
  addAffiliate(8, "Otro Comercio");
  open(7);
  EXPECT_EQ(names(), numbered(1, 5));
  driver.pressKey(BrwCtl::LIST, Key::Up);
  EXPECT_EQ(names(), numbered(1, 5));
  EXPECT_EQ(current(), "Nombre 01");
  for (int i = 0; i < 5; ++i) driver.pressKey(BrwCtl::LIST, Key::Down);
  EXPECT_EQ(names(), numbered(2, 6));
  EXPECT_EQ(current(), "Nombre 06");
  driver.pressKey(BrwCtl::LIST, Key::PageDownKey);
  EXPECT_EQ(names(), numbered(7, 11));
  EXPECT_EQ(current(), "Nombre 11");
  // A page down that finds fewer rows moves the selection the rest of the way, never past the last row.
  driver.pressKey(BrwCtl::LIST, Key::PageDownKey);
  EXPECT_EQ(names(), numbered(8, 12));
  EXPECT_EQ(current(), "Nombre 12");
  driver.pressKey(BrwCtl::LIST, Key::PageDownKey);
  driver.pressKey(BrwCtl::LIST, Key::Down);
  EXPECT_EQ(names(), numbered(8, 12));
  EXPECT_EQ(driver.choice(BrwCtl::LIST), kPage);

  driver.pressKey(BrwCtl::LIST, Key::PageUpKey);
  EXPECT_EQ(names(), numbered(3, 7));
  EXPECT_EQ(current(), "Nombre 07");
  driver.pressKey(BrwCtl::LIST, Key::Home);
  EXPECT_EQ(names(), numbered(1, 5));
  EXPECT_EQ(current(), "Nombre 01");
  driver.pressKey(BrwCtl::LIST, Key::PageUpKey);
  EXPECT_EQ(names(), numbered(1, 5));
  EXPECT_EQ(current(), "Nombre 01");
  driver.pressKey(BrwCtl::LIST, Key::End);
  EXPECT_EQ(names(), numbered(8, 12));
  EXPECT_EQ(current(), "Nombre 12");

  // The thumb: its ends are the ends of the list, in between it pages.
  driver.scroll(BrwCtl::LIST, Event::ScrollDrag, 0);
  EXPECT_EQ(names(), numbered(1, 5));
  driver.scroll(BrwCtl::LIST, Event::ScrollDrag, 70);
  EXPECT_EQ(names(), numbered(6, 10));
  driver.scroll(BrwCtl::LIST, Event::ScrollDrag, 100);
  EXPECT_EQ(names(), numbered(8, 12));
  driver.scroll(BrwCtl::LIST, Event::ScrollDrag, 30);
  EXPECT_EQ(names(), numbered(3, 7));
}

TEST_F(BrowseTest, TheLocatorTakesSmallLettersAndAccentsAsCapitals) {
  for (const char* name : {"Zárate Luis", "álvarez Ana", "Alvarez Beto", "Ñañez Eva", "Nuñez Ema", "Ortiz Ivo"}) {
    addAffiliate(7, name);
  }
  open(7);
  // Windows-1252 capitals: Á and Ñ come after every plain letter.
  EXPECT_EQ(names(), (Names{"Alvarez Beto", "Nuñez Ema", "Ortiz Ivo", "Zárate Luis", "álvarez Ana"}));
  driver.pressKey(BrwCtl::LIST, 'N', 'n');
  EXPECT_EQ(current(), "Nuñez Ema");
  driver.pressKey(BrwCtl::LIST, 'U', 'u');
  driver.pressKey(BrwCtl::LIST, 0xF1, '\xF1');  // ñ
  EXPECT_EQ(toUtf8(driver.text(BrwCtl::SEARCH)), "NUÑ");
  EXPECT_EQ(current(), "Nuñez Ema");
  driver.pressKey(BrwCtl::LIST, Key::Backspace, '\b');
  driver.pressKey(BrwCtl::LIST, Key::Backspace, '\b');
  driver.pressKey(BrwCtl::LIST, Key::Backspace, '\b');
  driver.pressKey(BrwCtl::LIST, 0xF1, '\xF1');
  // The last row: the page still shows a full page, ending with it.
  EXPECT_EQ(names().size(), 5u);
  EXPECT_EQ(names().back(), "Ñañez Eva");
  EXPECT_EQ(current(), "Ñañez Eva");
  driver.pressKey(BrwCtl::LIST, Key::Backspace, '\b');
  driver.pressKey(BrwCtl::LIST, 0xE1, '\xE1');  // á
  EXPECT_EQ(current(), "álvarez Ana");
}

TEST_F(BrowseTest, RowsAnotherStationChangesOrDeletesShowAsTheyAreNow) {
  addNumbered(12);
  open(7);
  EXPECT_EQ(names(), numbered(1, 5));
  deleteByName("Nombre 06");
  rename("Nombre 07", "Nombre 07 bis");
  driver.pressKey(BrwCtl::LIST, Key::PageDownKey);
  EXPECT_EQ(names(), (Names{"Nombre 07 bis", "Nombre 08", "Nombre 09", "Nombre 10", "Nombre 11"}));

  // A row deleted under the page: changing it says so and the list is read again.
  driver.pressKey(BrwCtl::LIST, Key::Home);
  deleteByName("Nombre 03");
  driver.selectRow(BrwCtl::LIST, 3);
  driver.answerNext(Button::Ok);
  driver.press(BrwCtl::CHANGE);
  ASSERT_EQ(driver.captions(), std::vector<std::string>{"Titulares"});
  EXPECT_EQ(driver.messages().back().caption, "Registro no disponible");
  EXPECT_EQ(names(), (Names{"Nombre 01", "Nombre 02", "Nombre 04", "Nombre 05", "Nombre 07 bis"}));
  EXPECT_EQ(current(), "Nombre 04");
}

TEST_F(BrowseTest, InsertChangeAndDeleteThroughTheFormShowTheirResultInTheList) {
  addNumbered(8);
  open(7);
  driver.press(BrwCtl::INSERT);
  ASSERT_EQ(driver.caption(), "Insertando Registro");
  driver.type(procedures::TitularCtl::TIT_NOMBRE, "Nombre 06 nuevo");
  driver.type(procedures::TitularCtl::TIT_CUIL, "27-28033514-8");
  driver.type(procedures::TitularCtl::TIT_FECHA_ALTA, "2/1/2024");
  driver.press(procedures::TitularCtl::OK);
  ASSERT_EQ(driver.caption(), "Titulares");
  EXPECT_EQ(current(), "Nombre 06 nuevo");
  EXPECT_EQ(driver.rowCount(BrwCtl::LIST), kPage);

  // A change that moves the row in the order: the list follows it.
  driver.pressKey(BrwCtl::LIST, Key::Home);
  driver.selectRow(BrwCtl::LIST, 2);
  driver.press(BrwCtl::CHANGE);
  ASSERT_EQ(driver.caption(), "Cambiando Registro");
  EXPECT_EQ(driver.text(procedures::TitularCtl::TIT_NOMBRE), "Nombre 02");
  driver.type(procedures::TitularCtl::TIT_NOMBRE, "Nombre 99");
  driver.type(procedures::TitularCtl::TIT_CUIL, "27-28033514-8");
  driver.type(procedures::TitularCtl::TIT_FECHA_ALTA, "2/1/2024");
  driver.press(procedures::TitularCtl::OK);
  ASSERT_EQ(driver.caption(), "Titulares");
  EXPECT_EQ(current(), "Nombre 99");
  driver.pressKey(BrwCtl::LIST, Key::Home);
  EXPECT_EQ(names(), (Names{"Nombre 01", "Nombre 03", "Nombre 04", "Nombre 05", "Nombre 06"}));

  // Deleting asks first; the row goes and the next one takes its line.
  driver.selectRow(BrwCtl::LIST, 2);
  driver.answerNext(Button::Yes);
  driver.press(BrwCtl::DELETE);
  ASSERT_EQ(driver.caption(), "Titulares");
  EXPECT_EQ(names(), (Names{"Nombre 01", "Nombre 04", "Nombre 05", "Nombre 06", "Nombre 06 nuevo"}));
  EXPECT_EQ(current(), "Nombre 04");

  // A cancelled insert leaves neither a row nor the number it had reserved.
  driver.press(BrwCtl::INSERT);
  driver.answerNext(Button::Yes);
  driver.press(procedures::TitularCtl::CANCEL);
  ASSERT_EQ(driver.caption(), "Titulares");
  EXPECT_EQ(names(), (Names{"Nombre 01", "Nombre 04", "Nombre 05", "Nombre 06", "Nombre 06 nuevo"}));
}

TEST_F(BrowseTest, APickListReturnsTheChosenRecordAndTheToolbarCanChooseToo) {
  addNumbered(3);
  open(7, SelectRecord);
  EXPECT_TRUE(driver.enabled(BrwCtl::SELECT));
  EXPECT_TRUE(driver.isDefault(BrwCtl::SELECT));
  driver.doubleClick(BrwCtl::LIST, 2);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_EQ(chosen, 2);

  open(7, SelectRecord);
  driver.selectRow(BrwCtl::LIST, 3);
  driver.answerPopup("&Elegir");
  driver.pressKey(BrwCtl::LIST, Key::MouseRight);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_EQ(chosen, 3);
  const std::vector<ShownPopup> popups = driver.popups();
  ASSERT_EQ(popups.size(), 1u);
  // The update entries, a line, the choice; the line cannot be chosen.
  std::vector<std::string> texts;
  for (const PopupItem& item : popups[0].items) texts.push_back(item.separator ? "-" : item.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"&Agregar", "&Cambiar", "&Borrar", "-", "&Elegir"}));
  EXPECT_FALSE(popups[0].items[3].enabled);
}

TEST_F(BrowseTest, AnEntryLocatorOnADescendingKeyLandsOnTheFirstNumberAtOrBelowTheOneTyped) {
  openOrders();
  EXPECT_EQ(orderNumbers(), (Names{"120", "110", "100", "90", "80"}));
  driver.type(BrwCtl::SEARCH, "55");
  EXPECT_EQ(currentOrder(), "50");
  EXPECT_EQ(orderNumbers(), (Names{"50", "40", "30", "20", "10"}));
  driver.type(BrwCtl::SEARCH, "200");
  EXPECT_EQ(currentOrder(), "120");
  driver.type(BrwCtl::SEARCH, "90");
  EXPECT_EQ(currentOrder(), "90");
  driver.type(BrwCtl::SEARCH, "5");  // below every number: the last row
  EXPECT_EQ(currentOrder(), "10");
  EXPECT_EQ(orderNumbers(), (Names{"50", "40", "30", "20", "10"}));
}

// One affiliate per initial, A to Z: the text thumb spreads them evenly, about four points per letter.
TEST_F(BrowseTest, ATextThumbShowsWhereTheRowStandsAndADragGoesThere) {
  const Names everyone{"Ana",    "Beto",   "Carla", "Dario", "Elena",  "Fabio",  "Gina",   "Hugo",   "Ines",
                       "Juan",   "Karina", "Luis",  "Maria", "Nora",   "Oscar",  "Pablo",  "Quique", "Rosa",
                       "Sergio", "Tito",   "Ugo",   "Vera",  "Walter", "Ximena", "Yamila", "Zoe"};
  for (const std::string& name : everyone) addAffiliate(7, name);
  open(7, 0, {.thumb = true});
  EXPECT_EQ(driver.thumb(BrwCtl::LIST), 0);  // the first page
  driver.pressKey(BrwCtl::LIST, 'M', 'm');
  ASSERT_EQ(current(), "Maria");
  EXPECT_NEAR(*driver.thumb(BrwCtl::LIST), 48, 3);  // the 13th of 26
  driver.pressKey(BrwCtl::LIST, Key::End);
  EXPECT_EQ(driver.thumb(BrwCtl::LIST), 100);

  // Each drag lands on the rows of the letters at that share of the alphabet, and the thumb stays there.
  std::string before;
  for (const int position : {25, 50, 75, 95}) {
    driver.scroll(BrwCtl::LIST, Event::ScrollDrag, position);
    SCOPED_TRACE(position);
    const std::string now = current();
    const int letter = (now.at(0) - 'A') * 100 / 26;
    EXPECT_NEAR(letter, position, 5) << now;
    EXPECT_GT(now, before);
    if (driver.thumb(BrwCtl::LIST) != 100) {
      EXPECT_NEAR(*driver.thumb(BrwCtl::LIST), position, 4) << now;
    }
    before = now;
  }
  // The ends of the thumb are the ends of the list.
  driver.scroll(BrwCtl::LIST, Event::ScrollDrag, 1);
  EXPECT_EQ(current(), "Ana");
  driver.scroll(BrwCtl::LIST, Event::ScrollDrag, 100);
  EXPECT_EQ(current(), "Zoe");
}

// Numbers 120 down to 10: a number's share of the range 10-120, counted from the top (120).
TEST_F(BrowseTest, ANumericThumbOnADescendingKeyGoesToTheNumberAtItsShare) {
  openOrders();
  EXPECT_EQ(driver.thumb(BrwCtl::LIST), 0);
  // 25 % from the top is 92.5 (93): the first number at or below it is 90, which stands at 27 %.
  driver.scroll(BrwCtl::LIST, Event::ScrollDrag, 25);
  EXPECT_EQ(currentOrder(), "90");
  EXPECT_EQ(orderNumbers(), (Names{"90", "80", "70", "60", "50"}));
  EXPECT_EQ(driver.thumb(BrwCtl::LIST), 27);
  // 60 % is 54: the list goes to 50, at 64 %.
  driver.scroll(BrwCtl::LIST, Event::ScrollDrag, 60);
  EXPECT_EQ(currentOrder(), "50");
  EXPECT_EQ(driver.thumb(BrwCtl::LIST), 64);
  // A row scrolled to shows where it stands (60: 55 %); a page that reaches the end shows 100.
  driver.pressKey(BrwCtl::LIST, Key::Up);
  EXPECT_EQ(currentOrder(), "60");
  EXPECT_EQ(driver.thumb(BrwCtl::LIST), 55);
  driver.pressKey(BrwCtl::LIST, Key::PageDownKey);
  EXPECT_EQ(currentOrder(), "10");
  EXPECT_EQ(driver.thumb(BrwCtl::LIST), 100);
}

TEST_F(BrowseTest, AResetFieldReloadsTheListWhenItChanges) {
  addNumbered(12);
  open(7, 0, {.fromEntry = true});
  EXPECT_EQ(names(), numbered(1, 5));
  driver.type(BrwCtl::FROM, "Nombre 05");
  EXPECT_EQ(names(), numbered(5, 9));
  driver.type(BrwCtl::FROM, "nombre 11");
  EXPECT_EQ(names(), numbered(11, 12));
  driver.type(BrwCtl::FROM, "Z");
  EXPECT_EQ(driver.rowCount(BrwCtl::LIST), 0);
  EXPECT_FALSE(driver.enabled(BrwCtl::CHANGE));
  driver.type(BrwCtl::FROM, "");
  EXPECT_EQ(names(), numbered(1, 5));
}

TEST_F(BrowseTest, AWholeListIsReadAtOnceAndScrollingMovesTheSelectionWithinIt) {
  addNumbered(12);
  addAffiliate(8, "Otro Comercio");
  open(7, 0, {.loaded = true});
  ASSERT_EQ(driver.rowCount(BrwCtl::LIST), 12);
  EXPECT_EQ(names(), numbered(1, 5));  // the rows shown
  EXPECT_EQ(current(), "Nombre 01");
  driver.pressKey(BrwCtl::LIST, Key::End);
  EXPECT_EQ(driver.choice(BrwCtl::LIST), 12);
  EXPECT_EQ(names(), numbered(8, 12));
  driver.pressKey(BrwCtl::LIST, Key::PageUpKey);
  EXPECT_EQ(driver.choice(BrwCtl::LIST), 7);
  driver.pressKey(BrwCtl::LIST, Key::PageUpKey);
  driver.pressKey(BrwCtl::LIST, Key::PageUpKey);
  EXPECT_EQ(driver.choice(BrwCtl::LIST), 1);
  driver.pressKey(BrwCtl::LIST, Key::Up);
  EXPECT_EQ(driver.choice(BrwCtl::LIST), 1);
  for (int i = 0; i < 6; ++i) driver.pressKey(BrwCtl::LIST, Key::Down);
  EXPECT_EQ(driver.choice(BrwCtl::LIST), 7);
  EXPECT_EQ(current(), "Nombre 07");
  // A drag takes the selection to that share of the rows.
  driver.scroll(BrwCtl::LIST, Event::ScrollDrag, 50);
  EXPECT_EQ(driver.choice(BrwCtl::LIST), 6);
  EXPECT_EQ(current(), "Nombre 06");
  // The locator finds a row within the list; a changed row is found again after the form.
  driver.pressKey(BrwCtl::LIST, 'N', 'n');
  for (const char c : std::string("OMBRE 1")) driver.pressKey(BrwCtl::LIST, c, c);
  EXPECT_EQ(current(), "Nombre 10");
  driver.press(BrwCtl::CHANGE);
  ASSERT_EQ(driver.caption(), "Cambiando Registro");
  driver.type(procedures::TitularCtl::TIT_NOMBRE, "Nombre 00");
  driver.type(procedures::TitularCtl::TIT_CUIL, "27-28033514-8");
  driver.type(procedures::TitularCtl::TIT_FECHA_ALTA, "2/1/2024");
  driver.press(procedures::TitularCtl::OK);
  ASSERT_EQ(driver.caption(), "Titulares");
  EXPECT_EQ(driver.rowCount(BrwCtl::LIST), 12);
  EXPECT_EQ(driver.choice(BrwCtl::LIST), 1);
  EXPECT_EQ(current(), "Nombre 00");
}

}  // namespace
