// The business browse driven as a user would over a real data store: the two orders and their locators, the
// business form and the affiliate form run from its lists, the lists below following the business chosen,
// the year filter of the declarations, the view request and the reprint of a declaration's slip, saved from
// the preview as a PDF and read back with pdftotext.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_state/globals.h"
#include "data/data_store.h"
#include "dictionary/fields.h"
#include "dictionary_access/relate.h"
#include "procedures/browse_comercios.h"
#include "procedures/update_comercio.h"
#include "procedures/update_titular.h"
#include "procedures/win_declaracion_jurada.h"
#include "report_preview/preview_controls.h"
#include "runtime/storage/session.h"
#include "runtime/values/date.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "tests/procedures/other_station.h"
#include "tests/procedures/table_procedure_fixture.h"
#include "tests/support/command.h"
#include "tests/support/gui_application.h"
#include "util/ini_mgr.h"

namespace {

using namespace runtime;
using dictionary::Table;
namespace Ctl = procedures::ComerciosCtl;
using Names = std::vector<std::string>;

::testing::Environment* const kGuiApplication =
    ::testing::AddGlobalTestEnvironment(new testing_support::GuiApplication);

// Runs the business browse through the test driver over a store seeded with four businesses. Its
// helpers write rows, read list columns back as UTF-8 and act as another station.
class BrowseComerciosTest : public testing_support::TableProcedureTest {
 protected:
  BrowseComerciosTest() { INIMgr.Init("radezo.INI"); }
  // The procedures still running are ended while INIMgr is still set up, and only then is it
  // killed.
  ~BrowseComerciosTest() override {
    driver.endProcedures();
    INIMgr.Kill();
  }

  // Businesses 1 to 4, in this order of numbers.
  void SetUp() override {
    // Sorted by name, these come out as 4, 2, 3, 1, so row 1 of the business list is business 4,
    // row 2 is business 2 and row 3 is business 3; later tests rely on this.
    addBusiness("Ñandú SA", "30712345671");
    addBusiness("almacén Sur", "20123456786");
    addBusiness("Zapatería Centro", "27280335148");
    addBusiness("Almacen Norte", "23000000009");
  }

  static void addBusiness(const std::string& utf8Name, const std::string& cuit) {
    store(Table::COMERCIO, [&] {
      COM1::RAZONSOCIAL = fromUtf8(utf8Name);
      COM1::CUIT = cuit;
    });
  }
  // Amounts are in cents, and each remuneration is 50 times its deposit: deposit100 2000 stores
  // 20.00 deposited on 1000.00 remunerated. actas 4500 stores 45.00. The employee counts are fixed
  // at 3 and 2.
  static void addDeclaration(std::int32_t business, Date date, std::int64_t deposit100, std::int64_t depositCs,
                             std::int64_t actas, const char* boleta) {
    store(Table::CTA_COMERCIO, [&] {
      CTA2::COMERCIO = business;
      CTA2::FECHA = date;
      CTA2::REMUNART100 = Decimal::cents(deposit100 * 50);
      CTA2::EMPLEAART100 = 3;
      CTA2::DEPOSIART100 = Decimal::cents(deposit100);
      CTA2::REMUNART101 = Decimal::cents(depositCs * 50);
      CTA2::EMPLEAART101 = 2;
      CTA2::DEPOSIART101 = Decimal::cents(depositCs);
      CTA2::IMPORTEACTAS = Decimal::cents(actas);
      CTA2::BOLETA = boleta;
    });
  }
  // The row of LISTADO and the deposit account that a slip prints with.
  static void addSlipSetUp() {
    store(Table::LISTADO, [] { LIS::CODIGO = 1; });
    store(Table::BANCODEP, [] {
      BAN1::NOMBRE = "Banco Sur";
      BAN1::CUENTA = "3-456/78";
      BAN1::CODIGO = "00123";
    });
  }
  static void addAffiliate(std::int32_t business, const std::string& name) {
    store(Table::TITULAR, [&] {
      TIT::COMERCIO = business;
      TIT::NOMBRE = name;
      TIT::TIPDOC = "DNI";
      TIT::SEXO = "Mas";
    });
  }

  // GlobalRequest is set inside the procedure's own run, so the browse reads it there; 0 is a
  // normal browse and ViewRecord limits it to viewing.
  void open(std::uint8_t request = 0) {
    runProcedure([request] {
      GlobalRequest = request;
      procedures::BrowseComercios();
    });
  }

