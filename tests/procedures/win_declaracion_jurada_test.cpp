// The sworn declaration window driven as a user would, over a real data store: the deposits it computes, the
// entries it refuses, the month's row it adds or overwrites with its slip number, the business's figures it
// keeps for next time, and the slip it prints (saved from the preview as a PDF and read with pdftotext).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_state/globals.h"
#include "data/data_store.h"
#include "dictionary/fields.h"
#include "procedures/browse_comercios.h"
#include "procedures/declaration_figures.h"
#include "procedures/lookup_window.h"
#include "procedures/win_declaracion_jurada.h"
#include "report_preview/preview_controls.h"
#include "runtime/storage/session.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"
#include "runtime/values/text.h"
#include "tests/procedures/other_station.h"
#include "tests/procedures/table_procedure_fixture.h"
#include "tests/support/command.h"
#include "tests/support/gui_application.h"
#include "tests/support/printed_slip.h"
#include "util/ini_mgr.h"
#include "util/program_settings.h"

namespace {

using namespace runtime;
using dictionary::Table;
using ::testing::HasSubstr;
using testing_support::occurrences;
namespace Ctl = procedures::DeclaracionCtl;

::testing::Environment* const kGuiApplication =
    ::testing::AddGlobalTestEnvironment(new testing_support::GuiApplication);

constexpr int kSi = 1;
constexpr int kNo = 2;

Decimal money(const char* text) { return *Decimal::parse(text); }

// A stored declaration as the tests compare it.
struct Row {
  std::int32_t business;
  Date month;
  std::string remun100, deposit100, remunCs, depositCs, actas;
  std::int32_t staff100, staffCs;
  std::string detail, slip;
  Date declared;
  friend bool operator==(const Row&, const Row&) = default;
};

void PrintTo(const Row& r, std::ostream* os) {
  *os << r.business << " " << r.month << " " << r.remun100 << "/" << r.staff100 << "/" << r.deposit100 << " "
      << r.remunCs << "/" << r.staffCs << "/" << r.depositCs << " " << r.actas << " '" << r.detail << "' slip "
      << r.slip << " on " << r.declared;
}

// The business's last declared figures.
struct Figures {
  std::string remun100, deposit100, remunCs, depositCs, actas;
  std::int32_t staff100, staffCs;
  std::string detail;
  friend bool operator==(const Figures&, const Figures&) = default;
};

void PrintTo(const Figures& f, std::ostream* os) {
  *os << f.remun100 << "/" << f.staff100 << "/" << f.deposit100 << " " << f.remunCs << "/" << f.staffCs << "/"
      << f.depositCs << " " << f.actas << " '" << f.detail << "'";
}

class WinDeclaracionJuradaTest : public testing_support::TableProcedureTest {
 protected:
  WinDeclaracionJuradaTest() { INIMgr.Init("radezo.INI"); }
  ~WinDeclaracionJuradaTest() override {
    driver.endProcedures();
    INIMgr.Kill();
  }

  void SetUp() override {
    store(Table::LISTADO, [] { LIS::CODIGO = 1; });
    store(Table::BANCODEP, [] {
      BAN1::NOMBRE = "Banco Sur";
      BAN1::CUENTA = "3-456/78";
      BAN1::CODIGO = "00123";
    });
    store(Table::SECUENCIA, [] {
      SEC::DESCRIPCION = "BOLETA";
      SEC::NUMERO = 41;
      SEC::VISIBLE = "SI";
    });
    // Business 1: last declared 1 000.00 / 20.00 and 500.00 / 10.00, "Actas" 100.00.
    store(Table::COMERCIO, [] {
      COM1::RAZONSOCIAL = "Almacén Don Ñoño"_cp;
      COM1::CUIT = "20123456786";
      COM1::REMUNART100 = money("1000");
      COM1::PERSART100 = 4;
      COM1::DEPOSART100 = money("20");
      COM1::REMUNCS = money("500");
      COM1::PERSCS = 2;
      COM1::DEPOSCS = money("10");
      COM1::ACTAS = money("100");
      COM1::DETACTAS = "Acta 12/2023";
    });
    // Business 2: nothing declared yet.
    store(Table::COMERCIO, [] {
      COM1::RAZONSOCIAL = "Kiosco Sur";
      COM1::CUIT = "27280335148";
    });
  }

  void openWindow() {
    runProcedure([] { procedures::Win_DeclaracionJurada(); });
  }

  // Types a business, a month and a year as the user does, one entry after the other.
  void declare(const char* business, const char* month, const char* year) {
    driver.type(Ctl::G_EMPRESA, business);
    driver.type(Ctl::G_MES, month);
    driver.type(Ctl::G_ANO, year);
  }

  // Declares the month and stores it, without printing the slip.
  void storeWithoutSlip(const char* business, const char* month, const char* year) {
    declare(business, month, year);
    driver.answerNext(kSi);  // confirm
    driver.answerNext(kNo);  // no slip
    driver.press(Ctl::BUTTON4);
  }

