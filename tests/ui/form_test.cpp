// The record work of an update form driven as a user would, over a table kept in memory whose writes fail at
// will: the questions and paths that need a write to fail once and then succeed, or to fail again and again
// (retries, failed saves, msg::CancelChanges, InsertAction 4). table_form_test.cpp drives forms over real tables.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dictionary/fields.h"
#include "memory_table.h"
#include "runtime/values/text.h"
#include "tests/support/window_framework_test.h"

namespace {

using namespace runtime;
using testing_support::MemoryTable;

namespace Ctl {
// The ids count up from 1: DESCRIPCION 1, DOMICILIO 2, OK 3, CANCELAR 4, GUARDAR 5.
enum : ControlId { DESCRIPCION = 1, DOMICILIO, OK, CANCELAR, GUARDAR };
}

// Tests override only what they need with designated initializers. For example, {.request =
// ChangeRecord, .cancelAction = 2} keeps insertAction and deleteAction at 2.
struct FormSettings {
  std::uint8_t request = 0;
  std::uint8_t insertAction = 2;
  std::uint8_t deleteAction = 2;
  std::uint8_t cancelAction = 3;
  bool disableCancel = false;
};

// A bank's form over the BANCOS record, laid out as the program's forms are: its Init primes the record
// before the window opens.
class BankForm : public ui::WindowManager {
 public:
  // Holds the table by reference; in the fixture it is owned by FormTest::table, which outlives
  // the run.
  BankForm(MemoryTable& table, FormSettings settings) : table_(table), settings_(settings) {}

  // Request is set before the base Init and the actions after it. A non-Benign level from the base
  // returns before any window is built.
  Level Init() override {
    Request = settings_.request;
    const Level level = WindowManager::Init();
    if (level != Level::Benign) return level;
    Primary = &table_;
    InsertAction = settings_.insertAction;
    DeleteAction = settings_.deleteAction;
    CancelAction = settings_.cancelAction;
    DisableCancelButton = settings_.disableCancel;
    FirstField = Ctl::DESCRIPCION;
    SaveControl = Ctl::GUARDAR;
    AddItem(Ctl::CANCELAR, RequestCancelled);
    // A view gets no OK control and no cancel question. Every other request primes the record
    // through PrimeUpdate, and a failure there returns Notify with no window opened.
    if (Request == ViewRecord) {
      CancelAction = 0;
    } else {
      OKControl = Ctl::OK;
      if (PrimeUpdate() != Level::Benign) return Level::Notify;
    }
    WindowDef w("Banco");
    w.at(0, 0, 200, 80);
    // required() makes the description mandatory before the record can be written.
    w.add(entry(Ctl::DESCRIPCION, bind(BAN::DESCRIPCION), "s40").at(8, 8, 150, 10).required());
    w.add(entry(Ctl::DOMICILIO, bind(BAN::DOMICILIO), "s40").at(8, 22, 150, 10));
    w.add(button(Ctl::OK, "&Aceptar").at(8, 60, 40, 14));
    w.add(button(Ctl::CANCELAR, "&Cancelar").at(52, 60, 40, 14));
    w.add(button(Ctl::GUARDAR, "&Guardar").at(96, 60, 40, 14));
    Open(std::move(w));
    return Level::Benign;
  }

 private:
  MemoryTable& table_;
  FormSettings settings_;
};

class FormTest : public testing_support::WindowFrameworkTest {
 protected:
  // The procedures use the members below, which go before the driver.
  ~FormTest() override { driver.endProcedures(); }

  // Runs the form on a thread of its own, after `before` has set its table up.
  void open(FormSettings settings, std::function<void(MemoryTable&)> before = {}) {
    // This lambda runs on the driver's procedure thread. The table is built there, so each open
    // replaces the last, and the test reads it once driver.finished() holds.
    driver.start([this, settings, before = std::move(before)] {
      table = std::make_unique<MemoryTable>(dictionary::record(dictionary::Table::BANCOS));
      if (before) before(*table);
      BankForm form(*table, settings);
      response = form.Run();
    });
  }

  // Stores the one bank row that change and delete forms work on.
  static void aBank(MemoryTable& table) {
    table.store([](RecordBuffer&) {
      BAN::DESCRIPCION = "Banco Nación"_cp;
      BAN::DOMICILIO = "Rivadavia 1";
    });
  }

