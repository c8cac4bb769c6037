// The look-up lists driven as a user would, over a real data store: each opens in the order of its first
// tab, locates as its tab's locator says, hands the chosen row back in the record buffer, and gives the
// caller's record back when it is left with "&Salir".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/fields.h"
#include "procedures/select_comercio.h"
#include "procedures/select_loacalidad.h"
#include "procedures/select_provincia.h"
#include "procedures/select_tipo_contribuyente.h"
#include "runtime/values/text.h"
#include "tests/procedures/table_procedure_fixture.h"

namespace {

using namespace runtime;
using dictionary::Table;
namespace Ctl = procedures::LookupCtl;

// The list's column as shown, top to bottom, in UTF-8.
std::vector<std::string> column(const TestDriver& driver, std::size_t index) {
  std::vector<std::string> values;
  for (const auto& row : driver.rows(Ctl::BROWSE)) values.push_back(toUtf8(row.at(index)));
  return values;
}

class LookupListsTest : public testing_support::TableProcedureTest {
 protected:
  // Calls the look-up as a form does: the caller's code in the buffer, then the look-up under `request`; what
  // the buffer's code field holds when it returns goes to `chosen`.
  template <class Field>
  void call(void (*lookup)(), const Field& code, std::uint8_t request = SelectRecord) {
    runProcedure([this, lookup, &code, request] {
      code = kCallerCode;
      GlobalRequest = request;
      lookup();
      chosen = code.get();
    });
  }

  void typeKeys(std::string_view cp1252) {
    for (const char c : cp1252) {
      const unsigned char byte = static_cast<unsigned char>(c);
      const int key = byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte;
      driver.pressKey(Ctl::BROWSE, key, c);
    }
  }

  static constexpr std::int32_t kCallerCode = 99;
  std::atomic<std::int32_t> chosen{-1};
};

TEST_F(LookupListsTest, ProvincesInRecordOrderOnTheFirstTabAndLocatedByDescriptionOnTheSecond) {
  for (const char* name : {"Salta", "Córdoba", "Chaco", "Corrientes", "buenos aires"}) {
    store(Table::PROVINCIA, [&] { PR1::DESCRIPCION = fromUtf8(name); });
  }
  call(procedures::SelectProvincia, PR1::ID);
  EXPECT_EQ(driver.caption(), "Selecciona Provincia");
  EXPECT_EQ(driver.tip(Ctl::BROWSE), "Administrador de Provincia");
  EXPECT_EQ(column(driver, 1), (std::vector<std::string>{"Salta", "Córdoba", "Chaco", "Corrientes", "buenos aires"}));
  // The code's search entry drives nothing.
  driver.type(Ctl::SEARCH1, "3");
  EXPECT_EQ(column(driver, 1).front(), "Salta");
  EXPECT_EQ(driver.choice(Ctl::BROWSE), 1);

  // By description: capitals of Windows-1252, so the accented Ó comes after every plain letter.
  driver.selectTab(Ctl::CURRENTTAB, 2);
  EXPECT_EQ(column(driver, 1), (std::vector<std::string>{"buenos aires", "Chaco", "Corrientes", "Córdoba", "Salta"}));
  typeKeys("có"_cp);
  EXPECT_EQ(toUtf8(driver.text(Ctl::SEARCH2)), "CÓ");
  ASSERT_EQ(driver.choice(Ctl::BROWSE), 4);
  typeKeys("\b");
  EXPECT_EQ(driver.text(Ctl::SEARCH2), "C");
  EXPECT_EQ(driver.choice(Ctl::BROWSE), 2);
  typeKeys("or");
  EXPECT_EQ(column(driver, 1).at(driver.choice(Ctl::BROWSE) - 1), "Corrientes");
  driver.press(Ctl::SELECT);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_EQ(chosen, 4);
}

TEST_F(LookupListsTest, LeavingWithSalirKeepsTheCallersCodeAndOnItsOwnSelectIsHidden) {
  for (const char* name : {"Salta", "Jujuy"}) store(Table::PROVINCIA, [&] { PR1::DESCRIPCION = name; });
  call(procedures::SelectProvincia, PR1::ID);
  driver.selectRow(Ctl::BROWSE, 2);
  driver.press(Ctl::CLOSE);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCancelled);
  EXPECT_EQ(chosen, kCallerCode);