  static std::vector<Row> declarations() {
    return rowsOf<Row>(Table::CTA_COMERCIO, [] {
      return Row{CTA2::COMERCIO,
                 CTA2::FECHA,
                 CTA2::REMUNART100.get().toString(2),
                 CTA2::DEPOSIART100.get().toString(2),
                 CTA2::REMUNART101.get().toString(2),
                 CTA2::DEPOSIART101.get().toString(2),
                 CTA2::IMPORTEACTAS.get().toString(2),
                 CTA2::EMPLEAART100,
                 CTA2::EMPLEAART101,
                 std::string(CTA2::DETALLE.clipped()),
                 std::string(CTA2::BOLETA.clipped()),
                 CTA2::FECHADECJUR};
    });
  }

  static Figures businessFigures(std::int32_t id) {
    const auto all = rowsOf<std::pair<std::int32_t, Figures>>(Table::COMERCIO, [] {
      return std::pair{COM1::ID.get(), Figures{COM1::REMUNART100.get().toString(2), COM1::DEPOSART100.get().toString(2),
                                               COM1::REMUNCS.get().toString(2), COM1::DEPOSCS.get().toString(2),
                                               COM1::ACTAS.get().toString(2), COM1::PERSART100, COM1::PERSCS,
                                               std::string(COM1::DETACTAS.clipped())}};
    });
    for (const auto& [business, figures] : all) {
      if (business == id) return figures;
    }
    ADD_FAILURE() << "no business " << id;
    return {};
  }

  static std::int32_t counter() {
    return rowsOf<std::int32_t>(Table::SECUENCIA, [] { return SEC::NUMERO.get(); }).at(0);
  }

  std::vector<std::string> messageTexts() const {
    std::vector<std::string> texts;
    for (const ShownMessage& m : driver.messages()) texts.push_back(toUtf8(m.text));
    return texts;
  }

  static std::string shown(const app::SharedValue<Money>& value) { return value.get().value().toString(2); }

  // The preview on screen saved as a PDF, then left.
  void savePreview(const std::filesystem::path& pdf) {
    driver.use("Vista previa");
    driver.answerSaveFile(pdf);
    driver.press(reports::PreviewCtl::kSaveAsPdf);
    driver.press(reports::PreviewCtl::kExit);
  }

  // "Reimprimir Boleta" of the business browse on the first business's first declaration, saved as a PDF.
  void reprintFromTheBrowse(const std::filesystem::path& pdf) {
    runProcedure([] { procedures::BrowseComercios(); });
    driver.selectRow(procedures::ComerciosCtl::BROWSE1, 1);  // "Almacén Don Ñoño", first by name
    driver.selectRow(procedures::ComerciosCtl::LIST4, 1);
    driver.press(procedures::ComerciosCtl::BUTTON7);
    savePreview(pdf);
    driver.use("Consulta de Empresas");
    driver.closeWindow();
    ASSERT_TRUE(driver.finished());
  }

  static void setBankCode(std::string_view code) {
    changeFirst(Table::BANCODEP, [code] { BAN1::CODIGO = code; });
  }

  // A control's text as shown, without the blanks around it.
  static std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : toUtf8(clip(std::string_view(text).substr(first)));
  }
};

TEST_F(WinDeclaracionJuradaTest, EachDepositIsTwoPercentOfItsRemunerationRoundedHalfUpToTheCent) {
  openWindow();
  EXPECT_EQ(driver.caption(), "Genera la Declaracion Jurada");
  EXPECT_EQ(driver.tip(Ctl::CANCEL), "Cancela Operacion");
  driver.type(Ctl::G_EMPRESA, "2");  // a business without figures, so the total is the deposits alone
  struct Case {
    const char* remuneration;
    const char* deposit;
  };
  const Case cases[] = {
      {"1000,00", "20.00"},
      {"1234,56", "24.69"},  // 24.6912
      {"12,25", "0.25"},     // 0.245: the half cent goes up
      {"0,25", "0.01"},
      {"0,24", "0.00"},                     // 0.005 up, 0.0048 down
      {"33333,33", "666.67"},               // 666.6666
      {"99999999999,99", "2000000000.00"},  // the largest remuneration: 1 999 999 999.9998
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remuneration);
    driver.press(Ctl::BUTTON5);  // "Modificar": the deposits are computed again
    EXPECT_EQ(driver.focus(), Ctl::G_REMUNART100);
    driver.type(Ctl::G_REMUNART100, c.remuneration);
    driver.type(Ctl::G_REMUNCS, c.remuneration);
    EXPECT_EQ(shown(G_DEPOSART100), c.deposit);
    EXPECT_EQ(shown(G_DEPOSCS), c.deposit);
    EXPECT_EQ(G_TOTAL.get().value(), money(c.deposit) + money(c.deposit));
  }
  EXPECT_EQ(driver.text(Ctl::G_DEPOSART100), driver.text(Ctl::G_DEPOSCS));

  // A deposit already there stays when its remuneration changes, and so does the total.
  driver.press(Ctl::BUTTON5);
  driver.type(Ctl::G_DEPOSART100, "15");
  driver.type(Ctl::G_REMUNART100, "1000");
  EXPECT_EQ(shown(G_DEPOSART100), "15.00");
  EXPECT_EQ(shown(G_TOTAL), "15.00");
  EXPECT_TRUE(messageTexts().empty());
  driver.press(Ctl::CANCEL);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCancelled);
  EXPECT_TRUE(declarations().empty());
}