  // One entry per row of the list, taking cell at of each row, clipped and turned back to UTF-8 so
  // it compares with the test's literals.
  Names column(ControlId list, std::size_t at) const {
    Names shown;
    for (const auto& row : driver.rows(list)) shown.push_back(toUtf8(clip(row.at(at))));
    return shown;
  }
  // The driver's choice is 1-based, so choice 2 reads shown[1]; no choice or one past the rows
  // gives an empty string.
  std::string current(ControlId list, std::size_t at = 0) const {
    const int choice = driver.choice(list);
    const Names shown = column(list, at);
    return choice >= 1 && choice <= static_cast<int>(shown.size()) ? shown[choice - 1] : std::string();
  }
  // Another station deletes the business, with its declarations and affiliates, as its own browse would.
  static void deleteOnAnotherStation(std::int32_t business) {
    // The business is fetched by the table's first key after its ID is set, then deleted through
    // Relate, which also takes its related rows. A failing ASSERT here leaves only this helper,
    // not the test.
    Relate::COMERCIO->Open();
    COM1::ID = business;
    ASSERT_EQ(Access::COMERCIO->Fetch(dictionary::tableDef(Table::COMERCIO).keys[0]), Level::Benign);
    ASSERT_EQ(Relate::COMERCIO->Delete(false), Level::Benign) << runtime::lastErrorText();
    Relate::COMERCIO->Close();
  }
  struct StoredAffiliate {
    std::int32_t id, business;
    std::string name;
    friend bool operator==(const StoredAffiliate&, const StoredAffiliate&) = default;
  };
  static std::vector<StoredAffiliate> storedAffiliates() {
    return rowsOf<StoredAffiliate>(Table::TITULAR, [] {
      return StoredAffiliate{TIT::ID, TIT::COMERCIO, toUtf8(std::string(TIT::NOMBRE.clipped()))};
    });
  }
  // The affiliate form of business 2 opened from the list, a name typed, then the business deleted by another
  // station: the blank affiliate reserved for the form goes with the business's own.
  void affiliateFormUnderADeletedBusiness() {
    // Business 2 gets one affiliate of its own before the browse opens, so the counts below
    // separate it from the form's row.
    addAffiliate(2, "Gomez Ana");
    open();
    driver.selectRow(Ctl::BROWSE1, 2);
    ASSERT_EQ(current(Ctl::BROWSE1), "almacén Sur");
    driver.selectTab(Ctl::SHEET2, 2);
    driver.press(Ctl::INSERT);
    ASSERT_EQ(driver.caption(), "Insertando Registro");
    driver.type(procedures::TitularCtl::TIT_NOMBRE, "Acosta Eva");
    // Gomez Ana plus the blank row the open form holds, before OK is pressed.
    ASSERT_EQ(storedAffiliates().size(), 2u) << "the new affiliate's number is reserved";
    deleteOnAnotherStation(2);
    ASSERT_TRUE(storedAffiliates().empty()) << "the reservation went with the business";
  }
  static std::vector<std::string> storedNames() {
    // Every business name, in the table's own order.
    return rowsOf<std::string>(Table::COMERCIO, [] { return toUtf8(std::string(COM1::RAZONSOCIAL.clipped())); });
  }
};

TEST_F(BrowseComerciosTest, TheTabsOrderByNameOrByCuitAndEachSearchLocatesInItsOrder) {
  open();
  ASSERT_EQ(driver.caption(), "Consulta de Empresas");
  // Windows-1252 capitals: "ALMACÉN" after "ALMACEN", Ñ after Z.
  EXPECT_EQ(column(Ctl::BROWSE1, 0), (Names{"Almacen Norte", "almacén Sur", "Zapatería Centro", "Ñandú SA"}));
  // The locator text becomes z, which lands on Zapatería Centro.
  driver.pressKey(Ctl::BROWSE1, 'z', 'z');
  EXPECT_EQ(current(Ctl::BROWSE1), "Zapatería Centro");
  driver.pressKey(Ctl::BROWSE1, 0xF1, '\xF1');  // "zñ": past every name but the last
  // Two backspaces empty the locator, so the next key starts a fresh search.
  driver.pressKey(Ctl::BROWSE1, Key::Backspace, '\b');
  driver.pressKey(Ctl::BROWSE1, Key::Backspace, '\b');
  driver.pressKey(Ctl::BROWSE1, 0xF1, '\xF1');  // ñ
  EXPECT_EQ(current(Ctl::BROWSE1), "Ñandú SA");
  // The locator field shows the key typed as a capital.
  EXPECT_EQ(toUtf8(driver.text(Ctl::COM1_RAZONSOCIAL)), "Ñ");

  driver.selectTab(Ctl::CURRENTTAB, 2);
  // The second tab orders by CUIT, shown through its picture with dashes.
  EXPECT_EQ(column(Ctl::BROWSE1, 1), (Names{"20-12345678-6", "23-00000000-9", "27-28033514-8", "30-71234567-1"}));
  // Typing the first digits of a CUIT locates in this order.
  driver.type(Ctl::COM1_CUIT, "27");
  EXPECT_EQ(current(Ctl::BROWSE1), "Zapatería Centro");
  driver.selectTab(Ctl::CURRENTTAB, 1);
  EXPECT_EQ(column(Ctl::BROWSE1, 0), (Names{"Almacen Norte", "almacén Sur", "Zapatería Centro", "Ñandú SA"}));
  EXPECT_EQ(current(Ctl::BROWSE1), "Zapatería Centro") << "the other order keeps the business chosen";
  driver.press(Ctl::CLOSE);
  ASSERT_TRUE(driver.finished());
  // Closing with the Close button ends the browse with RequestCompleted.
  EXPECT_EQ(response, RequestCompleted);
}

TEST_F(BrowseComerciosTest, TheListsBelowFollowTheBusinessAndTheYearFilterKeepsOneYear) {
  addDeclaration(2, makeDate(1, 11, 2011), 1000, 500, 0, "11");
  addDeclaration(2, makeDate(1, 2, 2012), 2000, 600, 0, "12");
  addDeclaration(2, makeDate(1, 3, 2012), 3000, 700, 0, "13");
  addDeclaration(4, makeDate(1, 3, 2012), 9000, 900, 0, "14");
  addAffiliate(2, "Gomez Ana");
  addAffiliate(4, "Ruiz Luis");
  open();
  EXPECT_EQ(current(Ctl::BROWSE1), "Almacen Norte");
  // Row 1 is business 4, whose one declaration has slip 14 in column 7 of the declarations list.
  EXPECT_EQ(column(Ctl::LIST4, 7), Names{"14"});
  driver.selectRow(Ctl::BROWSE1, 2);
  // Row 2 is business 2; its declarations show month/year in column 0, oldest first.
  EXPECT_EQ(column(Ctl::LIST4, 0), (Names{"11/2011", "02/2012", "03/2012"}));
  driver.selectTab(Ctl::SHEET2, 2);
  // The second tab of SHEET2 lists the affiliates of the business chosen.
  EXPECT_EQ(column(Ctl::LIST, 0), Names{"Gomez Ana"});
  driver.selectTab(Ctl::SHEET2, 1);

  driver.type(Ctl::L_ANIO, "2012");
  // BUTTON11 applies the year typed; an empty year shows every year again.
  driver.press(Ctl::BUTTON11);
  EXPECT_EQ(column(Ctl::LIST4, 7), (Names{"12", "13"}));
  driver.type(Ctl::L_ANIO, "");
  driver.press(Ctl::BUTTON11);
  EXPECT_EQ(column(Ctl::LIST4, 7), (Names{"11", "12", "13"}));

  // "Importar Datos" changes nothing.
  const std::vector<std::string> before = storedNames();
  driver.press(Ctl::BUTTON12);
  EXPECT_EQ(storedNames(), before);
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
}

TEST_F(BrowseComerciosTest, TheYearFilterFollowsTheBusinessChosen) {
  addDeclaration(2, makeDate(1, 2, 2012), 2000, 600, 0, "12");
  addDeclaration(2, makeDate(1, 3, 2013), 3000, 700, 0, "13");
  addDeclaration(4, makeDate(1, 3, 2012), 9000, 900, 0, "14");
  addDeclaration(4, makeDate(1, 4, 2011), 9000, 900, 0, "15");
  open();
  driver.selectRow(Ctl::BROWSE1, 2);
  driver.type(Ctl::L_ANIO, "2012");
  driver.press(Ctl::BUTTON11);
  // Only business 2's 2012 declaration passes the filter.
  ASSERT_EQ(column(Ctl::LIST4, 7), Names{"12"});
  // Almacen Norte (business 4) is the first row: its 2012 declaration, under the same filter.
  driver.selectRow(Ctl::BROWSE1, 1);
  // The filter stays at 2012 when another business is chosen: business 4's 2011 declaration is
  // left out.
  EXPECT_EQ(column(Ctl::LIST4, 7), Names{"14"});
  driver.selectRow(Ctl::BROWSE1, 3);
  EXPECT_TRUE(column(Ctl::LIST4, 7).empty()) << "Zapateria Centro declared nothing";
  driver.selectRow(Ctl::BROWSE1, 2);
  EXPECT_EQ(column(Ctl::LIST4, 7), Names{"12"});
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
}

TEST_F(BrowseComerciosTest, TheReprintWithoutADeclarationChosenIsRefusedAndPrintsNothing) {
  // Slip setup is present, so any refusal can only come from the missing declaration.
  addSlipSetUp();  // everything a slip needs is there: only the declaration is missing
  addDeclaration(2, makeDate(1, 2, 2012), 2000, 600, 0, "12");
  const struct {
    const char* what;
    int business;      // the row of the business list
    const char* year;  // the year filter, "" for none
  } cases[] = {
      {"a business without declarations", 3, ""},
      {"a year in which the business declared nothing", 2, "2015"},
  };
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    driver.selectRow(Ctl::BROWSE1, c.business);
    // An empty year clears the filter, so the first case lists every year of business 3.
    driver.type(Ctl::L_ANIO, c.year);
    driver.press(Ctl::BUTTON11);
    ASSERT_TRUE(driver.rows(Ctl::LIST4).empty());
    const std::size_t before = driver.messages().size();
    // Answers are queued before the press that raises the message, since the message waits for
    // one.
    driver.answerNext(Button::Ok);
    driver.press(Ctl::BUTTON7);
    EXPECT_EQ(driver.caption(), "Consulta de Empresas") << "no slip is made";
    ASSERT_EQ(driver.messages().size(), before + 1);
    EXPECT_EQ(driver.messages().back().caption, "Reimprimir Boleta");
    EXPECT_EQ(toUtf8(driver.messages().back().text),
              "No hay una declaración jurada elegida para reimprimir su boleta.|Elija la declaración en la lista de "
              "pagos de la empresa.");
  }
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
}

