// Update forms over real tables of a scratch data directory, driven as a user would: the form names its
// primary table by its relation manager, and every insert, change, delete and reserved number goes through the
// tables' own managers. Other stations are threads with connections of their own.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "dictionary/fields.h"
#include "dictionary_access/access.h"
#include "dictionary_access/dictionary_init.h"
#include "dictionary_access/relate.h"
#include "runtime/values/text.h"
#include "tests/support/scratch_store.h"
#include "tests/support/window_framework_test.h"

namespace {

using namespace runtime;
using dictionary::Table;

namespace Ctl {
enum : ControlId { FIRST = 1, SECOND, OK, CANCELAR, GUARDAR };
}

struct FormSettings {
  std::uint8_t request = 0;
  std::uint8_t insertAction = 2;
  std::uint8_t deleteAction = 2;
  bool refuseNewRecord = false;  // PrimeFields answers cancelled
  int historyKey = 0;            // restores the focused entry as it was at the last completion
};

// What the form shows: entries FIRST and SECOND bound to the second and third fields of its table.
struct Entries {
  Binding first, second;
};

// A small update form over one table, laid out as the program's forms are: Init opens the table through its
// relation manager, names it as the primary table and the update file, and primes the record before the
// window opens; Kill closes the table.
class TableForm : public ui::WindowManager {
 public:
  TableForm(Table table, Entries entries, FormSettings settings)
      : table_(table), entries_(std::move(entries)), settings_(settings), history_(dictionary::tableDef(table)) {}

  Level Init() override {
    Request = settings_.request;
    if (const Level level = WindowManager::Init(); level != Level::Benign) return level;
    dictionary::access::TableRelation& relation = *dictionary::access::relatePointer(table_);
    relation.Open();
    FilesOpened = true;
    SetPrimary(relation);
    AddUpdateFile(*dictionary::access::accessPointer(table_));
    InsertAction = settings_.insertAction;
    DeleteAction = settings_.deleteAction;
    FirstField = Ctl::FIRST;
    SaveControl = Ctl::GUARDAR;
    HistoryKey = settings_.historyKey;
    if (HistoryKey != 0) {
      AddHistoryFile(dictionary::record(table_), history_);
      AddHistoryField(Ctl::FIRST, 2);
      AddHistoryField(Ctl::SECOND, 3);
    }
    AddItem(Ctl::CANCELAR, RequestCancelled);
    if (Request == ViewRecord) {
      CancelAction = 0;
    } else {
      OKControl = Ctl::OK;
      if (PrimeUpdate() != Level::Benign) return Level::Notify;
    }
    WindowDef w("Ficha");
    w.at(0, 0, 200, 80);
    w.add(entry(Ctl::FIRST, entries_.first, "s30").at(8, 8, 150, 10));
    w.add(entry(Ctl::SECOND, entries_.second, "s30").at(8, 22, 150, 10));
    w.add(button(Ctl::OK, "&Aceptar").at(8, 60, 40, 14));
    w.add(button(Ctl::CANCELAR, "&Cancelar").at(52, 60, 40, 14));
    w.add(button(Ctl::GUARDAR, "&Guardar").at(96, 60, 40, 14));
    Open(std::move(w));
    SetAlerts();
    return Level::Benign;
  }

  void PrimeFields() override {
    if (settings_.refuseNewRecord) Response = RequestCancelled;
  }

  Level Kill() override {
    const Level level = WindowManager::Kill();
    if (FilesOpened) dictionary::access::relatePointer(table_)->Close();
    FilesOpened = false;
    return level;
  }