TEST_F(WinDeclaracionJuradaTest, ATotalTooLargeForItsFieldIsSaidAndTheWindowKeepsWhatWasTyped) {
  openWindow();
  driver.type(Ctl::G_EMPRESA, "2");
  driver.type(Ctl::G_DEPOSART100, "60000000000");
  driver.answerNext(Button::Ok);
  driver.type(Ctl::G_DEPOSCS, "60000000000");  // 120 000 000 000,00 does not fit the total's 13 digits
  ASSERT_FALSE(driver.finished()) << "the window stays open";
  ASSERT_EQ(messageTexts().size(), 1u);
  // The amount as the entries show it.
  EXPECT_EQ(messageTexts()[0], "El valor 120.000.000.000,00 no entra en un campo de 13 dígitos con 2 decimales.");
  EXPECT_EQ(driver.messages()[0].caption, "Valor fuera de rango");
  EXPECT_EQ(driver.text(Ctl::G_DEPOSART100), "60.000.000.000,00");
  driver.press(Ctl::CANCEL);
  ASSERT_TRUE(driver.finished());
  EXPECT_TRUE(declarations().empty());
}

TEST_F(WinDeclaracionJuradaTest, TheBusinessBringsItsFiguresAndTheTotalAlwaysCountsItsActas) {
  openWindow();
  driver.type(Ctl::G_EMPRESA, "1");
  EXPECT_EQ(toUtf8(driver.text(Ctl::COM1_RAZONSOCIAL)), "Almacén Don Ñoño");
  EXPECT_EQ(shown(G_REMUNART100), "1000.00");
  EXPECT_EQ(G_PERART100.get(), 4);
  EXPECT_EQ(shown(G_TOTAL), "130.00");
  EXPECT_EQ(G_ACTAS.get().view().substr(0, 12), "Acta 12/2023");
  // A deposit typed by hand: the total is still both deposits and the "Actas" amount.
  driver.type(Ctl::G_DEPOSART100, "25");
  EXPECT_EQ(shown(G_TOTAL), "135.00");

  // A code no business has opens the list; leaving it clears the figures and keeps the user on the code.
  driver.type(Ctl::G_EMPRESA, "77");
  driver.use("Selecciona Comercio");
  driver.press(procedures::LookupCtl::CLOSE);
  driver.use("Genera la Declaracion Jurada");
  EXPECT_EQ(driver.focus(), Ctl::G_EMPRESA);
  EXPECT_EQ(shown(G_REMUNART100), "0.00");
  EXPECT_EQ(shown(G_TOTAL), "0.00");
  driver.type(Ctl::G_MES, "3");
  driver.type(Ctl::G_ANO, "2024");
  driver.answerNext(Button::Ok);
  driver.press(Ctl::BUTTON4);
  EXPECT_EQ(driver.focus(), Ctl::G_EMPRESA) << "a declaration of no business is not stored";
  EXPECT_EQ(messageTexts(), std::vector<std::string>{"Ingrese el Comercio"});
  EXPECT_TRUE(declarations().empty());
}

TEST_F(WinDeclaracionJuradaTest, TheActasInTheTotalAreShownAndModificarLeavesThemAsTheTotal) {
  openWindow();
  EXPECT_EQ(trimmed(driver.text(Ctl::G_IMPACTA)), "0,00");
  driver.type(Ctl::G_EMPRESA, "1");
  EXPECT_EQ(trimmed(driver.text(Ctl::G_IMPACTA)), "100,00");
  EXPECT_EQ(trimmed(driver.text(Ctl::G_ACTAS)), "Acta 12/2023");
  // "Modificar": until the deposits are computed again the total is the "Actas" amount alone.
  driver.press(Ctl::BUTTON5);
  EXPECT_EQ(shown(G_TOTAL), "100.00");
  EXPECT_EQ(trimmed(driver.text(Ctl::G_TOTAL)), "100,00");
  driver.type(Ctl::G_REMUNART100, "1000");
  EXPECT_EQ(shown(G_TOTAL), "120.00");
  // Another business without "Actas": nothing shown, nothing added.
  driver.type(Ctl::G_EMPRESA, "2");
  EXPECT_EQ(trimmed(driver.text(Ctl::G_IMPACTA)), "0,00");
  EXPECT_EQ(trimmed(driver.text(Ctl::G_ACTAS)), "");
  driver.press(Ctl::BUTTON5);
  EXPECT_EQ(shown(G_TOTAL), "0.00");
  EXPECT_TRUE(messageTexts().empty());
}

