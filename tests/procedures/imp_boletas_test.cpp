// The issued slips list over real declarations, written to a PDF as `varnobc boletas --pdf` does and read
// back with pdftotext: only declarations recorded within the range (both ends included) are listed, each
// with its period, and the totals close the list; a range without any says so and writes nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app_state/globals.h"
#include "dictionary/fields.h"
#include "procedures/imp_boletas.h"
#include "procedures/win_fecha.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"
#include "runtime/values/text.h"
#include "tests/procedures/table_procedure_fixture.h"
#include "tests/support/command.h"
#include "tests/support/gui_application.h"
#include "util/ini_mgr.h"
#include "util/window_placement.h"

namespace {

namespace fs = std::filesystem;
using namespace runtime;
using dictionary::Table;
using ::testing::HasSubstr;
using ::testing::Not;

::testing::Environment* const kGuiApplication =
    ::testing::AddGlobalTestEnvironment(new testing_support::GuiApplication);

// Fixture for the slips list. The constructor opens the INI manager before SetUp runs. SetUp
// stores one business and four declarations around May 2012, and each test drives Imp_Boletas
// either through list() or through its date window.
class ImpBoletasTest : public testing_support::TableProcedureTest {
 protected:
  ImpBoletasTest() { INIMgr.Init("radezo.INI"); }
  // Open procedures are ended before the INI manager is killed, because closing the procedure is
  // what stores the progress window's place there.
  ~ImpBoletasTest() override {
    driver.endProcedures();
    INIMgr.Kill();
  }

  void SetUp() override {
    // The _cp literal gives the name in the store's code page, and pdftotext reads it back as
    // UTF-8. The eleven-digit CUIT is printed grouped, as 20-12345678-6.
    store(Table::COMERCIO, [] {
      COM1::RAZONSOCIAL = "Almacén Don Ñoño"_cp;
      COM1::NROEMPRESA = "E-77";
      COM1::CUIT = "20123456786";
    });
    // Recorded the day before, on the first day, on the last day and the day after 1-31 May 2012.
    declaration("101", makeDate(30, 4, 2012), makeDate(1, 3, 2012), 1111);
    declaration("102", makeDate(1, 5, 2012), makeDate(1, 3, 2012), 2000);  // a March period issued in May
    declaration("103", makeDate(31, 5, 2012), makeDate(1, 4, 2012), 3050);
    // Only 102 and 103 fall inside May. 104 has May as its period yet is left out, so the range is
    // matched against the recording date and not the period.
    declaration("104", makeDate(1, 6, 2012), makeDate(1, 5, 2012), 4444);
  }

  // Stores one declaration of business 1. The article 101 deposit is half the article 100 one by
  // integer division, so 3050 cents gives 30,50 and 15,25.
  static void declaration(const char* boleta, Date recorded, Date period, std::int64_t cents) {
    store(Table::CTA_COMERCIO, [&] {
      CTA2::COMERCIO = 1;
      CTA2::FECHA = period;
      CTA2::FECHADECJUR = recorded;
      CTA2::BOLETA = boleta;
      CTA2::DEPOSIART100 = Decimal::cents(cents);
      CTA2::DEPOSIART101 = Decimal::cents(cents / 2);
    });
  }

  // Sets the range as the date window would and runs Imp_Boletas straight to the PDF. It returns
  // the text as pdftotext -layout lays it out, with each row on one line, or an empty string when
  // no PDF was written.
  std::string list(Date from, Date to) {
    GLO_FECINI = from;
    GLO_FECFIN = to;
    runProcedure([pdf = pdf_] { procedures::Imp_Boletas(pdf); });
    EXPECT_TRUE(driver.finished());
    if (!fs::exists(pdf_)) return {};
    return testing_support::runCommand("pdftotext -layout -enc UTF-8 " + testing_support::quoted(pdf_) + " -").out;
  }