  std::vector<std::string> descriptions() const {
    std::vector<std::string> out;
    // fields[1] of BANCOS's definition is read by position as the description.
    for (const auto& [id, row] : table->rows()) {
      out.emplace_back(clip(row.getString(dictionary::tableDef(dictionary::Table::BANCOS).fields[1])));
    }
    return out;
  }

  // These are the captions of every box shown so far, in order, including those of an earlier open
  // in the same test.
  std::vector<std::string> captionsAsked() const {
    std::vector<std::string> out;
    for (const ShownMessage& m : driver.messages()) out.push_back(m.caption);
    return out;
  }

  std::unique_ptr<MemoryTable> table;
};

// Answers are queued before the action that raises the box. In the first run, No keeps the form
// open and Yes closes it, asking the same question each time.
TEST_F(FormTest, WithoutTheSaveBitClosingAChangedFormAsksWhetherToCancelAndWithNoActionItJustCloses) {
  open({.request = ChangeRecord, .cancelAction = 2}, aBank);
  driver.type(Ctl::DOMICILIO, "Mitre 9");
  driver.answerNext(Button::No);
  driver.closeWindow();
  EXPECT_FALSE(driver.finished()) << "not cancelling keeps the form open";
  EXPECT_EQ(captionsAsked(), std::vector<std::string>{"Cambios no seran Realizados!"});
  driver.answerNext(Button::Yes);
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCancelled);

  // The list still holds the first run's questions. A size of 2 after this close shows
  // cancelAction 0 asked nothing more.
  open({.request = ChangeRecord, .cancelAction = 0}, aBank);
  driver.type(Ctl::DOMICILIO, "Mitre 9");
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(captionsAsked().size(), 2u) << "no further question";
  EXPECT_EQ(response, RequestCancelled);
  EXPECT_EQ(table->updates(), 0);
}

// Yes clears the form for another record, which the test leaves by closing. Either way exactly one
// row is stored.
TEST_F(FormTest, InsertActionFourAsksWhetherToAddAnother) {
  for (const int answer : {Button::Yes, Button::No}) {
    SCOPED_TRACE(answer);
    open({.request = InsertRecord, .insertAction = 4}, [](MemoryTable& t) { t.primeRecord(); });
    driver.type(Ctl::DESCRIPCION, "Uno");
    driver.answerNext(answer);
    driver.press(Ctl::OK);
    EXPECT_EQ(driver.messages().back().caption, "Registro Agregado");
    EXPECT_EQ(driver.finished(), answer == Button::No);
    if (answer == Button::Yes) {
      EXPECT_EQ(driver.text(Ctl::DESCRIPCION), "");
      driver.closeWindow();
    }
    ASSERT_TRUE(driver.finished());
    EXPECT_EQ(response, RequestCompleted);
    EXPECT_EQ(descriptions(), std::vector<std::string>{"Uno"});
  }
}

// One queued User failure makes the first update fail and the next one succeed. Cancel keeps the
// form open with focus on the first field, so a second OK stores the change.
TEST_F(FormTest, AFailedChangeAsksWhetherToTryAgain) {
  struct Case {
    std::vector<int> answers;
    bool ends;
    std::uint8_t response;
    std::string stored;
  };
  const Case cases[] = {
      {{Button::Yes}, true, RequestCompleted, "Mitre 9"},
      // Not retrying closes the form, and closing it with the change unsaved asks about it once more.
      {{Button::No, Button::No}, true, RequestCancelled, "Rivadavia 1"},
      {{Button::Cancel}, false, 0, "Rivadavia 1"},
  };
  // Reads fields[2], taken here as the address, of the only row.
  const auto domicilio = [this] {
    return std::string(
        clip(table->rows().begin()->second.getString(dictionary::tableDef(dictionary::Table::BANCOS).fields[2])));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers.front());
    open({.request = ChangeRecord}, [](MemoryTable& t) {
      aBank(t);
      t.updateFailures.push_back(Level::User);
    });
    driver.type(Ctl::DOMICILIO, "Mitre 9");
    for (const int answer : c.answers) driver.answerNext(answer);
    driver.press(Ctl::OK);
    EXPECT_EQ(driver.messages().front().caption, "Error al Actualizar");
    EXPECT_EQ(driver.finished(), c.ends);
    EXPECT_EQ(domicilio(), c.stored);
    if (!c.ends) {
      EXPECT_EQ(driver.focus(), Ctl::DESCRIPCION);
      driver.press(Ctl::OK);  // the next try goes through
      EXPECT_EQ(domicilio(), "Mitre 9");
    }
    ASSERT_TRUE(driver.finished());
    EXPECT_EQ(response, c.ends ? c.response : RequestCompleted);
  }
}