TEST_F(WinDeclaracionJuradaTest, ADepositTheWindowComputedFollowsItsRemunerationAndATypedOneStays) {
  openWindow();
  declare("1", "3", "2024");  // last declared 1 000.00 -> 20.00 (computed) and 500.00 -> 10.00 (computed)
  driver.type(Ctl::G_REMUNART100, "1234568");
  EXPECT_EQ(shown(G_DEPOSART100), "24691.36");
  driver.type(Ctl::G_REMUNART100, "1300000");
  EXPECT_EQ(shown(G_DEPOSART100), "26000.00");
  EXPECT_EQ(shown(G_TOTAL), "26110.00");
  // A deposit typed by hand stays when its remuneration changes...
  driver.type(Ctl::G_DEPOSCS, "7,5");
  driver.type(Ctl::G_REMUNCS, "800");
  EXPECT_EQ(shown(G_DEPOSCS), "7.50");
  EXPECT_EQ(shown(G_TOTAL), "26107.50");
  // ...while the computed one still follows, down to the half cent.
  driver.type(Ctl::G_REMUNART100, "12,25");
  EXPECT_EQ(shown(G_DEPOSART100), "0.25");
  // "Modificar": both are computed again, and then follow.
  driver.press(Ctl::BUTTON5);
  driver.type(Ctl::G_REMUNCS, "800");
  EXPECT_EQ(shown(G_DEPOSCS), "16.00");
  driver.type(Ctl::G_REMUNCS, "900");
  EXPECT_EQ(shown(G_DEPOSCS), "18.00");
  driver.type(Ctl::G_REMUNART100, "1300000");
  driver.answerNext(kSi);
  driver.answerNext(kNo);
  driver.press(Ctl::BUTTON4);
  ASSERT_EQ(declarations().size(), 1u);
  EXPECT_EQ(declarations()[0].remun100, "1300000.00");
  EXPECT_EQ(declarations()[0].deposit100, "26000.00");
  EXPECT_EQ(declarations()[0].depositCs, "18.00");

  // A business whose last deposit was typed (not 2 % of its remuneration) keeps it until "Modificar".
  declare("1", "4", "2024");
  ASSERT_EQ(shown(G_DEPOSART100), "26000.00");
  driver.type(Ctl::G_DEPOSART100, "30000");
  driver.answerNext(kSi);
  driver.answerNext(kNo);
  driver.press(Ctl::BUTTON4);
  declare("1", "5", "2024");
  driver.type(Ctl::G_REMUNART100, "1400000");
  EXPECT_EQ(shown(G_DEPOSART100), "30000.00");
  EXPECT_EQ(messageTexts().size(), 4u) << "only the questions of the two declarations stored";
}

TEST_F(WinDeclaracionJuradaTest, FiguresTheSlipCannotCarryAreRefusedBeforeAnythingIsStoredOrNumbered) {
  struct Case {
    const char* digits;  // the setting; nullptr: none
    ControlId entry;
    const char* typed;
    const char* message;  // empty: stored
  };
  const Case cases[] = {
      {nullptr, Ctl::G_REMUNART100, "100000000",
       "Remuneración Total del Artículo 100 (100.000.000,00) no cabe en la boleta: debe ir de 0,00 a 99.999.999,99."},
      {"10", Ctl::G_DEPOSCS, "100000000",
       "Total a Depositar de la Cuota Sindical (100.000.000,00) no cabe en la boleta: debe ir de 0,00 a "
       "99.999.999,99."},
      {"12", Ctl::G_REMUNART100, "10000000000",
       "Remuneración Total del Artículo 100 (10.000.000.000,00) no cabe en la boleta: debe ir de 0,00 a "
       "9.999.999.999,99."},
      {nullptr, Ctl::G_REMUNCS, "-500",
       "Remuneración Total de la Cuota Sindical (-500,00) no cabe en la boleta: debe ir de 0,00 a 99.999.999,99."},
      {"12", Ctl::G_PERCS, "10000",
       "Cantidad de Personas de la Cuota Sindical (10.000) no cabe en la boleta: debe ir de 0 a 9.999."},
      {"12", Ctl::G_DEPOSART100, "999999900",  // with the deposit of 10,00 and the "Actas" of 100,00
       "Total a Depositar (1.000.000.010,00) no cabe en la boleta: debe ir de 0,00 a 999.999.999,99."},
      {"12", Ctl::G_REMUNART100, "100000000", ""},  // the wider layout carries it
      {"12", Ctl::G_PERART100, "9999", ""},
  };
  int stored = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.digits ? c.digits : "-") + " " + c.typed);
    if (c.digits) {
      INIMgr.Update(util::kSlipSection, util::kSlipAmountDigitsEntry, c.digits);
    } else {
      INIMgr.Remove(util::kSlipSection, util::kSlipAmountDigitsEntry);
    }
    openWindow();
    declare("1", std::to_string(1 + stored).c_str(), "2024");
    driver.type(c.entry, c.typed);
    const std::size_t before = driver.messages().size();
    if (*c.message) {
      driver.answerNext(Button::Ok);
      driver.press(Ctl::BUTTON4);
      ASSERT_EQ(driver.messages().size(), before + 1) << "refused at once, without asking to confirm";
      EXPECT_EQ(messageTexts().back(), c.message);
      EXPECT_EQ(driver.focus(), c.entry);
      EXPECT_EQ(declarations().size(), std::size_t(stored));
      EXPECT_EQ(counter(), 41 + stored) << "no slip number is taken";
      EXPECT_TRUE(driver.text(c.entry).find_first_not_of(' ') != std::string::npos) << "what was typed stays";
    } else {
      driver.answerNext(kSi);
      driver.answerNext(kNo);
      driver.press(Ctl::BUTTON4);
      ++stored;
      EXPECT_EQ(declarations().size(), std::size_t(stored));
      EXPECT_EQ(counter(), 41 + stored);
    }
    driver.press(Ctl::CANCEL);
    ASSERT_TRUE(driver.finished());
  }
}