TEST_F(BrowseComerciosTest, ADeclarationStoredMeanwhileShowsInTheListWithoutSearchingAgain) {
  // The slip counter starts at 41, so the first declaration stored through the form gets slip 42.
  store(Table::SECUENCIA, [] {
    SEC::DESCRIPCION = "BOLETA";
    SEC::NUMERO = 41;
    SEC::VISIBLE = "SI";
  });
  addDeclaration(2, makeDate(1, 2, 2012), 2000, 600, 0, "12");
  open();
  driver.selectRow(Ctl::BROWSE1, 2);
  ASSERT_EQ(column(Ctl::LIST4, 0), Names{"02/2012"});
  // The declaration window runs beside the browse; driver.use switches between windows by caption.
  runProcedure([] { procedures::Win_DeclaracionJurada(); });
  // The declaration of a month, stored as the user does it: confirmed, its slip not printed.
  const auto declare = [this](const char* month) {
    driver.use("Genera la Declaracion Jurada");
    driver.type(procedures::DeclaracionCtl::G_EMPRESA, "2");
    driver.type(procedures::DeclaracionCtl::G_MES, month);
    driver.type(procedures::DeclaracionCtl::G_ANO, "2012");
    driver.type(procedures::DeclaracionCtl::G_REMUNART100, "1000");
    driver.answerNext(1);  // "Confirma la Operación...?": "&SI"
    driver.answerNext(2);  // "Imprime la Boleta.?": "&No"
    driver.press(procedures::DeclaracionCtl::BUTTON4);
    driver.use("Consulta de Empresas");
  };

  // With the browse waiting for the user.
  declare("3");
  EXPECT_EQ(column(Ctl::LIST4, 0), (Names{"02/2012", "03/2012"}));
  // The new row shows without any search or refresh being asked for.
  EXPECT_EQ(column(Ctl::LIST4, 7), (Names{"12", "42"}));

  // With the business form open over the browse: the list shows it when the form closes.
  driver.press(Ctl::VIEW2);
  driver.use("");
  ASSERT_EQ(driver.caption(), "Visualizando Registro");
  // The declaration for April is stored while the business form is still open over the browse.
  declare("4");
  driver.use("Visualizando Registro");
  driver.closeWindow();
  driver.use("Consulta de Empresas");
  // April shows only once the business form is closed and the browse has control again.
  EXPECT_EQ(column(Ctl::LIST4, 0), (Names{"02/2012", "03/2012", "04/2012"}));
  driver.closeWindow();
  // The declaration window is cancelled too, so that every procedure ends.
  driver.use("Genera la Declaracion Jurada");
  driver.press(procedures::DeclaracionCtl::CANCEL);
  ASSERT_TRUE(driver.finished());
}

