// The towns kept by the office, driven as a user would over a real data store: the list of towns with its
// form (add, change, delete), a town that businesses, branches or affiliates use refused with what uses it,
// and a town added from the business form's town look-up and chosen there at once.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dictionary/fields.h"
#include "dictionary_access/relate.h"
#include "procedures/browse_localidades.h"
#include "procedures/lookup_window.h"
#include "procedures/update_comercio.h"
#include "procedures/update_localidad.h"
#include "runtime/values/text.h"
#include "tests/procedures/table_procedure_fixture.h"

namespace {

using namespace runtime;
using dictionary::Table;
namespace List = procedures::LookupCtl;
namespace Form = procedures::LocalidadCtl;
using Towns = std::vector<std::pair<std::string, std::string>>;  // description and postal code, in UTF-8

// Fixture for the towns list: towns are stored directly, the list is opened as the menu opens it,
// and the helpers read what the list shows and what the store holds.
class LocalidadesTest : public testing_support::TableProcedureTest {
 protected:
  // Stores a town with its description converted from UTF-8 to the store's text. The postal code
  // may be left empty.
  static void addTown(const std::string& utf8Name, const std::string& postalCode = "") {
    store(Table::LOCALIDAD, [&] {
      LOC::DESCRIPCION = fromUtf8(utf8Name);
      LOC::CODPOSTAL = postalCode;
    });
  }
  // The stored towns in record order, with padding clipped and descriptions back in UTF-8. This
  // order differs from the list's order by description.
  static Towns storedTowns() {
    return rowsOf<std::pair<std::string, std::string>>(Table::LOCALIDAD, [] {
      return std::pair{toUtf8(std::string(LOC::DESCRIPCION.clipped())), std::string(LOC::CODPOSTAL.clipped())};
    });
  }

  // A GlobalRequest of 0 opens the list for browsing, so its select button is hidden.
  void openList() {
    runProcedure([] {
      GlobalRequest = 0;  // as the menu starts it
      procedures::BrowseLocalidades();
    });
  }