// With no field touched, OK calls no update and the form answers cancelled.
TEST_F(FormTest, OkOnAnUnchangedRecordWritesNothingAndAnswersCancelled) {
  open({.request = ChangeRecord}, aBank);
  driver.press(Ctl::OK);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCancelled);
  EXPECT_EQ(table->updates(), 0);
}

// After a save, cancelling is disabled until a field changes again. A single update count shows
// the second save changed the inserted row instead of adding another.
TEST_F(FormTest, TheSaveButtonInsertsThenChangesAndKeepsTheFormOpen) {
  open({.request = InsertRecord, .disableCancel = true}, [](MemoryTable& t) { t.primeRecord(); });
  driver.type(Ctl::DESCRIPCION, "Banco Sur");
  driver.press(Ctl::GUARDAR);
  EXPECT_FALSE(driver.finished());
  EXPECT_EQ(descriptions(), std::vector<std::string>{"Banco Sur"});
  EXPECT_FALSE(driver.enabled(Ctl::CANCELAR)) << "the record is saved: cancelling would not undo it";
  driver.type(Ctl::DOMICILIO, "Mitre 9");
  EXPECT_TRUE(driver.enabled(Ctl::CANCELAR));
  driver.type(Ctl::DESCRIPCION, "Banco del Sur");
  driver.press(Ctl::GUARDAR);
  EXPECT_EQ(descriptions(), std::vector<std::string>{"Banco del Sur"});
  EXPECT_EQ(table->updates(), 1);
  driver.closeWindow();  // nothing unsaved: no question
  ASSERT_TRUE(driver.finished());
  EXPECT_TRUE(driver.messages().empty());
  EXPECT_EQ(descriptions(), std::vector<std::string>{"Banco del Sur"}) << "a saved record is not given back";
}

// The Notify failure uses up the one queued failure on the save. Closing then asks "Guardar
// Registro", and Yes saves again, making two updates.
TEST_F(FormTest, AFailedSaveStillAsksAboutTheChangesOnClose) {
  open({.request = ChangeRecord}, [](MemoryTable& t) {
    aBank(t);
    t.updateFailures.push_back(Level::Notify);
  });
  driver.type(Ctl::DOMICILIO, "Mitre 9");
  driver.press(Ctl::GUARDAR);
  EXPECT_EQ(table->updates(), 1);
  driver.answerNext(Button::Yes);
  driver.closeWindow();
  EXPECT_EQ(captionsAsked(), std::vector<std::string>{"Guardar Registro"});
  ASSERT_TRUE(driver.finished()) << "saved on the second try";
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_EQ(table->updates(), 2);
}

// The first run shows deleteAction 1 deletes on OK without asking. In the second run, Yes retries
// into the second queued failure and No gives up, leaving the row in place.
TEST_F(FormTest, ADeleteFormDeletesOnOkAndAsksAgainWhenTheDeleteFails) {
  open({.request = DeleteRecord, .deleteAction = 1}, aBank);
  EXPECT_FALSE(driver.finished()) << "the form waits for its OK";
  driver.press(Ctl::OK);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_TRUE(table->rows().empty());
  EXPECT_EQ(table->queries(), 0) << "the form itself was the confirmation";

  open({.request = DeleteRecord, .deleteAction = 1}, [](MemoryTable& t) {
    aBank(t);
    t.deleteFailures = {Level::Notify, Level::Notify};
  });
  driver.answerNext(Button::Yes);
  driver.answerNext(Button::No);
  driver.press(Ctl::OK);
  EXPECT_EQ(captionsAsked(), (std::vector<std::string>{"Error en Borrar Registro", "Error en Borrar Registro"}));
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCancelled);
  EXPECT_EQ(table->rows().size(), 1u);
}

// A Cancel level from the delete asks nothing and ends the form cancelled with the row kept.
TEST_F(FormTest, ADeleteTheUserDeclinesIsNotReportedAsDone) {
  open({.request = DeleteRecord, .deleteAction = 1}, [](MemoryTable& t) {
    aBank(t);
    t.deleteFailures.push_back(Level::Cancel);
  });
  driver.press(Ctl::OK);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCancelled);
  EXPECT_EQ(table->rows().size(), 1u);
}

}  // namespace