TEST_F(BrowseComerciosTest, BusinessesAreAddedChangedAndDeletedThroughTheFormAndTheListShowsIt) {
  addDeclaration(3, makeDate(1, 5, 2012), 1000, 500, 0, "01");
  addAffiliate(3, "Perez Juan");
  open();
  driver.press(Ctl::INSERT3);
  ASSERT_EQ(driver.caption(), "Insertando Registro");
  driver.type(procedures::ComercioCtl::COM1_RAZONSOCIAL, "Bazar Oeste");
  driver.type(procedures::ComercioCtl::COM1_CUIT, "20-12345678-6");
  driver.press(procedures::ComercioCtl::OK);
  ASSERT_EQ(driver.caption(), "Consulta de Empresas");
  // After OK the browse moves to the new business, placed by name between the existing ones.
  EXPECT_EQ(current(Ctl::BROWSE1), "Bazar Oeste");
  EXPECT_EQ(column(Ctl::BROWSE1, 0),
            (Names{"Almacen Norte", "almacén Sur", "Bazar Oeste", "Zapatería Centro", "Ñandú SA"}));

  driver.press(Ctl::CHANGE3);
  ASSERT_EQ(driver.caption(), "Cambiando Registro");
  driver.type(procedures::ComercioCtl::COM1_RAZONSOCIAL, "Yerbatera Oeste");
  driver.press(procedures::ComercioCtl::OK);
  ASSERT_EQ(driver.caption(), "Consulta de Empresas");
  EXPECT_EQ(current(Ctl::BROWSE1), "Yerbatera Oeste");

  // Deleting a business takes its declarations and affiliates with it, as the relations cascade.
  driver.selectRow(Ctl::BROWSE1, 4);
  ASSERT_EQ(current(Ctl::BROWSE1), "Zapatería Centro");
  driver.answerNext(1);  // "&SI"
  driver.press(Ctl::DELETE3);
  // The warning counts the rows that go with the business: 1 declaration and 1 affiliate.
  EXPECT_TRUE(toUtf8(driver.messages().back().text)
                  .starts_with("Se borrarán también 1 declaración jurada y 1 afiliado de este comercio."))
      << driver.messages().back().text;
  ASSERT_EQ(driver.caption(), "Consulta de Empresas");
  EXPECT_EQ(column(Ctl::BROWSE1, 0), (Names{"Almacen Norte", "almacén Sur", "Yerbatera Oeste", "Ñandú SA"}));
  // Only business 3 had declarations and affiliates, so both tables end empty.
  EXPECT_TRUE(rowsOf<int>(Table::CTA_COMERCIO, [] { return int(CTA2::COMERCIO); }).empty());
  EXPECT_TRUE(rowsOf<int>(Table::TITULAR, [] { return int(TIT::COMERCIO); }).empty());
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
}

