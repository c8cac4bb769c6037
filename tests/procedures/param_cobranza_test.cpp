// The collection parameters driven as a user would over a real data store: the due day kept in the one row of
// PARAM_COBRANZA (a day outside the month refused), and the monthly interest rates added, changed and deleted
// through their list and form, in the order of their dates, as the reprint with interest reads them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dictionary/fields.h"
#include "procedures/collection_parameters.h"
#include "procedures/lookup_window.h"
#include "procedures/tasas_interes.h"
#include "procedures/update_param_cobranza.h"
#include "runtime/values/text.h"
#include "tests/procedures/table_procedure_fixture.h"

namespace {

using namespace runtime;
using dictionary::Table;
namespace Form = procedures::ParamCobranzaCtl;
namespace List = procedures::LookupCtl;
namespace Rate = procedures::TasaCtl;

using Rates = std::vector<std::pair<std::string, std::string>>;  // from (DD/MM/AAAA) and percent

class ParamCobranzaTest : public testing_support::TableProcedureTest {
 protected:
  void openForm() {
    runProcedure([] {
      GlobalRequest = 0;  // as the menu starts it
      procedures::UpdateParamCobranza();
    });
  }
  static std::vector<std::pair<std::int32_t, std::int32_t>> rows() {
    return rowsOf<std::pair<std::int32_t, std::int32_t>>(
        Table::PARAM_COBRANZA, [] { return std::pair{PCO::ID.get(), PCO::DIAVENCIMIENTO.get()}; });
  }
  static Rates storedRates() {
    return rowsOf<std::pair<std::string, std::string>>(Table::TASA_INTERES, [] {
      return std::pair{formatDate(TAS::DESDE.get(), "d6"), TAS::TASAMENSUAL.get().toString(2)};
    });
  }
  // The rates as the reprint with interest reads them, on a procedure's thread.
  Rates readRates() {
    Rates read;
    runProcedure([&read] {
      const auto rates = procedures::storedRates();
      ASSERT_TRUE(rates.has_value());
      for (const auto& r : *rates) read.emplace_back(formatDate(r.from, "d6"), r.percent.toString(2));
    });
    return read;
  }
  std::int32_t readDueDay() {
    std::int32_t day = 0;
    runProcedure([&day] { day = procedures::storedDueDay().value_or(-1); });
    return day;
  }
  std::vector<std::string> listed(std::size_t at) const {
    std::vector<std::string> shown;
    for (const auto& row : driver.rows(List::BROWSE)) shown.push_back(toUtf8(clip(row.at(at))));
    return shown;
  }
};

TEST_F(ParamCobranzaTest, TheDueDayIsKeptInTheOneRowAndADayOutsideAMonthIsRefused) {
  const bool seeded = !rows().empty();  // init puts the row in; a store without it gets it on saving
  EXPECT_EQ(readDueDay(), 15);
  openForm();
  ASSERT_EQ(driver.caption(), seeded ? "Cambiando Registro" : "Insertando Registro");
  EXPECT_EQ(driver.text(Form::PCO_DIAVENCIMIENTO), "15");
  for (const char* day : {"0", "32"}) {
    SCOPED_TRACE(day);
    const std::size_t before = driver.messages().size();
    driver.answerNext(Button::Ok);  // as the entry is left
    driver.type(Form::PCO_DIAVENCIMIENTO, day);
    ASSERT_EQ(driver.messages().size(), before + 1);
    driver.answerNext(Button::Ok);  // and again on "Aceptar"
    driver.press(Form::OK);
    ASSERT_EQ(driver.messages().size(), before + 2);
    EXPECT_EQ(driver.messages().back().text,
              std::string("El día de vencimiento va de 1 a 31 (en un mes más corto, vence su último día)."_cp));
    EXPECT_FALSE(driver.finished());
  }
  EXPECT_EQ(readDueDay(), 15) << "nothing refused is stored";
  driver.type(Form::PCO_DIAVENCIMIENTO, "20");
  driver.press(Form::OK);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_EQ(rows(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 20}}));
  EXPECT_EQ(readDueDay(), 20);
}

TEST_F(ParamCobranzaTest, RatesAreAddedChangedAndDeletedFromTheFormsListInTheOrderOfTheirDates) {
  openForm();
  driver.press(Form::RATES);
  ASSERT_EQ(driver.caption(), std::string("Tasas de Interés por Mora"_cp));
  EXPECT_TRUE(driver.rows(List::BROWSE).empty());
  for (const auto& [from, percent] : Rates{{"21/04/2012", "4,50"}, {"01/01/2012", "3"}}) {
    driver.press(List::INSERT);
    ASSERT_EQ(driver.caption(), "Insertando Registro");
    driver.type(Rate::TAS_DESDE, from);
    driver.type(Rate::TAS_TASAMENSUAL, percent);
    driver.press(Rate::OK);
    ASSERT_EQ(driver.caption(), std::string("Tasas de Interés por Mora"_cp));
  }
  EXPECT_EQ(listed(0), (std::vector<std::string>{"01/01/2012", "21/04/2012"}));

  // A rate without its day, or above 100 %, is refused and the form stays open.
  driver.press(List::INSERT);
  driver.type(Rate::TAS_TASAMENSUAL, "2");
  driver.answerNext(Button::Ok);
  driver.press(Rate::OK);
  EXPECT_EQ(driver.messages().back().text, "Ingrese la fecha desde la que rige la tasa.");
  driver.type(Rate::TAS_DESDE, "01/06/2012");
  driver.answerNext(Button::Ok);  // as the entry is left
  driver.type(Rate::TAS_TASAMENSUAL, "150");
  EXPECT_EQ(driver.messages().back().text, "La tasa mensual va de 0 a 100 %.");
  driver.answerNext(Button::Ok);  // and again on "Aceptar"
  driver.press(Rate::OK);
  EXPECT_EQ(driver.messages().back().text, "La tasa mensual va de 0 a 100 %.");
  ASSERT_EQ(driver.caption(), "Insertando Registro");
  driver.type(Rate::TAS_TASAMENSUAL, "5");
  driver.press(Rate::OK);
  ASSERT_EQ(driver.caption(), std::string("Tasas de Interés por Mora"_cp));

  // The first rate changed, the last deleted.
  driver.selectRow(List::BROWSE, 1);
  driver.press(List::CHANGE);
  ASSERT_EQ(driver.caption(), "Cambiando Registro");
  driver.type(Rate::TAS_TASAMENSUAL, "3,25");
  driver.press(Rate::OK);
  driver.selectRow(List::BROWSE, 3);
  driver.answerNext(Button::Yes);
  driver.press(List::DELETE);
  ASSERT_EQ(driver.caption(), std::string("Tasas de Interés por Mora"_cp));
  EXPECT_EQ(listed(0), (std::vector<std::string>{"01/01/2012", "21/04/2012"}));
  driver.closeWindow();
  ASSERT_EQ(driver.caption().rfind("Cambiando", 0) == 0 || driver.caption().rfind("Insertando", 0) == 0, true)
      << "back to the parameters form";
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());

  const Rates expected{{"01/01/2012", "3.25"}, {"21/04/2012", "4.50"}};
  EXPECT_THAT(storedRates(), ::testing::UnorderedElementsAreArray(expected)) << "in the order they were added";
  EXPECT_EQ(readRates(), expected) << "in the order of their dates";
}

}  // namespace
