// The deposit account form driven as a user would, over a real data store: it always edits the first row of
// BANCODEP, and while the table has none it saves what is entered as that first row.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/fields.h"
#include "procedures/update_banco.h"
#include "runtime/values/text.h"
#include "tests/procedures/table_procedure_fixture.h"

namespace {

using namespace runtime;
using dictionary::Table;
namespace Ctl = procedures::BancoCtl;

// Drives the deposit account form through the test framework over a fresh data store and reads
// BANCODEP back after each run. Each test seeds rows with anAccount, opens the form with openForm
// on its own thread, acts on controls through the driver and compares accounts() with the expected
// rows in record order. The request the form is called with never moves it off the first row, and
// an empty table gets its first row from what the user enters. kNacion is an accented bank name in
// the record's encoding.
const std::string kNacion{"Banco Nación"_cp};

// One BANCODEP row as read back, trailing blanks clipped so it compares with the text typed.
struct Account {
  std::int32_t id;
  std::string bank, number, code;
  friend bool operator==(const Account&, const Account&) = default;
};

// Lets gtest print an Account on failure; the bank name goes through toUtf8 from the record's
// encoding.
void PrintTo(const Account& a, std::ostream* os) {
  *os << a.id << " " << toUtf8(a.bank) << " " << a.number << " '" << a.code << "'";
}

class UpdateBancoTest : public testing_support::TableProcedureTest {
 protected:
  // The code defaults to empty, so rows added without one have a blank bank code.
  static void anAccount(std::string_view bank, std::string_view number, std::string_view code = "") {
    store(Table::BANCODEP, [&] {
      BAN1::NOMBRE = bank;
      BAN1::CUENTA = number;
      BAN1::CODIGO = code;
    });
  }

  static std::vector<Account> accounts() {
    return rowsOf<Account>(Table::BANCODEP, [] {
      return Account{BAN1::ID, std::string(BAN1::NOMBRE.clipped()), std::string(BAN1::CUENTA.clipped()),
                     std::string(BAN1::CODIGO.clipped())};
    });
  }