TEST_F(BrowseComerciosTest, AnAffiliateAddedThroughItsFormBelongsToTheBusinessChosen) {
  addAffiliate(2, "Gomez Ana");
  open();
  driver.selectRow(Ctl::BROWSE1, 2);
  driver.selectTab(Ctl::SHEET2, 2);
  driver.press(Ctl::INSERT);
  ASSERT_EQ(driver.caption(), "Insertando Registro");
  driver.type(procedures::TitularCtl::TIT_NOMBRE, "Acosta Eva");
  driver.type(procedures::TitularCtl::TIT_CUIL, "27-28033514-8");
  driver.type(procedures::TitularCtl::TIT_FECHA_ALTA, "2/1/2024");
  driver.press(procedures::TitularCtl::OK);
  ASSERT_EQ(driver.caption(), "Consulta de Empresas");
  // The affiliates list orders by name, so the new one comes first.
  EXPECT_EQ(column(Ctl::LIST, 0), (Names{"Acosta Eva", "Gomez Ana"}));
  // Column 2 shows the entry date typed as 2/1/2024 as 02/01/2024; Gomez Ana has none, so her cell
  // is empty.
  EXPECT_EQ(column(Ctl::LIST, 2), (Names{"02/01/2024", ""}));
  // Both rows carry business 2, the one chosen in the browse, though the form never asked for it.
  EXPECT_EQ(rowsOf<int>(Table::TITULAR, [] { return int(TIT::COMERCIO); }), (std::vector<int>{2, 2}));
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
}

