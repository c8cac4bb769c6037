/*
 * Checks how a ReportJob lays out bands on pages. The form and page header open each page, and
 * detail and other bands flow down below the header. A band that would cross into the footer
 * starts a new page, and close finishes the last page. Finished pages are read back through
 * pages(), so the tests compare each page's text runs and positions. Bound values are read and
 * formatted when their band prints, and misusing the job halts with a message box that names the
 * report manager.
 */
#include "runtime/report/report_job.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/report/report_error.h"
#include "runtime/testing/halt_trap.h"
#include "runtime/testing/message_box_recorder.h"
#include "runtime/values/text.h"
#include "runtime/values/value_error.h"
#include "tests/support/scratch_folder.h"

namespace runtime::report {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A sheet 11000 high with margins of 500: header 1000, footer 500, so detail bands flow from 1500 down to
// 10000 and four bands of 2000 fit on a page.
constexpr Units kHeaderHeight = 1000;
constexpr Units kFooterHeight = 500;
constexpr Units kBandHeight = 2000;

// Builds a left-aligned black text control with a default font.
TextControl text(Rect at, Content content) { return TextControl{at, std::move(content), {}, Align::Left, kBlack}; }

Band band(BandKind kind, Units height, std::vector<Control> controls) {
  return Band{kind, height, std::move(controls)};
}

// The texts of a page, in drawing order, and where each one stands.
struct Placed {
  std::string text;
  Units x;
  Units y;
  friend bool operator==(const Placed&, const Placed&) = default;
};

// Keeps only the text runs; boxes, lines and bar codes are skipped.
std::vector<Placed> textsOf(const Page& page) {
  std::vector<Placed> placed;
  for (const PageItem& item : page.items) {
    if (const auto* run = std::get_if<TextRun>(&item)) placed.push_back({run->text, run->at.x, run->at.y});
  }
  return placed;
}

// Lets gtest print a Placed in its failure messages.
void PrintTo(const Placed& p, std::ostream* out) { *out << '"' << p.text << "\" at " << p.x << "," << p.y; }

class ReportJobTest : public ::testing::Test {
 protected:
  ReportJobTest() {
    report_.jobTitle = "Listado Report";
    report_.page.size = {8000, 11000};
    BoxControl frame;
    frame.at = {0, 0, 7000, 10000};
    report_.form = band(BandKind::Form, 10000, {frame});
    report_.pageHeader =
        band(BandKind::PageHeader, kHeaderHeight, {text({0, 100, 3000, 200}, std::string("Encabezado"))});
    // The footer binding asks the job for its page number when the footer prints, so each page
    // shows its own number.
    report_.pageFooter = band(
        BandKind::PageFooter, kFooterHeight,
        {text({5000, 100, 1000, 200}, Binding([this] { return PictureValue(std::int64_t{job().pageNumber()}); }))});
  }

  // The job is built on first use, so a test can still change report_ before the job reads it.
  // scratch_ is declared before job_, so the job is destroyed before its scratch folder.
  ReportJob& job() {
    if (!job_) job_ = std::make_unique<ReportJob>(report_, scratch_.path());
    return *job_;
  }

  // The binding reads record_ at print time, so setting record_ before each print gives every band
  // its own text.
  Band detail() {
    return band(BandKind::Detail, kBandHeight,
                {text({200, 50, 3000, 200}, Binding([this] { return PictureValue(record_); }))});
  }

  Page page(std::size_t number) { return job().pages().page(number); }