TEST_F(WinDeclaracionJuradaTest, ABusinessPickedFromTheLookUpListComesWithItsFigures) {
  openWindow();
  driver.press(Ctl::CALLLOOKUP);
  driver.use("Selecciona Comercio");
  driver.doubleClick(procedures::LookupCtl::BROWSE, 1);  // by tax identifier: "Almacén Don Ñoño" first
  driver.use("Genera la Declaracion Jurada");
  EXPECT_EQ(G_EMPRESA.get(), 1);
  EXPECT_EQ(toUtf8(driver.text(Ctl::COM1_RAZONSOCIAL)), "Almacén Don Ñoño");
  EXPECT_EQ(shown(G_TOTAL), "130.00");
}

TEST_F(WinDeclaracionJuradaTest, EntriesThatCannotBeStoredAreRefusedWithTheirMessageAndTheUserKeptOnThem) {
  struct Case {
    const char *business, *month, *year, *remun100, *deposit100, *remunCs, *depositCs;
    ControlId focus;
    const char* text;
  };
  const Case cases[] = {
      {"0", "3", "2024", "", "", "", "", Ctl::G_EMPRESA, "Ingrese el Comercio"},
      {"1", "0", "2024", "", "", "", "", Ctl::G_MES, "Mes Invalido"},
      {"1", "3", "2010", "", "", "", "", Ctl::G_ANO, "Año Invalido"},
      {"1", "3", "2024", "1000", "0", "", "", Ctl::G_REMUNART100, "Calcule Deposito Articulo 100"},
      {"1", "3", "2024", "", "", "500", "0", Ctl::G_REMUNCS, "Calcule Deposito Cuota Sindical"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    openWindow();
    driver.answerNext(Button::Ok);  // a business code 0 or a year before 2011 is said on leaving the entry too
    driver.type(Ctl::G_EMPRESA, c.business);
    driver.type(Ctl::G_MES, c.month);
    driver.answerNext(Button::Ok);
    driver.type(Ctl::G_ANO, c.year);
    if (*c.remun100) {
      driver.type(Ctl::G_REMUNART100, c.remun100);
      driver.type(Ctl::G_DEPOSART100, c.deposit100);
    }
    if (*c.remunCs) {
      driver.type(Ctl::G_REMUNCS, c.remunCs);
      driver.type(Ctl::G_DEPOSCS, c.depositCs);
    }
    const std::size_t before = driver.messages().size();
    driver.press(Ctl::BUTTON4);
    const std::vector<std::string> texts = messageTexts();
    ASSERT_EQ(texts.size(), before + 1);
    EXPECT_EQ(texts.back(), c.text);
    EXPECT_EQ(driver.focus(), c.focus);
    EXPECT_FALSE(driver.finished());
    driver.press(Ctl::CANCEL);
    ASSERT_TRUE(driver.finished());
  }
  EXPECT_TRUE(declarations().empty());
  EXPECT_EQ(counter(), 41);
}

TEST_F(WinDeclaracionJuradaTest, MonthAndYearAreCheckedOnLeavingTheirEntries) {
  openWindow();
  driver.type(Ctl::G_EMPRESA, "1");
  driver.answerNext(Button::Ok);
  driver.type(Ctl::G_MES, "13");
  EXPECT_EQ(driver.focus(), Ctl::G_MES);
  driver.type(Ctl::G_MES, "0");  // passes here; "Aceptar" refuses it
  driver.answerNext(Button::Ok);
  driver.type(Ctl::G_ANO, "2010");
  EXPECT_EQ(driver.focus(), Ctl::G_ANO);
  driver.type(Ctl::G_ANO, "2011");
  EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Mes Incorrecto", "Año Incorrecto"}));
}

TEST_F(WinDeclaracionJuradaTest, ANewMonthGetsTheNextSlipNumberARowWithEveryFigureAndTheBusinessKeepsThem) {
  openWindow();
  declare("1", "3", "2024");
  driver.press(Ctl::BUTTON5);
  driver.type(Ctl::G_REMUNART100, "1234,56");
  driver.type(Ctl::G_PERART100, "7");
  driver.type(Ctl::G_REMUNCS, "0");
  driver.type(Ctl::G_PERCS, "0");
  EXPECT_EQ(shown(G_TOTAL), "124.69");
  driver.answerNext(kSi);  // confirm
  driver.answerNext(kNo);  // no slip
  driver.press(Ctl::BUTTON4);
  const Date today = runtime::today();
  const Row first{1, makeDate(1, 3, 2024), "1234.56", "24.69", "0.00", "0.00", "100.00", 7,
                  0, "Acta 12/2023",       "42",      today};
  EXPECT_EQ(declarations(), std::vector<Row>{first});
  EXPECT_EQ(counter(), 42) << "the number is spent though the slip was not printed";
  EXPECT_EQ(businessFigures(1), (Figures{"1234.56", "24.69", "0.00", "0.00", "100.00", 7, 0, "Acta 12/2023"}));
  // The window is empty and ready for the next one.
  EXPECT_EQ(G_EMPRESA.get(), 0);
  EXPECT_EQ(shown(G_TOTAL), "0.00");
  EXPECT_EQ(driver.text(Ctl::COM1_RAZONSOCIAL), "");
  std::vector<ShownMessage> boxes = driver.messages();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(toUtf8(boxes[0].text), "Confirma la Operación...?");
  EXPECT_EQ(toUtf8(boxes[0].caption), "Confirma Declaración Jurada");
  EXPECT_EQ(boxes[0].buttons, (std::vector<std::string>{"&SI", "&No"}));
  EXPECT_EQ(boxes[0].icon, Icon::Question);
  EXPECT_EQ(boxes[1].text, "Imprime la Boleta.?");
  EXPECT_EQ(boxes[1].caption, "Impresion de la Boleta");

  // A second declaration on the same window, another business: the next number; the first business
  // pre-fills what it declared.
  declare("2", "3", "2024");
  driver.type(Ctl::G_REMUNCS, "500");
  driver.type(Ctl::G_PERCS, "3");
  driver.answerNext(kSi);
  driver.answerNext(kNo);
  driver.press(Ctl::BUTTON4);
  ASSERT_EQ(declarations().size(), 2u);
  EXPECT_EQ(declarations()[1],
            (Row{2, makeDate(1, 3, 2024), "0.00", "0.00", "500.00", "10.00", "0.00", 0, 3, "", "43", today}));
  EXPECT_EQ(counter(), 43);
  driver.type(Ctl::G_EMPRESA, "1");
  EXPECT_EQ(shown(G_REMUNART100), "1234.56");
  EXPECT_EQ(shown(G_TOTAL), "124.69");
}

TEST_F(WinDeclaracionJuradaTest, AMonthDeclaredAgainIsOverwrittenOnlyWhenConfirmedAndKeepsItsSlipNumber) {
  openWindow();
  declare("1", "3", "2024");
  driver.answerNext(kSi);
  driver.answerNext(kNo);
  driver.press(Ctl::BUTTON4);
  ASSERT_EQ(declarations().size(), 1u);
  const Row stored = declarations()[0];
  EXPECT_EQ(stored.slip, "42");

  // Declined: nothing changes and the entries stay on screen.
  declare("1", "3", "2024");
  driver.press(Ctl::BUTTON5);
  driver.type(Ctl::G_REMUNART100, "2000");
  driver.type(Ctl::G_REMUNCS, "500");
  driver.answerNext(kSi);
  driver.answerNext(kNo);
  driver.press(Ctl::BUTTON4);
  EXPECT_EQ(messageTexts().back(), "Este mes ya fue generado. Confirma..?");
  EXPECT_EQ(toUtf8(driver.messages().back().caption), "Confirma Declaración Jurada");
  EXPECT_EQ(declarations(), std::vector<Row>{stored});
  EXPECT_EQ(shown(G_REMUNART100), "2000.00");
  EXPECT_EQ(G_EMPRESA.get(), 1);

  // Confirmed: the same row with the new figures, its slip number kept, no number taken.
  driver.answerNext(kSi);
  driver.answerNext(kSi);
  driver.answerNext(kNo);
  driver.press(Ctl::BUTTON4);
  Row overwritten = stored;
  overwritten.remun100 = "2000.00";
  overwritten.deposit100 = "40.00";
  EXPECT_EQ(declarations(), std::vector<Row>{overwritten});
  EXPECT_EQ(counter(), 42);
  EXPECT_EQ(businessFigures(1).deposit100, "40.00");

  // The confirmation itself declined: nothing is written at all.
  declare("2", "4", "2024");
  driver.answerNext(kNo);
  driver.press(Ctl::BUTTON4);
  EXPECT_EQ(declarations(), std::vector<Row>{overwritten});
  EXPECT_EQ(counter(), 42);
  EXPECT_EQ(G_EMPRESA.get(), 2) << "the entries stay on screen";
}

TEST_F(WinDeclaracionJuradaTest, WithoutASlipCounterNothingIsStored) {
  {
    dictionary::access::TableAccess& file = *Access::SECUENCIA;
    file.Open();
    file.UseFile();
    file.GetFile()->set(0);
    ASSERT_EQ(file.Next(), Level::Benign);
    SEC::NUMERO = 0;  // never seeded
    ASSERT_EQ(file.Update(), Level::Benign);
    file.Close();
  }
  openWindow();
  declare("1", "3", "2024");
  driver.answerNext(kSi);
  driver.answerNext(Button::Ok);
  driver.press(Ctl::BUTTON4);
  EXPECT_THAT(messageTexts().back(), HasSubstr("no fue grabada"));
  EXPECT_TRUE(declarations().empty());
  EXPECT_EQ(businessFigures(1).deposit100, "20.00") << "the business is not touched either";
  EXPECT_EQ(G_EMPRESA.get(), 1) << "the entries stay on screen";
}

TEST_F(WinDeclaracionJuradaTest, TheSlipPrintedCarriesTheDeclaration) {
  openWindow();
  declare("1", "3", "2024");
  driver.press(Ctl::BUTTON5);
  driver.type(Ctl::G_REMUNART100, "1234,50");
  driver.type(Ctl::G_REMUNCS, "500");
  driver.answerNext(kSi);
  driver.answerNext(kSi);
  driver.press(Ctl::BUTTON4);
  driver.use("Vista previa");
  const std::filesystem::path pdf = directory.path() / "boleta.pdf";
  driver.answerSaveFile(pdf);
  driver.press(reports::PreviewCtl::kSaveAsPdf);
  driver.press(reports::PreviewCtl::kExit);
  driver.use("Genera la Declaracion Jurada");
  const std::string text =
      testing_support::runCommand("pdftotext -layout -enc UTF-8 " + testing_support::quoted(pdf) + " -").out;
  EXPECT_THAT(text, HasSubstr("Boleta Nro: 00000042"));
  EXPECT_THAT(text, HasSubstr("Almacén Don Ñoño"));
  EXPECT_THAT(text, HasSubstr("Marzo"));
  EXPECT_THAT(text, HasSubstr("1.234,50"));
  EXPECT_THAT(text, HasSubstr("24,69"));   // 24.69: 2 % of 1 234.50
  EXPECT_THAT(text, HasSubstr("134,69"));  // both deposits and the "Actas" amount
  EXPECT_THAT(text, HasSubstr("CIENTO TREINTA Y CUATRO"));
  EXPECT_EQ(G_EMPRESA.get(), 0) << "after the slip the window is ready for the next declaration";
}

TEST_F(WinDeclaracionJuradaTest, TheSlipPrintedOnSavingAndItsReprintCarryTheSameNumberTotalAndCodes) {
  openWindow();
  declare("1", "3", "2024");  // last declared 1 000.00 -> 20.00 (computed), 500.00 -> 10.00, "Actas" 100.00
  // The remuneration changed after its deposit was computed: the deposit follows it.
  driver.type(Ctl::G_REMUNART100, "2000");
  driver.answerNext(kSi);
  driver.answerNext(kSi);
  driver.press(Ctl::BUTTON4);
  const std::filesystem::path first = directory.path() / "al-guardar.pdf";
  savePreview(first);
  driver.use("Genera la Declaracion Jurada");
  driver.press(Ctl::CANCEL);
  ASSERT_TRUE(driver.finished());
  const std::filesystem::path again = directory.path() / "reimpresa.pdf";
  reprintFromTheBrowse(again);

  // 2 % of 2 000.00, the membership's 10.00 and the "Actas" 100.00.
  const std::vector<std::string> codes = {"*0012312012345678603240*", "*0012320004000020000000000040002*",
                                          "*0012330002000005000000000010003*"};
  for (const auto& pdf : {first, again}) {
    SCOPED_TRACE(pdf.filename().string());
    const std::string text = testing_support::slipText(pdf);
    EXPECT_EQ(occurrences(text, "Boleta Nro: 00000042"), 2u) << text;
    EXPECT_EQ(occurrences(text, "2.000,00"), 2u) << text;
    EXPECT_EQ(occurrences(text, "40,00"), 2u) << text;
    EXPECT_EQ(occurrences(text, "150,00"), 2u) << text;
    EXPECT_EQ(occurrences(text, "CIENTO CINCUENTA"), 2u) << text;
    EXPECT_THAT(testing_support::slipBarCodes(pdf), ::testing::UnorderedElementsAreArray(codes));
  }
  EXPECT_EQ(counter(), 42) << "one number, taken when the declaration was stored";
}

TEST_F(WinDeclaracionJuradaTest, ABlankBankCodeIsAskedAboutAfterTheDeclarationIsStoredAndNoLeavesItForTheReprint) {
  setBankCode("");
  openWindow();
  declare("1", "3", "2024");
  driver.answerNext(kSi);  // confirm
  driver.answerNext(kSi);  // print
  driver.answerNext(kNo);  // not without the bank's code
  driver.press(Ctl::BUTTON4);
  const std::vector<std::string> texts = messageTexts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[2],
            "La cuenta de depósito no tiene el código del banco: las boletas saldrán sin él.|¿Imprime igual?");
  EXPECT_EQ(driver.caption(), "Genera la Declaracion Jurada") << "no preview";
  // The number was taken with the declaration, before the slip was asked for: it stays with the row.
  EXPECT_EQ(counter(), 42);
  ASSERT_EQ(declarations().size(), 1u);
  EXPECT_EQ(declarations()[0].slip, "42");
  EXPECT_EQ(G_EMPRESA.get(), 0) << "the window is ready for the next declaration";
  driver.press(Ctl::CANCEL);
  ASSERT_TRUE(driver.finished());

  // With the code entered, the reprint prints the slip under that number.
  setBankCode("00123");
  const std::filesystem::path pdf = directory.path() / "reimpresa.pdf";
  reprintFromTheBrowse(pdf);
  EXPECT_EQ(occurrences(testing_support::slipText(pdf), "Boleta Nro: 00000042"), 2u);
  EXPECT_EQ(messageTexts().size(), 3u) << "nothing more asked";
  EXPECT_EQ(counter(), 42);
}