  // Started from the menu, where the thread's request is 0; a caller's other request changes nothing.
  void openForm(std::uint8_t request = 0) {
    // GlobalRequest is set inside the procedure's own thread, just before UpdateBanco runs, as a
    // caller would leave it.
    runProcedure([request] {
      GlobalRequest = request;
      procedures::UpdateBanco();
    });
  }
};

TEST_F(UpdateBancoTest, OpensTheFirstRowInChangeModeWhateverItsCallerAskedAndSavesItBack) {
  anAccount(kNacion, "123/4");
  anAccount("Banco Sur", "999");
  // Asked to insert, the form still opens the first row for change, and only that row is
  // rewritten: the second keeps id 2 and its data.
  openForm(InsertRecord);
  EXPECT_EQ(driver.caption(), "Cambiando Registro");
  EXPECT_EQ(driver.text(Ctl::BAN1_NOMBRE), kNacion);
  EXPECT_EQ(driver.text(Ctl::BAN1_CUENTA), "123/4");
  EXPECT_EQ(driver.tip(Ctl::OK), "Confirma y Actualiza el Formulario");
  EXPECT_EQ(driver.tip(Ctl::CANCEL), "Cancela Operación"_cp);
  driver.type(Ctl::BAN1_CUENTA, "456-7");
  driver.press(Ctl::OK);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_EQ(accounts(), (std::vector<Account>{{1, kNacion, "456-7", ""}, {2, "Banco Sur", "999", ""}}));
  EXPECT_TRUE(driver.messages().empty());
}

TEST_F(UpdateBancoTest, OnAnEmptyTableTheAccountEnteredBecomesTheFirstRowAndIsEditedFromThenOn) {
  // With no row yet the fields start blank; OK stores the entry as id 1, and the next opening
  // edits that row instead of adding another.
  openForm();
  EXPECT_EQ(driver.text(Ctl::BAN1_NOMBRE), "");
  driver.type(Ctl::BAN1_NOMBRE, kNacion);
  driver.type(Ctl::BAN1_CUENTA, "123/4");
  driver.press(Ctl::OK);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_EQ(accounts(), (std::vector<Account>{{1, kNacion, "123/4", ""}}));

  openForm();
  EXPECT_EQ(driver.caption(), "Cambiando Registro");
  EXPECT_EQ(driver.text(Ctl::BAN1_NOMBRE), kNacion);
  driver.type(Ctl::BAN1_CUENTA, "555");
  driver.press(Ctl::OK);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(accounts(), (std::vector<Account>{{1, kNacion, "555", ""}}));
  EXPECT_TRUE(driver.messages().empty());
}

TEST_F(UpdateBancoTest, ClosingWithoutChangesAsksNothingAndLeavesTheTableAsItWas) {
  // Once on an empty table and once with a row: closing at once cancels without a question and
  // leaves the rows as read before.
  for (const bool withRow : {false, true}) {
    SCOPED_TRACE(withRow);
    if (withRow) anAccount("Banco Sur", "999");
    const std::vector<Account> before = accounts();
    openForm();
    driver.closeWindow();
    ASSERT_TRUE(driver.finished());
    EXPECT_EQ(response, RequestCancelled);
    EXPECT_EQ(accounts(), before) << "an empty table gets back the number the form reserved";
    EXPECT_TRUE(driver.messages().empty());
  }
}

TEST_F(UpdateBancoTest, ClosingAfterAChangeAsksWhetherToCancelIt) {
  anAccount("Banco Sur", "999");
  openForm();
  driver.type(Ctl::BAN1_CUENTA, "1000");
  // The answer is queued before the close so the question gets it; No keeps the form open, and the
  // later Yes closes it with the stored row unchanged.
  driver.answerNext(Button::No);
  driver.closeWindow();
  ASSERT_FALSE(driver.finished()) << "not cancelling keeps the form open";
  ASSERT_EQ(driver.messages().size(), 1u);
  EXPECT_EQ(driver.messages()[0].caption, "Cambios no seran Realizados!");
  driver.answerNext(Button::Yes);
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(accounts(), (std::vector<Account>{{1, "Banco Sur", "999", ""}}));
}

TEST_F(UpdateBancoTest, TheBankCodeTheSlipsBeginWithIsShownEditedAndSavedWithTheAccount) {
  anAccount(kNacion, "123/4", "00123");
  openForm();
  EXPECT_EQ(driver.text(Ctl::BAN1_CODIGO), "00123");
  // Below "Cuenta:", and wide enough for its five characters.
  EXPECT_GT(driver.place(Ctl::BAN1_CODIGO).y, driver.place(Ctl::BAN1_CUENTA).y);
  driver.type(Ctl::BAN1_CODIGO, "285");
  driver.press(Ctl::OK);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(accounts(), (std::vector<Account>{{1, kNacion, "123/4", "285"}}));

  EXPECT_TRUE(driver.messages().empty());

  // More than the field's five characters is refused with the reason, not cut.
  openForm();
  driver.answerNext(Button::Ok);
  driver.type(Ctl::BAN1_CODIGO, "1234567");
  ASSERT_EQ(driver.messages().size(), 1u);
  EXPECT_EQ(driver.messages()[0].text, "El texto tiene 7 caracteres y el campo admite como máximo 5."_cp);
  driver.type(Ctl::BAN1_CODIGO, "12345");
  driver.press(Ctl::OK);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(accounts(), (std::vector<Account>{{1, kNacion, "123/4", "12345"}}));
}

TEST_F(UpdateBancoTest, TheBankCodeKeepsItsLettersInCapitalsAndRefusesWhatTheBarCodesCannotCarry) {
  struct Case {
    std::string typed, stored;  // stored empty: refused
  };
  const std::vector<Case> cases = {{"ab-12", "AB-12"}, {"0 1/7", "0 1/7"}, {"$+%.z", "$+%.Z"},
                                   {"a*b", ""},        {"12#4", ""},       {std::string("ñ12"_cp), ""}};
  anAccount(kNacion, "123/4", "00123");
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.typed));
    // Each case starts from what the previous one saved, so the code to compare with is read
    // afresh.
    const std::string before = accounts().at(0).code;
    const std::size_t seen = driver.messages().size();
    openForm();
    // The Ok for the refusal is queued before typing, because the refusal appears as soon as the
    // code is entered.
    if (c.stored.empty()) driver.answerNext(Button::Ok);
    driver.type(Ctl::BAN1_CODIGO, c.typed);
    if (c.stored.empty()) {
      ASSERT_EQ(driver.messages().size(), seen + 1);
      EXPECT_NE(driver.messages()[seen].text.find("El código del banco sólo puede tener letras"_cp), std::string::npos)
          << toUtf8(driver.messages()[seen].text);
      // "&Aceptar" right after the refusal asks again and stores nothing.
      driver.answerNext(Button::Ok);
      driver.press(Ctl::OK);
      EXPECT_FALSE(driver.finished());
      EXPECT_EQ(driver.messages().size(), seen + 2);
      EXPECT_EQ(accounts().at(0).code, before);
      // A valid code lets the form close so the loop can go on.
      driver.type(Ctl::BAN1_CODIGO, "00285");
    } else {
      EXPECT_EQ(driver.text(Ctl::BAN1_CODIGO), c.stored) << "shown as it will be printed";
      EXPECT_EQ(driver.messages().size(), seen);
    }
    driver.press(Ctl::OK);
    ASSERT_TRUE(driver.finished());
    EXPECT_EQ(accounts().at(0).code, c.stored.empty() ? "00285" : c.stored);
  }
}

// changeFirst rewrites row 1's code while the form holds it open, so the save is refused, the
// field shows the other station's code and the table keeps it. Retyping that text puts the focus
// in the field, and Ctrl+H then brings back the user's 00777, which the next OK saves.
TEST_F(UpdateBancoTest, ACodeChangedMeanwhileAtAnotherStationIsNotOverwrittenAndTheHistoryKeyBringsTheUsersBack) {
  anAccount(kNacion, "123/4", "00123");
  openForm();
  // Another station changes the code while the form is open.
  changeFirst(Table::BANCODEP, [] { BAN1::CODIGO = "00999"; });
  driver.type(Ctl::BAN1_CODIGO, "00777");
  driver.answerNext(Button::Ok);
  driver.press(Ctl::OK);
  ASSERT_EQ(driver.messages().size(), 1u);
  EXPECT_EQ(driver.messages()[0].caption, "Registro no Actualizado");
  EXPECT_EQ(driver.text(Ctl::BAN1_CODIGO), "00999") << "the other station's code is shown";
  EXPECT_EQ(accounts().at(0).code, "00999") << "and not overwritten";

  driver.type(Ctl::BAN1_CODIGO, driver.text(Ctl::BAN1_CODIGO));  // into the field, as a click would
  driver.pressKey(Ctl::BAN1_CODIGO, Key::CtrlH);
  EXPECT_EQ(driver.text(Ctl::BAN1_CODIGO), "00777");
  driver.press(Ctl::OK);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(accounts(), (std::vector<Account>{{1, kNacion, "123/4", "00777"}}));
}

}  // namespace