  // Browsed on its own: nothing to choose, and "&Salir" completes.
  call(procedures::SelectProvincia, PR1::ID, 0);
  EXPECT_FALSE(driver.visible(Ctl::SELECT));
  EXPECT_EQ(driver.rowCount(Ctl::BROWSE), 2);
  driver.press(Ctl::CLOSE);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
}

TEST_F(LookupListsTest, BusinessesByTaxIdentifierWithTheEntryAndByNameWithIncrementalTyping) {
  const std::vector<std::pair<const char*, const char*>> businesses{
      {"Zapatería Ñandú", "30-71000003-1"}, {"almacén Don José", "20-10000001-5"}, {"Kiosco Luz", "27-20000002-9"}};
  for (const auto& [name, cuit] : businesses) {
    store(Table::COMERCIO, [&] {
      COM1::RAZONSOCIAL = fromUtf8(name);
      COM1::CUIT = cuit;
      COM1::ACTAS = Decimal::cents(1250);
    });
  }
  call(procedures::SelectComercio, COM1::ID);
  EXPECT_EQ(driver.caption(), "Selecciona Comercio");
  EXPECT_EQ(column(driver, 2), (std::vector<std::string>{"20-10000001-5", "27-20000002-9", "30-71000003-1"}));
  driver.type(Ctl::SEARCH1, "27");
  EXPECT_EQ(driver.choice(Ctl::BROWSE), 2);
  driver.type(Ctl::SEARCH1, "9");
  EXPECT_EQ(driver.choice(Ctl::BROWSE), 3);

  driver.selectTab(Ctl::CURRENTTAB, 2);
  EXPECT_EQ(column(driver, 1), (std::vector<std::string>{"almacén Don José", "Kiosco Luz", "Zapatería Ñandú"}));
  typeKeys("k");
  EXPECT_EQ(driver.choice(Ctl::BROWSE), 2);
  typeKeys("z");  // "KZ": past every name beginning with K
  EXPECT_EQ(driver.choice(Ctl::BROWSE), 3);
  driver.doubleClick(Ctl::BROWSE, 1);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_EQ(chosen, 2);
}

TEST_F(LookupListsTest, TaxConditionsStepThroughTheRowsOfAnInitial) {
  for (const char* name :
       {"Monotributo", "Responsable Inscripto", "Exento", "Responsable No Inscripto", "Consumidor Final"}) {
    store(Table::TIPO_CONTRIBUYENTE, [&] { TIP::DESCRIPCION = name; });
  }
  call(procedures::SelectTipo_Contribuyente, TIP::ID);
  EXPECT_EQ(driver.caption(), "Selecciona  Tipo Contribuyentente");
  EXPECT_EQ(column(driver, 0), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  driver.selectTab(Ctl::CURRENTTAB, 2);
  EXPECT_EQ(column(driver, 1).front(), "Consumidor Final");
  typeKeys("r");
  EXPECT_EQ(driver.choice(Ctl::BROWSE), 4);
  typeKeys("r");
  EXPECT_EQ(driver.choice(Ctl::BROWSE), 5);
  typeKeys("r");  // the last row: there is no row below to step to
  EXPECT_EQ(driver.choice(Ctl::BROWSE), 5);
  typeKeys("e");
  EXPECT_EQ(driver.choice(Ctl::BROWSE), 2);
  driver.press(Ctl::SELECT);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(chosen, 3);
}

TEST_F(LookupListsTest, TownsStayInRecordOrderWhateverTheSearchEntrySays) {
  for (const char* name : {"Rosario", "Azul", "Mendoza"}) store(Table::LOCALIDAD, [&] { LOC::DESCRIPCION = name; });
  call(procedures::SelectLoacalidad, LOC::ID);
  EXPECT_EQ(driver.caption(), "Selecciona Localidad ");
  driver.type(Ctl::SEARCH1, "Azul");
  EXPECT_EQ(column(driver, 1), (std::vector<std::string>{"Rosario", "Azul", "Mendoza"}));
  EXPECT_EQ(driver.choice(Ctl::BROWSE), 1);
  driver.selectRow(Ctl::BROWSE, 3);
  driver.press(Ctl::SELECT);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(chosen, 3);
}

}  // namespace