std::string declarationsTable() { return std::string(dictionary::tableDef(Table::CTA_COMERCIO).diskName); }

TEST_F(WinDeclaracionJuradaTest, ARefusedCommitStoresNothingLetsTheStoreGoAndTheNextSaveStores) {
  // A deferred check that fails only at the commit: each row added to the declarations leaves a link to nothing.
  Access::CTA_COMERCIO->Open();  // the table is made at its first use
  ASSERT_EQ(Access::CTA_COMERCIO->UseFile(), Level::Benign);
  Access::CTA_COMERCIO->Close();
  directory.refuseCommitsAfter("INSERT", declarationsTable());
  runProcedure([] {
    const auto checks = testing_support::enforceChecks();  // on the window's own connection
    procedures::Win_DeclaracionJurada();
  });
  declare("1", "3", "2024");
  driver.answerNext(kSi);         // confirm
  driver.answerNext(Button::Ok);  // the failure
  driver.press(Ctl::BUTTON4);
  ASSERT_FALSE(driver.messages().empty());
  EXPECT_EQ(toUtf8(driver.messages().back().caption), "Transacción Cancelada");
  EXPECT_THAT(messageTexts().back(), ::testing::ContainsRegex("FOREIGN KEY|foreign key"));
  EXPECT_TRUE(declarations().empty());
  EXPECT_EQ(counter(), 41) << "the slip number is not spent";
  EXPECT_EQ(businessFigures(1).deposit100, "20.00");
  {
    // The store is free: another station can write at once.
    runtime::storage::Transaction transaction(data::threadSession(), 1);
    EXPECT_EQ(transaction.code(), 0) << runtime::lastErrorText();
  }

  // The cause gone, saving again on the same window stores the month with the next number.
  directory.stopRefusing();
  EXPECT_EQ(G_EMPRESA.get(), 1) << "the entries stay on screen";
  driver.answerNext(kSi);
  driver.answerNext(kNo);  // no slip
  driver.press(Ctl::BUTTON4);
  ASSERT_EQ(declarations().size(), 1u) << messageTexts().back();
  EXPECT_EQ(declarations()[0].slip, "42");
  EXPECT_EQ(counter(), 42);
}