TEST_F(BrowseComerciosTest, UnderViewOnlyTheViewButtonOpensAForm) {
  addAffiliate(4, "Ruiz Luis");
  open(ViewRecord);
  // Under ViewRecord the insert, change and delete buttons leave the browse as it was.
  for (const ControlId button : {Ctl::INSERT3, Ctl::CHANGE3, Ctl::DELETE3}) {
    driver.press(button);
    EXPECT_EQ(driver.caption(), "Consulta de Empresas") << button;
  }
  driver.selectTab(Ctl::SHEET2, 2);
  driver.press(Ctl::INSERT);
  EXPECT_EQ(driver.caption(), "Consulta de Empresas");
  // Nothing was stored by any of the refused buttons.
  EXPECT_EQ(storedNames().size(), 4u);
  driver.press(Ctl::VIEW2);
  // The window only shows: its update procedure answers cancelled without opening the form.
  EXPECT_EQ(driver.caption(), "Consulta de Empresas");
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
}

TEST_F(BrowseComerciosTest, TheReprintMakesTheSlipOfTheDeclarationChosenWithTheTotalItWasDeclaredWith) {
  addSlipSetUp();
  addDeclaration(2, makeDate(1, 2, 2012), 2000, 600, 0, "12");
  addDeclaration(2, makeDate(1, 3, 2012), 3000, 700, 4500, "13");
  open();
  driver.selectRow(Ctl::BROWSE1, 2);
  // Row 2 of the declarations is March 2012, slip 13, with 45.00 of Actas.
  driver.selectRow(Ctl::LIST4, 2);
  driver.press(Ctl::BUTTON7);
  ASSERT_NE(driver.caption(), "Consulta de Empresas") << "the slip's preview";
  EXPECT_TRUE(driver.messages().empty());
  // The reprint fills the same globals the declaration form prints from.
  EXPECT_EQ(G_EMPRESA.get(), 2);
  EXPECT_EQ(G_MES.get(), 3);
  EXPECT_EQ(G_ANO.get(), 2012);
  EXPECT_EQ(G_DEPOSART100.get().value(), Decimal::cents(3000));
  EXPECT_EQ(G_DEPOSCS.get().value(), Decimal::cents(700));
  // 30.00 + 7.00 + 45.00 = 82.00, i.e. 8200 cents.
  EXPECT_EQ(G_TOTAL.get().value(), Decimal::cents(8200)) << "both deposits and the declaration's Actas";
  EXPECT_EQ(clip(G_BOLETA.get().view()), "13");

  const std::filesystem::path pdf = directory.path() / "reimpresa.pdf";
  driver.answerSaveFile(pdf);
  // The preview saves to the path queued by answerSaveFile; leaving it returns to the browse.
  driver.press(reports::PreviewCtl::kSaveAsPdf);
  driver.press(reports::PreviewCtl::kExit);
  ASSERT_EQ(driver.caption(), "Consulta de Empresas");
  const std::string text =
      testing_support::runCommand("pdftotext -layout -enc UTF-8 " + testing_support::quoted(pdf) + " -").out;
  // The printed total uses a decimal comma and is also written out in words.
  EXPECT_NE(text.find("82,00"), std::string::npos) << "the Actas are added: " << text;
  EXPECT_NE(text.find("OCHENTA Y DOS"), std::string::npos) << text;
  // The slip number prints padded to 8 digits.
  EXPECT_NE(text.find("00000013"), std::string::npos) << text;
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
}