  std::vector<std::string> column(std::size_t at) const {
    std::vector<std::string> shown;
    for (const auto& row : driver.rows(List::BROWSE)) shown.push_back(toUtf8(clip(row.at(at))));
    return shown;
  }
  // The description of the chosen row. The choice is 1-based, and a choice of 0 or past the last
  // row gives an empty string.
  std::string current() const {
    const std::vector<std::string> names = column(1);
    const int choice = driver.choice(List::BROWSE);
    return choice >= 1 && choice <= static_cast<int>(names.size()) ? names[choice - 1] : std::string();
  }
};

// Towns are listed by description and located by typed prefix. An added town becomes the chosen
// one, a change shows in its row, and a delete removes only the chosen town.
TEST_F(LocalidadesTest, TheListOrdersTownsByDescriptionLocatesThemAndAddsChangesAndDeletesThroughTheForm) {
  addTown("Rosario", "2000");
  addTown("Azul", "7300");
  addTown("Mendoza", "5500");
  openList();
  ASSERT_EQ(driver.caption(), "Consulta de Localidades");
  EXPECT_EQ(column(1), (std::vector<std::string>{"Azul", "Mendoza", "Rosario"}));
  EXPECT_FALSE(driver.visible(List::SELECT)) << "opened from the menu, there is nothing to choose";
  // A key press on the list starts the search text with that letter and locates the first
  // description beginning with it.
  driver.pressKey(List::BROWSE, 'R', 'r');
  EXPECT_EQ(current(), "Rosario");
  EXPECT_EQ(driver.text(List::SEARCH1), "R");
  driver.type(List::SEARCH1, "me");
  EXPECT_EQ(current(), "Mendoza");

  driver.press(List::INSERT);
  ASSERT_EQ(driver.caption(), "Insertando Registro");
  driver.type(Form::LOC_DESCRIPCION, fromUtf8("Villa María"));
  driver.type(Form::LOC_CODPOSTAL, "5900");
  driver.press(Form::OK);
  ASSERT_EQ(driver.caption(), "Consulta de Localidades");
  EXPECT_EQ(column(1), (std::vector<std::string>{"Azul", "Mendoza", "Rosario", "Villa María"}));
  EXPECT_EQ(current(), "Villa María") << "the town added is the one chosen";

  driver.press(List::CHANGE);
  ASSERT_EQ(driver.caption(), "Cambiando Registro");
  EXPECT_EQ(driver.text(Form::LOC_CODPOSTAL), "5900");
  driver.type(Form::LOC_CODPOSTAL, "5903");
  driver.press(Form::OK);
  ASSERT_EQ(driver.caption(), "Consulta de Localidades");
  // Villa María sorts last, so the last postal code shown is its own.
  EXPECT_EQ(column(2).back(), "5903");

  // A town nothing uses is deleted after the usual question.
  driver.selectRow(List::BROWSE, 2);
  ASSERT_EQ(current(), "Mendoza");
  // Yes is queued to answer the confirmation the delete asks for.
  driver.answerNext(Button::Yes);
  driver.press(List::DELETE);
  ASSERT_EQ(driver.messages().size(), 1u);
  EXPECT_EQ(toUtf8(driver.messages().back().text), "¿ Está seguro que desea eliminar el registro seleccionado?");
  EXPECT_EQ(column(1), (std::vector<std::string>{"Azul", "Rosario", "Villa María"}));
  // Store order is record order: Rosario, Azul, then the town added, with Mendoza gone.
  EXPECT_EQ(storedTowns(), (Towns{{"Rosario", "2000"}, {"Azul", "7300"}, {"Villa María", "5903"}}));
  driver.press(List::CLOSE);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
}

// OK with an empty description shows one message and keeps the form on the description. The record
// the insert reserved already exists empty, and it becomes the town once a description is given.
TEST_F(LocalidadesTest, ATownWithoutDescriptionIsRefusedEvenWhenItsEntryWasNeverTouched) {
  openList();
  driver.press(List::INSERT);
  ASSERT_EQ(driver.caption(), "Insertando Registro");
  driver.type(Form::LOC_CODPOSTAL, "2000");
  driver.answerNext(Button::Ok);
  driver.press(Form::OK);
  ASSERT_EQ(driver.messages().size(), 1u);
  EXPECT_EQ(toUtf8(driver.messages().back().text), "Ingrese la Descripción");
  ASSERT_EQ(driver.caption(), "Insertando Registro") << "the form stays, on the description";
  EXPECT_EQ(driver.focus(), Form::LOC_DESCRIPCION);
  EXPECT_EQ(storedTowns(), (Towns{{"", ""}})) << "only the number the form reserved";
  driver.type(Form::LOC_DESCRIPCION, "Rosario");
  driver.press(Form::OK);
  ASSERT_EQ(driver.caption(), "Consulta de Localidades");
  // There is still one row: the reserved record was filled rather than a second one added, and the
  // postal code typed before the refusal was kept.
  EXPECT_EQ(storedTowns(), (Towns{{"Rosario", "2000"}}));
  driver.press(List::CLOSE);
  ASSERT_TRUE(driver.finished());
}

// Town ids follow insertion order: Azul 1, Tandil 2, Junín 3, Olavarría 4. The list shows them by
// description, so row 4 is Tandil, with 2 businesses, 1 branch and 3 affiliates. The message
// counts each kind, singular or plural, joined by commas and "y".
TEST_F(LocalidadesTest, ATownInUseIsNotDeletedAndTheUserIsToldWhatUsesIt) {
  // Towns 1 to 4; what uses each (businesses, branches, affiliates), as the relations find them.
  addTown("Azul");
  addTown("Tandil");
  addTown("Junín");
  addTown("Olavarría");
  int businesses = 0;
  const auto business = [&businesses](std::int32_t town) {
    const std::string name = "Comercio " + std::to_string(++businesses);  // names are unique
    store(Table::COMERCIO, [&] {
      COM1::RAZONSOCIAL = name;
      COM1::LOCALIDAD = town;
    });
  };
  const auto branch = [](std::int32_t town) { store(Table::SUCURSAL, [town] { SUC::LOCALIDAD = town; }); };
  const auto affiliate = [](std::int32_t town) {
    store(Table::TITULAR, [town] {
      TIT::NOMBRE = "Afiliado";
      TIT::TIPDOC = "DNI";
      TIT::SEXO = "Mas";
      TIT::LOCALIDAD = town;
    });
  };
  business(1);
  business(2), business(2), branch(2), affiliate(2), affiliate(2), affiliate(2);
  branch(3);
  affiliate(4), affiliate(4);
  const Towns before = storedTowns();

  const struct {
    int row;  // in the list, by description: Azul, Junín, Olavarría, Tandil
    const char* said;
  } cases[] = {
      {1, "la usa 1 comercio."},
      {4, "la usan 2 comercios, 1 sucursal y 3 afiliados."},
      {2, "la usa 1 sucursal."},
      {3, "la usan 2 afiliados."},
  };
  openList();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    driver.selectRow(List::BROWSE, c.row);
    // Each delete shows exactly one message: the refusal, with no confirmation question before it,
    // answered by the queued Ok.
    const std::size_t shown = driver.messages().size();
    driver.answerNext(Button::Ok);
    driver.press(List::DELETE);
    ASSERT_EQ(driver.messages().size(), shown + 1) << "told why, and not asked whether to delete first";
    EXPECT_EQ(driver.messages().back().caption, "Borrar Localidad");
    EXPECT_EQ(toUtf8(driver.messages().back().text), std::string("No se puede borrar esta localidad: ") + c.said +
                                                         " Para borrarla, cambie primero la localidad de cada uno.");
    EXPECT_EQ(driver.caption(), "Consulta de Localidades");
    EXPECT_EQ(driver.rowCount(List::BROWSE), 4);
  }
  // None of the four attempts deleted a town.
  EXPECT_EQ(storedTowns(), before);
  driver.press(List::CLOSE);
  ASSERT_TRUE(driver.finished());
}