TEST_F(WinDeclaracionJuradaTest, ABusinessThatRefusesItsFiguresIsSaidAndTheMonthStaysStoredWithItsNumber) {
  directory.refuseWrites("UPDATE", std::string(dictionary::tableDef(Table::COMERCIO).diskName), "sin lugar");
  openWindow();
  declare("1", "3", "2024");
  driver.type(Ctl::G_REMUNART100, "2000");
  driver.answerNext(kSi);         // confirm
  driver.answerNext(Button::Ok);  // the business not updated
  driver.answerNext(kNo);         // no slip
  driver.press(Ctl::BUTTON4);
  const std::vector<std::string> texts = messageTexts();
  ASSERT_EQ(texts.size(), 3u) << ::testing::PrintToString(texts);
  EXPECT_EQ(toUtf8(driver.messages()[1].caption), "Registro no fue Actualizado");
  EXPECT_THAT(texts[1], HasSubstr("sin lugar"));
  EXPECT_EQ(texts[2], "Imprime la Boleta.?") << "the month is stored: its slip is offered";
  ASSERT_EQ(declarations().size(), 1u);
  EXPECT_EQ(declarations()[0].remun100, "2000.00");
  EXPECT_EQ(declarations()[0].slip, "42");
  EXPECT_EQ(businessFigures(1).remun100, "1000.00") << "the business keeps what it had";
  {
    // Nothing of the failed write holds the store.
    runtime::storage::Transaction transaction(data::threadSession(), 1);
    EXPECT_EQ(transaction.code(), 0) << runtime::lastErrorText();
  }
}