TEST_F(BrowseComerciosTest, TheReprintOfALateDeclarationOffersTheSlipWithInterestToToday) {
  addSlipSetUp();
  addDeclaration(2, makeDate(1, 3, 2012), 3000, 700, 4500, "13");
  store(Table::TASA_INTERES, [] {
    TAS::DESDE = makeDate(1, 1, 2012);
    // 300 cents, i.e. a monthly rate of 3.00, in force from 1/1/2012.
    TAS::TASAMENSUAL = Decimal::cents(300);
  });
  // A counter row is added only if the table has none, so the number expected below comes from
  // whichever counter the slip will use.
  if (rowsOf<int>(Table::SECUENCIA, [] { return 0; }).empty()) {
    store(Table::SECUENCIA, [] {
      SEC::DESCRIPCION = "BOLETA";
      SEC::NUMERO = 20;
      SEC::VISIBLE = "SI";
    });
  }
  // The slip printed with interest takes the next number after the stored counter.
  const std::int32_t counter = rowsOf<std::int32_t>(Table::SECUENCIA, [] { return SEC::NUMERO.get(); }).at(0);
  const std::string number = std::to_string(counter + 1);
  const std::string today = formatDate(runtime::today(), "d6");
  const std::filesystem::path pdf = directory.path() / "intereses.pdf";
  const auto reprint = [&](int answer) {
    driver.selectRow(Ctl::BROWSE1, 2);
    driver.selectRow(Ctl::LIST4, 1);
    driver.answerNext(answer);
    const std::size_t before = driver.messages().size();
    driver.press(Ctl::BUTTON7);
    // Exactly one new message is expected, the question; anything else fails and ends this
    // reprint.
    if (driver.messages().size() != before + 1) {
      ADD_FAILURE() << "no question; the window: " << driver.caption();
      return std::string();
    }
    const auto asked = driver.messages().back();
    EXPECT_EQ(asked.text, std::string(fromUtf8("La boleta venció el 15/04/2012.|¿Reimprime la boleta con intereses al ")) +
                              today + "?");
    EXPECT_EQ(asked.buttons, (std::vector<std::string>{"&Con intereses", "&Sin intereses", "&Cancelar"}));
    // Answer 3 cancels, so no preview is opened and there is nothing to save.
    if (answer == 3) return std::string();
    // Removing the earlier PDF keeps the text read below from being a stale file.
    std::filesystem::remove(pdf);
    driver.answerSaveFile(pdf);
    driver.press(reports::PreviewCtl::kSaveAsPdf);
    driver.press(reports::PreviewCtl::kExit);
    EXPECT_EQ(driver.caption(), "Consulta de Empresas");
    return testing_support::runCommand("pdftotext -layout -enc UTF-8 " + testing_support::quoted(pdf) + " -").out;
  };
  open();
  const std::string withInterest = reprint(1);
  // The new number is padded with zeros to 8 digits; a counter of 20 gives 00000021.
  EXPECT_NE(withInterest.find("Boleta Nro: " + std::string(8 - number.size(), '0') + number), std::string::npos)
      << withInterest;
  EXPECT_NE(withInterest.find("Intereses por mora: "), std::string::npos);
  EXPECT_NE(withInterest.find("al " + today), std::string::npos);
  EXPECT_NE(withInterest.find("TOTAL A PAGAR"), std::string::npos);
  // The interest slip is kept as its number, the date interest runs to, and the days late.
  const auto kept = rowsOf<std::string>(Table::BOLETA_INTERES, [] {
    return std::string(BOI::BOLETA.clipped()) + " " + formatDate(BOI::FECHAINTERES.get(), "d6") + " " +
           std::to_string(BOI::DIAS.get());
  });
  EXPECT_EQ(kept, (std::vector<std::string>{number + " " + today + " " +
                                            std::to_string(runtime::today() - makeDate(15, 4, 2012))}));

  const std::string without = reprint(2);
  // Without interest, the original slip 13 is printed again.
  EXPECT_NE(without.find("Boleta Nro: 00000013"), std::string::npos) << without;
  EXPECT_EQ(without.find("Intereses"), std::string::npos);
  EXPECT_EQ(reprint(3), "");
  EXPECT_EQ(driver.caption(), "Consulta de Empresas") << "cancelled: nothing printed";
  // The declaration keeps its own slip 13 whichever way the reprint went.
  EXPECT_EQ(rowsOf<std::string>(Table::CTA_COMERCIO, [] { return std::string(CTA2::BOLETA.clipped()); }),
            (std::vector<std::string>{"13"}))
      << "the declaration is never altered";
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
}

}  // namespace

namespace {

// A form whose reserved record another station deleted is still the user's: it closes without an error (the
// only question is its usual one) and it saves what was typed under a number reserved again.
TEST_F(BrowseComerciosTest, AnAffiliateFormWhoseReservationAnotherStationDeletedClosesAndSaves) {
  affiliateFormUnderADeletedBusiness();
  const std::size_t before = driver.messages().size();
  // Yes is queued for the cancel question that closing the form asks.
  driver.answerNext(Button::Yes);  // "¿Desea Ud.cancelar?"
  driver.closeWindow();
  ASSERT_EQ(driver.caption(), "Consulta de Empresas");
  ASSERT_EQ(driver.messages().size(), before + 1) << toUtf8(driver.messages().back().text);
  EXPECT_EQ(toUtf8(driver.messages().back().text), "¿Desea Ud.cancelar?");
  // Cancelling saves nothing, and the reservation already went with the business.
  EXPECT_TRUE(storedAffiliates().empty());
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
}

TEST_F(BrowseComerciosTest, AnAffiliateFormWhoseReservationAnotherStationDeletedSavesWhatWasTypedUnderANewNumber) {
  affiliateFormUnderADeletedBusiness();
  const std::size_t before = driver.messages().size();
  driver.type(procedures::TitularCtl::TIT_CUIL, "27-28033514-8");
  driver.press(procedures::TitularCtl::OK);
  ASSERT_EQ(driver.caption(), "Consulta de Empresas");
  // Saving asks nothing and reports no error.
  EXPECT_EQ(driver.messages().size(), before) << toUtf8(driver.messages().back().text);
  const std::vector<StoredAffiliate> stored = storedAffiliates();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].name, "Acosta Eva");
  EXPECT_EQ(stored[0].business, 2);
  // The affiliate is stored with business 2, although business 2 was deleted meanwhile, and with a
  // number greater than 0.
  EXPECT_GT(stored[0].id, 0);
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
}