  fs::path pdf_ = directory.path() / "boletas.pdf";
};

// Declarations 102 (1 May) and 103 (31 May) are listed, while 101 (30 April) and 104 (1 June) are
// not. The totals are 20,00 + 30,50 = 50,50 and 10,00 + 15,25 = 25,25 over 2 slips.
TEST_F(ImpBoletasTest, ListsTheSlipsRecordedWithinTheRangeBothEndsIncludedWithTheirTotals) {
  const std::string text = list(makeDate(1, 5, 2012), makeDate(31, 5, 2012));
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_THAT(text, HasSubstr("Boletas Emitidas dede :"));
  EXPECT_THAT(text, HasSubstr("01/05/2012"));
  EXPECT_THAT(text, HasSubstr("31/05/2012"));
  // The period column shows FECHA as month/year, so 102, issued in May, reads 03/2012.
  EXPECT_THAT(text, ::testing::ContainsRegex("102 +20,00 +10,00 +E-77 +20-12345678-6 +03/2012 +Almacén Don Ñoño"));
  EXPECT_THAT(text, ::testing::ContainsRegex("103 +30,50 +15,25 +E-77 +20-12345678-6 +04/2012"));
  EXPECT_THAT(text, Not(HasSubstr("101 ")));
  EXPECT_THAT(text, Not(HasSubstr("104 ")));
  EXPECT_THAT(text, ::testing::ContainsRegex("Total: +50,50 +25,25 +2\\b"));
}

// A 2011 range holds no declaration, and a range whose start is after its end matches none. Both
// show one message and write no PDF.
TEST_F(ImpBoletasTest, ARangeWithoutSlipsOrBackwardsSaysThereIsNothingAndWritesNoPdf) {
  for (const auto& [from, to] : {std::pair{makeDate(1, 1, 2011), makeDate(31, 12, 2011)},
                                 std::pair{makeDate(31, 5, 2012), makeDate(1, 5, 2012)}}) {
    driver.answerNext(Button::Ok);
    const std::size_t before = driver.messages().size();
    EXPECT_EQ(list(from, to), "");
    ASSERT_EQ(driver.messages().size(), before + 1);
    EXPECT_EQ(driver.messages().back().text, "No se encontraron registros disponibles para procesar.");
  }
}

// Without a path, the procedure asks for the dates in its window and shows a preview. The PDF it
// offers is named after both dates, written day-month-year with dashes.
TEST_F(ImpBoletasTest, ThePreviewOffersThePdfUnderTheDatesChosenOutsideTheDataFolder) {
  runProcedure([] { procedures::Imp_Boletas(); });
  driver.type(procedures::FechaCtl::GLO_FECINI, "1/5/2012");
  driver.type(procedures::FechaCtl::GLO_FECFIN, "31/5/2012");
  driver.press(procedures::FechaCtl::OKBUTTON);
  ASSERT_EQ(driver.caption(), "Vista previa");
  EXPECT_EQ(offeredPdf().filename(), "Boletas emitidas 01-05-2012 a 31-05-2012.pdf");
  driver.press(reports::PreviewCtl::kExit);
  EXPECT_TRUE(driver.finished());
}

// Words of pdftotext -bbox: their text and where they end across the page, in points.
struct PdfWord {
  std::string text;
  double xMax = 0;
};

// Pulls each word element's right edge (group 1) and text (group 2) out of the pdftotext -bbox
// output, in page order.
std::vector<PdfWord> wordsOf(const fs::path& pdf) {
  const std::string html =
      testing_support::runCommand("pdftotext -bbox -enc UTF-8 " + testing_support::quoted(pdf) + " -").out;
  std::vector<PdfWord> words;
  const std::regex word(R"re(<word xMin="[0-9.]+" yMin="[0-9.]+" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
    words.push_back({(*it)[2].str(), std::stod((*it)[1].str())});
  }
  return words;
}

// A 40-character name is listed alone by a one-day range. It must stay inside the title frame, and
// what is printed must be the name's start, 10 to 29 characters long.
TEST_F(ImpBoletasTest, ABusinessNameLongerThanItsColumnIsCutAtTheFrameNotDrawnPastIt) {
  const std::string name = "Distribuidora Mayorista Litoral Sur SRL";  // 39 characters and a final one:
  store(Table::COMERCIO, [&] {
    COM1::RAZONSOCIAL = name + "X";
    COM1::NROEMPRESA = "E-78";
    COM1::CUIT = "20123456786";
  });
  store(Table::CTA_COMERCIO, [] {
    CTA2::COMERCIO = 2;
    CTA2::FECHA = makeDate(1, 4, 2012);
    CTA2::FECHADECJUR = makeDate(15, 5, 2012);
    CTA2::BOLETA = "105";
  });
  ASSERT_THAT(list(makeDate(15, 5, 2012), makeDate(15, 5, 2012)), HasSubstr("105"));

  // The frame of the title spans the text width of the page: 0.5 inch margins on A4 (210 mm).
  const double frameRight = (210.0 / 25.4 - 0.5) * 72.0;
  std::string printed;
  // frameRight is (210 / 25.4 - 0.5) x 72, about 559.28 points, and each word may end at most half
  // a point past it.
  for (const PdfWord& w : wordsOf(pdf_)) {
    EXPECT_LE(w.xMax, frameRight + 0.5) << w.text << " runs past the frame";
    // Words longer than two characters that occur in the name are joined in page order. StartsWith
    // then shows the name was cut at its end.
    if (name.find(w.text) != std::string::npos && w.text.size() > 2) printed += (printed.empty() ? "" : " ") + w.text;
  }
  EXPECT_THAT(name, ::testing::StartsWith(printed));
  EXPECT_GE(printed.size(), 10u) << "the column still shows the start of the name: " << printed;
  EXPECT_LT(printed.size(), 30u) << "a name of 30 characters does not fit the column: " << printed;
}

// The progress window's place is read while the preview is up. The INI entry imp_boletas must then
// hold that place, and a place written there in advance is where the next run opens.
TEST_F(ImpBoletasTest, TheProgressWindowIsKeptWhereItClosedAndReopensThere) {
  const auto listMay = [this] {
    runProcedure([] { procedures::Imp_Boletas(); });
    driver.type(procedures::FechaCtl::GLO_FECINI, "1/5/2012");
    driver.type(procedures::FechaCtl::GLO_FECFIN, "31/5/2012");
    driver.press(procedures::FechaCtl::OKBUTTON);
    EXPECT_EQ(driver.caption(), "Vista previa");
    driver.use("Reporte de Cta_Comercio");
    const Rect opened = driver.windowPlace();
    driver.use("Vista previa");
    driver.press(reports::PreviewCtl::kExit);
    EXPECT_TRUE(driver.finished());
    return opened;
  };
  const auto kept = [] {
    util::WindowInfo stored;
    INIMgr.FetchWindowInfo("imp_boletas", stored);
    EXPECT_TRUE(stored.Found);
    return Rect{stored.XPos, stored.YPos, stored.Width, stored.Height};
  };

  const Rect first = listMay();
  EXPECT_EQ(kept(), first) << "closing keeps where it was";

  // Where the user left it last time (moved and sized while it was on screen).
  util::WindowInfo moved;
  moved.XPos = 30;
  moved.YPos = 40;
  moved.Width = 150;
  moved.Height = 70;
  // Written before the second run, so that run reads it on opening and keeps it unchanged on
  // closing.
  INIMgr.UpdateWindowInfo("imp_boletas", moved);
  EXPECT_EQ(listMay(), (Rect{30, 40, 150, 70}));
  EXPECT_EQ(kept(), (Rect{30, 40, 150, 70}));
}

}  // namespace
