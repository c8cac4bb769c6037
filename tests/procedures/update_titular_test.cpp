// The affiliate form driven as a user would, called as the affiliates list calls it, over a real data store:
// the fixed document type and sex, the checks of name, CUIL and date of joining, and the view request.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/fields.h"
#include "dictionary_access/relate.h"
#include "procedures/update_titular.h"
#include "runtime/values/date.h"
#include "runtime/values/text.h"
#include "tests/procedures/table_procedure_fixture.h"

namespace {

using namespace runtime;
using dictionary::Table;
namespace Ctl = procedures::TitularCtl;

// The stored CUIL has a wrong final digit. The first test still saves the row with this CUIL
// untouched, which shows the CUIL is checked only when its entry is edited.
const std::string kInvalidCuil = "20123456780";  // its check digit is 6

// One TITULAR row as the tests compare it, with text fields clipped of trailing blanks. The
// defaulted == lets EXPECT_EQ compare whole vectors of rows.
struct Affiliate {
  std::int32_t business;
  std::string name, cuil, address, document, sex;
  Date joined;
  friend bool operator==(const Affiliate&, const Affiliate&) = default;
};

// Lets gtest print an Affiliate field by field when a comparison fails.
void PrintTo(const Affiliate& a, std::ostream* os) {
  *os << a.business << " " << a.name << " " << a.cuil << " " << a.address << " " << a.document << " " << a.sex << " "
      << a.joined;
}

// The document "LE" and sex "Fem" differ from the "DNI" and "Mas" the form writes, so a save that
// overwrites them shows up in the comparison.
const Affiliate kStored{7, "PEREZ JUAN", kInvalidCuil, "Mitre 10", "LE", "Fem", makeDate(1, 3, 2020)};

class UpdateTitularTest : public testing_support::TableProcedureTest {
 protected:
  // Each test starts with exactly this one affiliate stored. openForm fetches it back by ID 1 for
  // the change and view requests.
  UpdateTitularTest() {
    store(Table::TITULAR, [] {
      TIT::COMERCIO = kStored.business;
      TIT::NOMBRE = kStored.name;
      TIT::CUIL = kStored.cuil;
      TIT::DOMICILIO_COBRO = kStored.address;
      TIT::TIPDOC = kStored.document;
      TIT::SEXO = kStored.sex;
      TIT::FECHA_ALTA = kStored.joined;
    });
  }

  // Reads every TITULAR row in store order. A test can then check the whole table, not just the
  // row it touched.
  static std::vector<Affiliate> affiliates() {
    return rowsOf<Affiliate>(Table::TITULAR, [] {
      return Affiliate{TIT::COMERCIO,
                       std::string(TIT::NOMBRE.clipped()),
                       std::string(TIT::CUIL.clipped()),
                       std::string(TIT::DOMICILIO_COBRO.clipped()),
                       std::string(TIT::TIPDOC.clipped()),
                       std::string(TIT::SEXO.clipped()),
                       TIT::FECHA_ALTA};
    });
  }

  // Calls the form as the affiliates list does: a new affiliate comes primed with its number and business, a
  // stored one (the first) is read into the buffer.
  void openForm(std::uint8_t request) {
    // The table is opened before the call and closed after it, around a procedure that reads and
    // writes it.
    runProcedure([request] {
      Relate::TITULAR->Open();
      // An insert starts from a primed blank record with business 9. That is why the added
      // affiliate is expected with business 9 and an empty address.
      if (request == InsertRecord) {
        Access::TITULAR->PrimeRecord();
        TIT::COMERCIO = 9;
      } else {
        // Change and view load the row with ID 1 through the first key of the table definition, so
        // the form opens on kStored.
        TIT::ID = 1;
        Access::TITULAR->Fetch(dictionary::tableDef(Table::TITULAR).keys[0]);
      }
      // Must be set before UpdateTitular runs: the caption, the read-only entries and what Aceptar
      // does all follow this request.
      GlobalRequest = request;
      procedures::UpdateTitular();
      Relate::TITULAR->Close();
    });
  }