// The table name on disk, which refuseCommitsAfter needs.
std::string declarationsTable() { return std::string(dictionary::tableDef(Table::CTA_COMERCIO).diskName); }

// A delete that reaches the business's declarations, refused by the store at its commit (a deferred check a
// sister program put on the declarations): the user is told, nothing is deleted, the store is free and the
// browse goes on; the cause gone, the same delete deletes.
TEST_F(BrowseComerciosTest, ACascadeDeleteTheStoreRefusesAtItsCommitIsSaidAndKeepsEverything) {
  addDeclaration(3, makeDate(1, 5, 2012), 1000, 500, 0, "01");
  addAffiliate(3, "Perez Juan");
  // From now on a commit that follows a DELETE on the declarations table is refused.
  directory.refuseCommitsAfter("DELETE", declarationsTable());
  runProcedure([] {
    const auto checks = testing_support::enforceChecks();  // on the window's own connection
    procedures::BrowseComercios();
  });
  driver.selectRow(Ctl::BROWSE1, 3);
  ASSERT_EQ(current(Ctl::BROWSE1), "Zapatería Centro");
  driver.answerNext(1);           // "&SI" to the delete
  // The second queued answer closes the failure message.
  driver.answerNext(Button::Ok);  // the failure
  driver.press(Ctl::DELETE3);
  ASSERT_EQ(driver.caption(), "Consulta de Empresas");
  ASSERT_FALSE(driver.messages().empty());
  EXPECT_EQ(toUtf8(driver.messages().back().caption), "Transacción Cancelada");
  EXPECT_THAT(toUtf8(driver.messages().back().text), ::testing::ContainsRegex("FOREIGN KEY|foreign key"));
  EXPECT_EQ(storedNames().size(), 4u);
  // The declaration and the affiliate of business 3 are still there, so the whole delete was
  // undone, not just part of it.
  EXPECT_EQ(rowsOf<int>(Table::CTA_COMERCIO, [] { return int(CTA2::COMERCIO); }), std::vector<int>{3});
  EXPECT_EQ(rowsOf<int>(Table::TITULAR, [] { return int(TIT::COMERCIO); }), std::vector<int>{3});
  // prueba_hijo is left with no rows.
  EXPECT_EQ(directory.sql("SELECT count(*) FROM prueba_hijo"), "0\n");
  {
    // The store is free: another station can write at once.
    runtime::storage::Transaction transaction(data::threadSession(), 1);
    // A code of 0 means the transaction started.
    EXPECT_EQ(transaction.code(), 0) << runtime::lastErrorText();
  }
  // The browse still lists all four businesses and can go on.
  EXPECT_EQ(column(Ctl::BROWSE1, 0), (Names{"Almacen Norte", "almacén Sur", "Zapatería Centro", "Ñandú SA"}));

  directory.stopRefusing();
  ASSERT_EQ(current(Ctl::BROWSE1), "Zapatería Centro");
  driver.answerNext(1);
  // The same business is still chosen, so the same delete is repeated; this time it commits.
  driver.press(Ctl::DELETE3);
  ASSERT_EQ(driver.caption(), "Consulta de Empresas");
  EXPECT_EQ(column(Ctl::BROWSE1, 0), (Names{"Almacen Norte", "almacén Sur", "Ñandú SA"}));
  EXPECT_TRUE(rowsOf<int>(Table::CTA_COMERCIO, [] { return int(CTA2::COMERCIO); }).empty());
  EXPECT_TRUE(rowsOf<int>(Table::TITULAR, [] { return int(TIT::COMERCIO); }).empty());
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
}

}  // namespace