TEST_F(WinDeclaracionJuradaTest, AMonthThatCannotBeReadIsAnErrorNotASecondRowForTheMonth) {
  openWindow();
  storeWithoutSlip("1", "3", "2024");
  storeWithoutSlip("2", "3", "2024");
  ASSERT_EQ(declarations().size(), 2u);

  // The first business's row damaged by hand: its detail wider than the field.
  directory.sql("UPDATE \"" + declarationsTable() + "\" SET \"" + std::string(CTA2::DETALLE.def().shortName()) +
                "\" = '" + std::string(200, 'x') + "' WHERE \"" + std::string(CTA2::COMERCIO.def().shortName()) +
                "\" = 1");
  declare("1", "3", "2024");
  driver.answerNext(kSi);         // confirm
  driver.answerNext(Button::Ok);  // the failure
  driver.press(Ctl::BUTTON4);
  ASSERT_FALSE(driver.messages().empty());
  EXPECT_EQ(toUtf8(driver.messages().back().caption), "Error de Retribución") << messageTexts().back();
  EXPECT_EQ(directory.sql("SELECT count(*) FROM \"" + declarationsTable() + "\""), "2\n")
      << "no second row for the month";
  EXPECT_EQ(counter(), 43) << "no number taken";
  EXPECT_EQ(G_EMPRESA.get(), 1) << "the entries stay on screen";
}

}  // namespace