  // Collects the texts of every message box shown during the test, across all openForm calls and
  // in order. Callers index into it with running counts.
  std::vector<std::string> messageTexts() const {
    std::vector<std::string> texts;
    for (const ShownMessage& m : driver.messages()) texts.push_back(m.text);
    return texts;
  }
};

TEST_F(UpdateTitularTest, EveryAffiliateSavedIsRecordedWithDniAndMas) {
  openForm(ChangeRecord);
  EXPECT_EQ(driver.caption(), "Cambiando Registro");
  EXPECT_EQ(driver.text(Ctl::TIT_NOMBRE), "PEREZ JUAN");
  EXPECT_EQ(driver.text(Ctl::TIT_FECHA_ALTA), "01/03/2020");
  driver.type(Ctl::TIT_DOMICILIO_COBRO, "Belgrano 5");
  driver.press(Ctl::OK);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
  Affiliate changed = kStored;
  changed.address = "Belgrano 5";
  changed.document = "DNI";
  changed.sex = "Mas";
  EXPECT_EQ(affiliates(), std::vector<Affiliate>{changed})
      << "the CUIL was not touched, so it was saved unchecked as it was";

  // The second call runs on the same store, so the expected table holds the changed row first and
  // the added one after it.
  openForm(InsertRecord);
  EXPECT_EQ(driver.caption(), "Insertando Registro");
  driver.type(Ctl::TIT_NOMBRE, "GOMEZ ANA");
  driver.type(Ctl::TIT_CUIL, "27-28033514-8");
  driver.type(Ctl::TIT_FECHA_ALTA, "2/1/2024");
  driver.press(Ctl::OK);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
  const Affiliate added{9, "GOMEZ ANA", "27-28033514-8", "", "DNI", "Mas", makeDate(2, 1, 2024)};
  EXPECT_EQ(affiliates(), (std::vector<Affiliate>{changed, added}));
  EXPECT_TRUE(messageTexts().empty());
}

TEST_F(UpdateTitularTest, AnEntryLeftWithAWrongValueIsRefusedWithItsMessageAndNotSavedByAceptar) {
  struct Case {
    ControlId entry;
    std::string typed;
    std::string message;
  };
  const Case cases[] = {
      {Ctl::TIT_NOMBRE, "", "Ingrese el Nombre"},
      {Ctl::TIT_CUIL, "", "Ingrese el Cuil"},
      {Ctl::TIT_CUIL, "20-12345678-0", std::string("Cuil incorrecto ¡¡¡¡¡¡"_cp)},
      {Ctl::TIT_FECHA_ALTA, "", "Ingrese Fecha de Alta"},
  };
  // driver.messages keeps growing across cases, so this counts the messages of the earlier cases
  // and each case checks only its own two.
  std::size_t shown = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    openForm(ChangeRecord);
    // The first queued Ok answers the message shown on leaving the entry. The second answers the
    // same message shown again by Aceptar.
    driver.answerNext(Button::Ok);
    driver.type(c.entry, c.typed);
    EXPECT_EQ(driver.focus(), c.entry);
    driver.answerNext(Button::Ok);
    driver.press(Ctl::OK);
    EXPECT_FALSE(driver.finished()) << "the refused value is checked again before saving";
    EXPECT_EQ(driver.focus(), c.entry);
    const std::vector<std::string> texts = messageTexts();
    // Exactly two new messages: one on leaving the entry and one on pressing Aceptar. Both must
    // carry the case's text.
    ASSERT_EQ(texts.size(), shown + 2);
    EXPECT_EQ(texts[shown], c.message);
    EXPECT_EQ(texts[shown + 1], c.message);
    driver.answerNext(Button::Yes);
    driver.closeWindow();  // "Cambios no seran Realizados!": cancel them
    ASSERT_TRUE(driver.finished());
    // Taken after the window closes, so any message shown while closing is counted before the next
    // case.
    shown = messageTexts().size();
    EXPECT_EQ(affiliates(), std::vector<Affiliate>{kStored});
  }
}

TEST_F(UpdateTitularTest, ARefusedCuilCorrectedIsSaved) {
  openForm(ChangeRecord);
  driver.answerNext(Button::Ok);
  // The wrong CUIL is refused on leaving the entry. Typing the right one into the same entry
  // clears it, and Aceptar then saves without a second message.
  driver.type(Ctl::TIT_CUIL, "20-12345678-0");
  driver.type(Ctl::TIT_CUIL, "20-12345678-6");
  driver.press(Ctl::OK);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
  ASSERT_EQ(affiliates().size(), 1u);
  EXPECT_EQ(affiliates()[0].cuil, "20-12345678-6");
  EXPECT_EQ(messageTexts().size(), 1u) << "only the first, wrong CUIL was refused";
}

TEST_F(UpdateTitularTest, UnderTheViewRequestTheEntriesAreReadOnlyAndAceptarOnlyCloses) {
  openForm(ViewRecord);
  EXPECT_EQ(driver.caption(), "Visualizando Registro");
  for (const ControlId entry :
       {Ctl::TIT_NOMBRE, Ctl::TIT_CUIL, Ctl::TIT_DOMICILIO_COBRO, Ctl::TIT_FECHA_ALTA, Ctl::TIT_FECHA_BAJA}) {
    // Each entry, including the leaving date that the other tests never type, must refuse edits
    // under the view request.
    EXPECT_TRUE(driver.readOnly(entry)) << entry;
  }
  EXPECT_EQ(driver.text(Ctl::TIT_NOMBRE), "PEREZ JUAN");
  driver.press(Ctl::OK);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCancelled);
  EXPECT_EQ(affiliates(), std::vector<Affiliate>{kStored}) << "nothing written, not even the fixed values";
  EXPECT_TRUE(messageTexts().empty());
}

}  // namespace