// The business form is opened to insert. A town is added from its town look-up, and choosing it
// fills the form's town code and description before the business is stored.
TEST_F(LocalidadesTest, ATownMissingFromTheBusinessFormsLookUpIsAddedThereAndChosen) {
  addTown("Rosario", "2000");
  runProcedure([] {
    Relate::COMERCIO->Open();
    Access::COMERCIO->PrimeRecord();
    GlobalRequest = InsertRecord;
    procedures::UpdateComercio();
    Relate::COMERCIO->Close();
  });
  ASSERT_EQ(driver.caption(), "Insertando Registro");
  driver.type(procedures::ComercioCtl::COM1_RAZONSOCIAL, "Bazar Oeste");
  driver.type(procedures::ComercioCtl::COM1_CUIT, "30-71234567-1");
  driver.press(procedures::ComercioCtl::CALLLOOKUP);
  ASSERT_EQ(driver.caption(), "Selecciona Localidad ");
  EXPECT_EQ(column(1), std::vector<std::string>{"Rosario"});

  driver.press(List::INSERT);
  driver.type(Form::LOC_DESCRIPCION, fromUtf8("Villa María"));
  driver.type(Form::LOC_CODPOSTAL, "5900");
  driver.press(Form::OK);
  ASSERT_EQ(driver.caption(), "Selecciona Localidad ");
  EXPECT_EQ(column(1), (std::vector<std::string>{"Rosario", "Villa María"}));
  ASSERT_EQ(current(), "Villa María");
  driver.press(List::SELECT);

  ASSERT_EQ(driver.caption(), "Insertando Registro");
  // Villa María is the second town stored, so the code filled in is 2.
  EXPECT_EQ(driver.text(procedures::ComercioCtl::COM1_LOCALIDAD), "2");
  EXPECT_EQ(toUtf8(clip(driver.text(procedures::ComercioCtl::LOC_DESCRIPCION))), "Villa María");
  driver.press(procedures::ComercioCtl::OK);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
  // The business is stored with town 2, and no message was shown along the way.
  EXPECT_EQ(rowsOf<int>(Table::COMERCIO, [] { return int(COM1::LOCALIDAD); }), std::vector<int>{2});
  EXPECT_EQ(storedTowns(), (Towns{{"Rosario", "2000"}, {"Villa María", "5900"}}));
  EXPECT_TRUE(driver.messages().empty());
}

}  // namespace