  testing_support::ScratchFolder scratch_;
  ReportDef report_;
  std::string record_;
  std::unique_ptr<ReportJob> job_;
};

TEST_F(ReportJobTest, PlacesFormHeaderBandsAndFooterWithinTheMargins) {
  record_ = "primero";
  job().print(detail());
  record_ = "segundo";
  job().print(detail());
  job().close();

  ASSERT_EQ(job().pages().size(), 1u);
  const Page first = page(1);
  EXPECT_EQ(first.size, (Size{8000, 11000}));
  ASSERT_FALSE(first.items.empty());
  // The form box at 0,0 comes out at 500,500, shifted by the margins.
  EXPECT_EQ(std::get<BoxItem>(first.items.front()).at, (Rect{500, 500, 7000, 10000})) << "the form comes first";
  // The header text at y 100 lands at 600. The detail text at 200,50 lands at 700,1550 in the
  // first band and at 3550 in the second. The footer band starts at 10000, so its y of 100 gives
  // 10100.
  EXPECT_THAT(textsOf(first), ElementsAre(Placed{"Encabezado", 500, 600}, Placed{"primero", 700, 1550},
                                          Placed{"segundo", 700, 3550}, Placed{"1", 5500, 10100}));
}

TEST_F(ReportJobTest, StartsANewPageWhenTheNextBandDoesNotFitAboveTheFooter) {
  for (int i = 1; i <= 9; ++i) {
    record_ = "registro " + std::to_string(i);
    job().print(detail());
  }
  // Bands 1 to 4 fill page 1 from 1500 to 9500, and a fifth would end at 11500, past 10000. So 9
  // records take pages of 4, 4 and 1.
  EXPECT_EQ(job().pageNumber(), 3);
  EXPECT_EQ(job().pages().size(), 2u) << "the third page is still open";
  job().close();
  ASSERT_EQ(job().pages().size(), 3u);

  EXPECT_THAT(textsOf(page(1)), ElementsAre(Placed{"Encabezado", 500, 600}, Placed{"registro 1", 700, 1550},
                                            Placed{"registro 2", 700, 3550}, Placed{"registro 3", 700, 5550},
                                            Placed{"registro 4", 700, 7550}, Placed{"1", 5500, 10100}));
  EXPECT_THAT(textsOf(page(2))[1], (Placed{"registro 5", 700, 1550}));
  EXPECT_THAT(textsOf(page(3)),
              ElementsAre(Placed{"Encabezado", 500, 600}, Placed{"registro 9", 700, 1550}, Placed{"3", 5500, 10100}));
}

TEST_F(ReportJobTest, ABandThatFillsTheRoomExactlyStaysOnThePage) {
  // Three details fill 1500 to 7500, so a band of 10000 - 7500 = 2500 ends exactly at the footer.
  const Band exact =
      band(BandKind::Totals, 10000 - 1500 - 3 * kBandHeight, {text({0, 0, 100, 100}, std::string("Total:"))});
  for (int i = 0; i < 3; ++i) job().print(detail());
  job().print(exact);
  job().print(exact);
  job().close();
  ASSERT_EQ(job().pages().size(), 2u);
  // Index 4 comes after the header and three details. The second Total no longer fits, so it opens
  // page 2 at the top of the detail area.
  EXPECT_EQ(textsOf(page(1))[4], (Placed{"Total:", 500, 7500}));
  EXPECT_EQ(textsOf(page(2))[1], (Placed{"Total:", 500, 1500}));
}

TEST_F(ReportJobTest, EndPageStartsTheNextBandOnAFreshPageAndNeverLeavesABlankOne) {
  // An endPage before anything is printed opens no page. Of two endPage calls in a row only one
  // new page results, and the second close changes nothing.
  job().endPage();
  job().print(detail());
  job().endPage();
  job().endPage();
  job().print(detail());
  job().close();
  job().close();
  EXPECT_EQ(job().pages().size(), 2u);
  EXPECT_EQ(textsOf(page(2))[1].y, 1550);
}

TEST_F(ReportJobTest, AReportThatPrintsNothingHasNoPages) {
  job().close();
  EXPECT_TRUE(job().pages().empty());
  EXPECT_EQ(job().pageNumber(), 0);
}

TEST_F(ReportJobTest, BoundValuesShowThroughTheirPictureWhenTheBandIsPrinted) {
  // 123450 cents is 1234.50.
  Decimal amount = Decimal::cents(123450);
  std::int64_t day = 0;
  const Band line = band(BandKind::Detail, 300,
                         {text({0, 0, 1000, 200}, Binding([&] { return PictureValue(amount); }, "n-14.2")),
                          text({2000, 0, 1000, 200}, Binding([&] { return PictureValue(amount); }, "n-14.2B")),
                          text({4000, 0, 1000, 200}, Binding([&] { return PictureValue(day); }, "d6")),
                          text({6000, 0, 1000, 200}, Binding([] { return PictureValue(std::string("texto   ")); }))});
  job().print(line);
  amount = Decimal();
  day = 4;
  job().print(line);
  job().close();
  std::vector<std::string> shown;
  for (const Placed& p : textsOf(page(1))) shown.push_back(p.text);
  // n-14.2 fills 14 places, with '.' grouping and ',' before the decimals. The B form leaves a
  // zero blank. d6 shows day 0 as blank. The trailing blanks of a plain text are dropped.
  EXPECT_THAT(shown, ElementsAre("Encabezado", "      1.234,50", "      1.234,50", "", "texto", "          0,00", "",
                                 "01/01/1801", "texto", "1"));
}

TEST_F(ReportJobTest, AValueThatCannotBeShownLeavesThePageAsItWas) {
  record_ = "bien";
  job().print(detail());
  const Band wrong = band(BandKind::Detail, 300,
                          {text({0, 0, 1000, 200}, Binding([] { return PictureValue(std::string("x")); }, "n9"))});
  // "x" cannot be shown under a numeric picture, so the whole band is refused.
  EXPECT_THROW(job().print(wrong), ValueError);
  const Band badCode = band(BandKind::Detail, 900, {BarCodeControl{{0, 0, 6000, 900}, std::string("*12a*")}});
  EXPECT_THROW(job().print(badCode), ReportError);
  job().print(detail());
  job().close();
  ASSERT_EQ(job().pages().size(), 1u);
  // Index 2 is the second detail. It sits at 3550, right after the first, as if the two refused
  // bands had never been printed.
  EXPECT_EQ(textsOf(page(1))[2], (Placed{"bien", 700, 3550})) << "the refused bands took no room";
}

TEST_F(ReportJobTest, BarCodesKeepTheirInnerBlanksAndLoseTheVariablePadding) {
  // Blanks around the code are dropped but the two inside it stay; a code made only of blanks
  // becomes empty.
  const Band codes =
      band(BandKind::Detail, 1000,
           {BarCodeControl{{0, 0, 6000, 900}, Binding([] { return PictureValue(std::string("  *001  17*    ")); })},
            BarCodeControl{{0, 0, 6000, 900}, std::string("    ")}});
  job().print(codes);
  job().close();
  std::vector<std::string> texts;
  for (const PageItem& item : page(1).items) {
    if (const auto* code = std::get_if<BarCodeItem>(&item)) texts.push_back(code->text);
  }
  EXPECT_THAT(texts, ElementsAre("*001  17*", ""));
}

TEST_F(ReportJobTest, MisusesAreProgrammingErrorsOfTheReportManager) {
  MessageBoxRecorder boxes;
  HaltTrap trap;
  // The detail area is 10000 - 1500 = 8500 tall, so a band of 8501 can never fit. The bad picture
  // is refused as the Binding is built, with no job involved.
  const std::pair<std::string, std::function<void()>> misuses[] = {
      {"a page header printed by hand", [&] { job().print(*report_.pageHeader); }},
      {"a form printed by hand", [&] { job().print(*report_.form); }},
      {"a band taller than the room", [&] { job().print(band(BandKind::Detail, 8501, {})); }},
      {"a band after close",
       [&] {
         job().close();
         job().print(detail());
       }},
      {"an unknown picture", [&] { Binding([] { return PictureValue(std::int64_t{1}); }, "x12"); }},
  };
  for (const auto& [what, misuse] : misuses) {
    SCOPED_TRACE(what);
    // With HaltTrap alive, each misuse ends in ProgramHalted, and the recorder keeps the message
    // box shown for it.
    EXPECT_THROW(misuse(), ProgramHalted);
    ASSERT_FALSE(boxes.messages().empty());
    EXPECT_THAT(boxes.messages().back().text, HasSubstr("REPORTMGR"));
  }
}

TEST_F(ReportJobTest, AHeaderAndFooterTallerThanThePageAreAProgrammingError) {
  MessageBoxRecorder boxes;
  HaltTrap trap;
  // 5000 + 5001 = 10001 exceeds the 10000 between the margins, so building the job already halts.
  report_.pageHeader->height = 5000;
  report_.pageFooter->height = 5001;
  EXPECT_THROW(job(), ProgramHalted);
}

}  // namespace
}  // namespace runtime::report