 private:
  Table table_;
  Entries entries_;
  FormSettings settings_;
  RecordBuffer history_;
};

const KeyDef& primaryKey(Table table) { return dictionary::tableDef(table).keys.front(); }

// Makes record id of table current, as a browse leaves it before it runs a change or delete form.
void fetch(Table table, std::int32_t id) {
  dictionary::access::TableAccess& access = *dictionary::access::accessPointer(table);
  access.GetBuffer().clear();
  access.GetBuffer().setLong(*primaryKey(table).parts[0].field, id);
  ASSERT_EQ(access.TryFetch(primaryKey(table)), Level::Benign);
}

// A new record primed with its reserved number, as a browse leaves it before it runs an insert form.
void primeNew(Table table) { ASSERT_EQ(dictionary::access::accessPointer(table)->PrimeRecord(), Level::Benign); }

class TableFormTest : public testing_support::WindowFrameworkTest {
 protected:
  // The procedures use the members below, which go before the driver.
  ~TableFormTest() override { driver.endProcedures(); }

  // Runs the form on a procedure thread with its own dictionary. `before` runs there first with the table
  // open, as the calling browse holds it; what the first entry's field holds when the form has ended goes to
  // `left`.
  void open(Table table, Entries entries, FormSettings settings, std::function<void()> before = {}) {
    driver.start([=, this] {
      dictionary::access::DctInit();
      dictionary::access::TableRelation& relation = *dictionary::access::relatePointer(table);
      relation.Open();
      if (before) before();
      TableForm form(table, entries, settings);
      response = form.Run();
      opened = form.Opened;
      left = clip(plainText(entries.first.get()));
      relation.Close();
      dictionary::access::DctKill();
    });
  }

  // Work of another station: a thread with a connection and a dictionary of its own.
  static void onOtherStation(const std::function<void()>& work) {
    std::thread station([&] {
      dictionary::access::DctInit();
      work();
      dictionary::access::DctKill();
    });
    station.join();
  }

  static std::int32_t addBank(std::string_view descripcion, std::string_view domicilio = "") {
    std::int32_t id = 0;
    onOtherStation([&] {
      dictionary::access::TableAccess& bancos = *Access::BANCOS;
      bancos.Open();
      EXPECT_EQ(bancos.PrimeRecord(), Level::Benign);
      BAN::DESCRIPCION = descripcion;
      BAN::DOMICILIO = domicilio;
      EXPECT_EQ(bancos.Insert(), Level::Benign);
      id = BAN::ID;
      bancos.Close();
    });
    return id;
  }

  // The banks stored, "description|address" in number order, as another station reads them.
  static std::vector<std::string> banks() {
    std::vector<std::string> out;
    onOtherStation([&] {
      dictionary::access::TableAccess& bancos = *Access::BANCOS;
      bancos.Open();
      bancos.GetBuffer().clear();
      EXPECT_EQ(bancos.SetKeyPosition(primaryKey(Table::BANCOS)), Level::Benign);
      while (bancos.TryNext() == Level::Benign) {
        out.push_back(std::string(BAN::DESCRIPCION.clipped()) + "|" + std::string(BAN::DOMICILIO.clipped()));
      }
      bancos.Close();
    });
    return out;
  }

  std::vector<std::string> captionsAsked() const {
    std::vector<std::string> out;
    for (const ShownMessage& m : driver.messages()) out.push_back(m.caption);
    return out;
  }

  static Entries bankEntries() { return {bind(BAN::DESCRIPCION), bind(BAN::DOMICILIO)}; }

  void openBank(FormSettings settings, std::function<void()> before = {}) {
    open(Table::BANCOS, bankEntries(), settings, std::move(before));
  }

  testing_support::ScratchStore dir;
  std::atomic<bool> opened{false};
  std::string left;
};

TEST_F(TableFormTest, ADeleteRequestNeverOpensTheFormAndAnswersCompletedOnlyWhenTheRecordIsGone) {
  struct Case {
    const char* what;
    std::uint8_t deleteAction;
    std::vector<int> answers;  // to the confirmation, then to anything the failure asks
    bool referenced;           // a payment order names the bank: the delete is refused (restrict)
    std::uint8_t response;
    std::vector<std::string> asked;
  };
  const Case cases[] = {
      {"confirmed", 2, {Button::Yes}, false, RequestCompleted, {"Confirmar Borrado"}},
      {"declined", 2, {Button::No}, false, RequestCancelled, {"Confirmar Borrado"}},
      {"without asking", 4, {}, false, RequestCompleted, {}},
      {"refused by a payment order",
       4,
       {Button::Ok},
       true,
       RequestCancelled,
       {"Error de Integridad Referencial (Borrado)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::int32_t id = addBank("Banco Nacion");
    if (c.referenced) {
      onOtherStation([&] {
        Access::ORDENPAGO->Open();
        ASSERT_EQ(Access::ORDENPAGO->PrimeRecord(), Level::Benign);
        ORD::BANCO = id;
        ASSERT_EQ(Access::ORDENPAGO->Insert(), Level::Benign);
        Access::ORDENPAGO->Close();
      });
    }
    const std::size_t before = banks().size();
    const std::size_t askedBefore = driver.messages().size();
    for (const int answer : c.answers) driver.answerNext(answer);
    openBank({.request = DeleteRecord, .deleteAction = c.deleteAction}, [id] { fetch(Table::BANCOS, id); });
    ASSERT_TRUE(driver.finished());
    EXPECT_FALSE(opened);
    EXPECT_EQ(response, c.response);
    EXPECT_EQ(banks().size(), c.response == RequestCompleted ? before - 1 : before);
    std::vector<std::string> asked = captionsAsked();
    asked.erase(asked.begin(), asked.begin() + static_cast<std::ptrdiff_t>(askedBefore));
    EXPECT_EQ(asked, c.asked);
  }
}

TEST_F(TableFormTest, ClosingAnUnchangedInsertFormAnswersCancelledAndRemovesTheReservedRecord) {
  addBank("Banco Nacion");
  openBank({.request = InsertRecord}, [] { primeNew(Table::BANCOS); });
  ASSERT_EQ(banks().size(), 2u) << "the number is reserved by a blank record";
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCancelled);
  EXPECT_EQ(banks(), std::vector<std::string>{"Banco Nacion|"});
  EXPECT_TRUE(driver.messages().empty());
}

TEST_F(TableFormTest, ClosingAChangedInsertFormAsksSaveChangesAndSavesOrRemovesTheRecordAsAnswered) {
  struct Case {
    int answer;
    std::uint8_t response;
    std::vector<std::string> stored;
  };
  const Case cases[] = {
      {Button::No, RequestCancelled, {}},
      {Button::Yes, RequestCompleted, {"Banco Sur|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    openBank({.request = InsertRecord}, [] { primeNew(Table::BANCOS); });
    driver.type(Ctl::FIRST, "Banco Sur");
    driver.answerNext(c.answer);
    driver.closeWindow();
    ASSERT_TRUE(driver.finished());
    ASSERT_FALSE(driver.messages().empty());
    EXPECT_EQ(driver.messages().back().caption, "Guardar Registro");
    EXPECT_EQ(response, c.response);
    EXPECT_EQ(banks(), c.stored);
  }
}

TEST_F(TableFormTest, CancellingTheQuestionKeepsTheNewRecordReservedAndTheFormOpen) {
  openBank({.request = InsertRecord}, [] { primeNew(Table::BANCOS); });
  driver.type(Ctl::FIRST, "Banco Sur");
  driver.answerNext(Button::Cancel);
  driver.closeWindow();
  EXPECT_FALSE(driver.finished());
  EXPECT_EQ(driver.focus(), Ctl::FIRST);
  EXPECT_EQ(banks(), std::vector<std::string>{"|"}) << "only the reserved blank record";
  driver.press(Ctl::OK);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_EQ(banks(), std::vector<std::string>{"Banco Sur|"}) << "the reserved record became the new bank";
}

TEST_F(TableFormTest, InsertActionThreeInsertsRecordAfterRecordAndLeavesTheLastOneInTheBuffer) {
  openBank({.request = InsertRecord, .insertAction = 3}, [] { primeNew(Table::BANCOS); });
  driver.type(Ctl::FIRST, "Primero");
  driver.type(Ctl::SECOND, "Calle 1");
  driver.press(Ctl::OK);
  EXPECT_EQ(driver.text(Ctl::FIRST), "") << "a fresh record to fill";
  EXPECT_EQ(driver.focus(), Ctl::FIRST);
  driver.type(Ctl::FIRST, "Segundo");
  driver.press(Ctl::OK);
  EXPECT_EQ(banks(), (std::vector<std::string>{"Primero|Calle 1", "Segundo|", "|"})) << "the third number is reserved";
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_EQ(banks(), (std::vector<std::string>{"Primero|Calle 1", "Segundo|"}));
  EXPECT_EQ(left, "Segundo") << "the caller finds the last record inserted";
  EXPECT_TRUE(driver.messages().empty());
}

TEST_F(TableFormTest, TheSaveButtonDoesNothingUnderViewAndWritesWithoutClosingUnderAChange) {
  const std::int32_t id = addBank("Banco Nacion", "Rivadavia 1");
  openBank({.request = ViewRecord}, [id] { fetch(Table::BANCOS, id); });
  driver.type(Ctl::SECOND, "Mitre 9");
  driver.press(Ctl::GUARDAR);
  EXPECT_FALSE(driver.finished());
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCancelled);
  EXPECT_EQ(banks(), std::vector<std::string>{"Banco Nacion|Rivadavia 1"});

  openBank({.request = ChangeRecord}, [id] { fetch(Table::BANCOS, id); });
  driver.type(Ctl::SECOND, "Mitre 9");
  driver.press(Ctl::GUARDAR);
  EXPECT_FALSE(driver.finished());
  EXPECT_EQ(banks(), std::vector<std::string>{"Banco Nacion|Mitre 9"});
  driver.closeWindow();  // nothing unsaved: no question
  ASSERT_TRUE(driver.finished());
  EXPECT_TRUE(driver.messages().empty());
}

TEST_F(TableFormTest, RunAnswersCancelledWhenInitFailsAndLeavesNoReservedRecordBehind) {
  addBank("Banco Nacion");
  openBank({.request = InsertRecord, .refuseNewRecord = true}, [] { primeNew(Table::BANCOS); });
  ASSERT_TRUE(driver.finished());
  EXPECT_FALSE(opened);
  EXPECT_EQ(response, RequestCancelled);
  EXPECT_EQ(banks(), std::vector<std::string>{"Banco Nacion|"});
}

TEST_F(TableFormTest, AChangeAnotherStationMadeFirstIsNotOverwrittenAndItsValuesAreShown) {
  // With a history key the form says so with msg::ChangedElsewhereShown, which offers the key to bring the user's
  // change back.
  struct Case {
    int historyKey;
    std::string asked;
  };
  const Case cases[] = {{0, "Registro no fue Actualizado"}, {Key::CtrlH, "Registro no Actualizado"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.historyKey);
    const std::int32_t id = addBank("Banco Nacion", "Rivadavia 1");
    const std::string stored = "Banco Nacion|Cambiado en otra caja";
    openBank({.request = ChangeRecord, .historyKey = c.historyKey}, [id] { fetch(Table::BANCOS, id); });
    onOtherStation([id] {
      Access::BANCOS->Open();
      fetch(Table::BANCOS, id);
      BAN::DOMICILIO = "Cambiado en otra caja";
      EXPECT_EQ(Access::BANCOS->Update(), Level::Benign);
      Access::BANCOS->Close();
    });
    const std::size_t askedBefore = driver.messages().size();
    driver.type(Ctl::SECOND, "Mitre 9");
    driver.answerNext(Button::Ok);
    driver.press(Ctl::OK);
    ASSERT_EQ(driver.messages().size(), askedBefore + 1);
    EXPECT_EQ(driver.messages().back().caption, c.asked);
    EXPECT_FALSE(driver.finished());
    EXPECT_EQ(driver.text(Ctl::SECOND), "Cambiado en otra caja");
    EXPECT_EQ(driver.focus(), Ctl::FIRST);
    EXPECT_EQ(banks().back(), stored) << "nothing overwritten";

    // Seen the other station's change, the user makes theirs again, and now it is saved over it.
    if (c.historyKey != 0) {
      driver.type(Ctl::SECOND, driver.text(Ctl::SECOND));  // into the field, as a click would
      driver.pressKey(Ctl::SECOND, c.historyKey);
    } else {
      driver.type(Ctl::SECOND, "Mitre 9");
    }
    EXPECT_EQ(driver.text(Ctl::SECOND), "Mitre 9");
    driver.press(Ctl::OK);
    ASSERT_TRUE(driver.finished());
    EXPECT_EQ(response, RequestCompleted);
    EXPECT_EQ(banks().back(), "Banco Nacion|Mitre 9");
  }
}

TEST_F(TableFormTest, AChangeTheTableRefusesAsksUpdateFailedRetry) {
  // Two businesses may not share a name: renaming one to the other's is refused by the table.
  std::int32_t first = 0;
  onOtherStation([&] {
    dictionary::access::TableAccess& comercio = *Access::COMERCIO;
    comercio.Open();
    for (const char* name : {"Almacen Uno", "Almacen Dos"}) {
      ASSERT_EQ(comercio.PrimeRecord(), Level::Benign);
      COM1::RAZONSOCIAL = name;
      ASSERT_EQ(comercio.Insert(), Level::Benign);
      if (first == 0) first = COM1::ID;
    }
    comercio.Close();
  });
  const auto storedName = [first] {
    std::string name;
    onOtherStation([&] {
      Access::COMERCIO->Open();
      fetch(Table::COMERCIO, first);
      name = std::string(COM1::RAZONSOCIAL.clipped());
      Access::COMERCIO->Close();
    });
    return name;
  };
  struct Case {
    int answer;
    bool ends;
    std::uint8_t response;
  };
  const Case cases[] = {{Button::No, true, RequestCancelled}, {Button::Cancel, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const std::size_t askedBefore = driver.messages().size();
    open(Table::COMERCIO, {bind(COM1::RAZONSOCIAL), bind(COM1::NROEMPRESA)}, {.request = ChangeRecord},
         [first] { fetch(Table::COMERCIO, first); });
    driver.type(Ctl::FIRST, "Almacen Dos");
    driver.answerNext(Button::Ok);   // the table refuses the duplicate name
    driver.answerNext(Button::Yes);  // try again: refused again
    driver.answerNext(Button::Ok);
    driver.answerNext(c.answer);
    if (c.ends) driver.answerNext(Button::No);  // closing with the change unsaved asks about it once more
    driver.press(Ctl::OK);
    std::vector<std::string> asked = captionsAsked();
    asked.erase(asked.begin(), asked.begin() + static_cast<std::ptrdiff_t>(askedBefore));
    std::vector<std::string> expected{"Registro no fue Actualizado", "Error al Actualizar",
                                      "Registro no fue Actualizado", "Error al Actualizar"};
    if (c.ends) expected.push_back("Guardar Registro");
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(driver.finished(), c.ends);
    EXPECT_EQ(storedName(), "Almacen Uno");
    if (!c.ends) {
      EXPECT_EQ(driver.focus(), Ctl::FIRST);
      driver.type(Ctl::FIRST, "Almacen Tres");
      driver.press(Ctl::OK);
      EXPECT_EQ(storedName(), "Almacen Tres");
    }
    ASSERT_TRUE(driver.finished());
    EXPECT_EQ(response, c.ends ? c.response : RequestCompleted);
  }
}

}  // namespace
