// A small report over a real table, run as the menu runs it, through the test driver: a progress window whose
// timer drives the records, one detail band per record, then the preview and the printer (test doubles), or
// a PDF file. A clock the test moves decides how long each record takes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QGuiApplication>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "errors/global_errors.h"
#include "report_preview/preview_controls.h"
#include "reports/report_manager.h"
#include "reports/window_preview.h"
#include "runtime/report/page_count.h"
#include "runtime/values/text.h"
#include "runtime/window/events.h"
#include "runtime/window/window.h"
#include "runtime/window/window_def.h"
#include "tests/reports/table_source.h"
#include "tests/support/gui_application.h"
#include "tests/support/storage_test_support.h"
#include "tests/support/window_framework_test.h"
#include "util/ini_mgr.h"

namespace reports {
namespace {

using runtime::ControlId;
using runtime::RecordBuffer;
using runtime::operator""_cp;
using namespace storage_test;
using runtime::report::Band;
using runtime::report::BandKind;
using runtime::report::PreviewQueue;
using runtime::report::ReportDef;
using runtime::report::TextControl;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

::testing::Environment* const kGuiApplication =
    ::testing::AddGlobalTestEnvironment(new testing_support::GuiApplication);

namespace Ctl {
constexpr ControlId PROGRESO = 1, PORCENTAJE = 2, CANCELAR = 3;
}

using reports_test::currentName;

// The preview: remembers what it was shown and answers as told.
struct PreviewDouble : ReportPreview {
  bool Display(PreviewQueue& pages, int zoom, std::string_view title) override {
    ++shown;
    shownZoom = zoom;
    shownTitle = title;
    for (std::size_t n = 1; n <= pages.size(); ++n) {
      for (const auto& item : pages.page(n).items) {
        if (const auto* text = std::get_if<runtime::report::TextRun>(&item)) texts.push_back(text->text);
      }
    }
    pageCount = pages.size();
    return print;
  }
  bool print = true;
  std::atomic<int> shown{0};
  int shownZoom = 0;
  std::string shownTitle;
  std::size_t pageCount = 0;
  std::vector<std::string> texts;
};

struct PrinterDouble : ReportPrinter {
  void Print(const std::vector<std::filesystem::path>& pageFiles, std::string_view) override {
    printed.push_back(pageFiles.size());
  }
  std::vector<std::size_t> printed;  // pages of each print
};

// What each run of the report saw, for the test to check after the procedure ended.
struct Observed {
  std::vector<std::string> progress;     // "% Completo" texts as shown
  std::vector<std::int32_t> batchSizes;  // RecordsPerCycle as each record was taken
  std::vector<int> ticks;                // the timer tick each record was taken in
  std::vector<std::string> names;        // records printed
  std::vector<bool> shown;               // whether the progress window showed as each record was taken
};

class NameReport;

// ThisReport: prints one detail band with the record's name; each record costs the clock what the test says.
class NameProcess : public ProcessClass {
 public:
  NameProcess(NameReport& window, Observed& seen) : window_(window), seen_(seen) {}
  Level TakeRecord() override;
  void UpdateDisplay() override {
    ProcessClass::UpdateDisplay();
    seen_.progress.push_back(ProgressWindow->text(PText));
  }

 private:
  NameReport& window_;
  Observed& seen_;
};

// ThisWindow of the report procedure.
class NameReport : public ReportManager {
 public:
  struct Options {
    std::string store{};
    std::int32_t estimate = 0;
    std::vector<std::int32_t> costs{};  // hundredths each record takes; missing ones take nothing
    int cancelAtRecord = 0;             // the user presses Cancel while this record is taken
    std::filesystem::path pdf{};
    runtime::report::Units bandHeight = 300;
    std::uint16_t deferWindow = 0;
  };

  NameReport(Options options, Observed& seen, ReportPreview& preview, PrinterDouble& printer)
      : options_(std::move(options)), seen_(seen), preview_(preview), printer_(printer), process_(*this, seen) {
    report_.jobTitle = "Nombres";
    report_.pageFooter = Band{BandKind::PageFooter,
                              300,
                              {TextControl{{0, 0, 4000, 200},
                                           runtime::report::Binding([this] {
                                             return runtime::PictureValue(std::string("Página "_cp) +
                                                                          std::to_string(Job().pageNumber()) + " de " +
                                                                          std::string(runtime::report::kPageCountMark));
                                           }),
                                           {}}}};
    detail_ = Band{
        BandKind::Detail,
        options_.bandHeight,
        {TextControl{
            {0, 0, 4000, 200}, runtime::report::Binding([] { return runtime::PictureValue(currentName()); }), {}}}};
  }

  Level Init() override {
    if (const Level level = ui::WindowManager::Init(); level != Level::Benign) return level;
    source_ = reports_test::tableSource(options_.store);
    if (!source_) return Level::Fatal;
    runtime::WindowDef w("Reporte de nombres");
    w.add(runtime::progress(Ctl::PROGRESO, runtime::bind(percent_)).at(8, 8, 120, 10));
    w.add(runtime::label(Ctl::PORCENTAJE, "").at(8, 22, 120, 10));
    w.add(runtime::button(Ctl::CANCELAR, "Cancelar").at(48, 36, 40, 14));
    Open(std::move(w));
    window()->setTimer(10);
    process_.Init(*source_, window(), Ctl::PORCENTAJE, &percent_, options_.estimate);
    AddItem(Ctl::CANCELAR, RequestCancelled);
    ReportManager::Init(process_, &report_, &preview_);
    SkipPreview = false;
    Zoom = -1;
    Printer = &printer_;
    PdfFile = options_.pdf;
    DeferWindow = options_.deferWindow;
    Now = [this] { return clock_; };
    return Level::Benign;
  }

  Level TakeWindowEvent() override {
    if (event().code == runtime::Event::Timer) ++ticks_;
    return ReportManager::TakeWindowEvent();
  }

  Level print() {
    const std::size_t n = seen_.names.size();
    if (n < options_.costs.size()) clock_ += options_.costs[n];
    seen_.batchSizes.push_back(RecordsPerCycle);
    seen_.ticks.push_back(ticks_);
    seen_.names.push_back(currentName());
    seen_.shown.push_back(window()->shown());
    if (static_cast<int>(seen_.names.size()) == options_.cancelAtRecord) {
      window()->post(runtime::Event::Accepted, Ctl::CANCELAR);
    }
    Job().print(detail_);
    return Level::Benign;
  }

 private:
  Options options_;
  Observed& seen_;
  ReportPreview& preview_;
  PrinterDouble& printer_;
  NameProcess process_;
  ReportDef report_;
  Band detail_;
  std::uint8_t percent_ = 0;
  std::int32_t clock_ = 0;
  int ticks_ = 0;
  std::unique_ptr<ProcessSource> source_;
};

Level NameProcess::TakeRecord() { return window_.print(); }

class ReportManagerTest : public testing_support::WindowFrameworkTest {
 protected:
  void SetUp() override {
    const auto session = store_.open();
    auto table = session->table(kTable);
    ASSERT_EQ(table->create(), 0) << runtime::lastErrorText();
  }

  void addNames(int count) {
    const auto session = store_.open();
    auto table = session->table(kTable);
    ASSERT_EQ(table->open(OpenMode::Default), 0);
    for (int i = 1; i <= count; ++i) ASSERT_EQ(table->add(row(i, "Nombre" + std::to_string(i))), 0);
  }

  // Starts the report with the preview given; it runs until it waits for the user or ends.
  void startReport(NameReport::Options options, ReportPreview& shownIn) {
    options.store = store_.location();
    run([&, options] {
      NameReport report(options, seen, shownIn, printer);
      return report.Run();
    });
  }

  void runReport(NameReport::Options options) {
    startReport(std::move(options), preview);
    ASSERT_TRUE(driver.finished());
  }

  TestStore store_;
  Observed seen;
  PreviewDouble preview;
  PrinterDouble printer;
};

TEST_F(ReportManagerTest, NoRecordsSaysSoAndPrintsNothing) {
  driver.answerNext(Button::Ok);
  runReport({});
  ASSERT_EQ(driver.messages().size(), 1u);
  EXPECT_EQ(driver.messages()[0].caption, "No hay Registros");
  EXPECT_EQ(driver.messages()[0].text, "No se encontraron registros disponibles para procesar.");
  EXPECT_THAT(seen.names, IsEmpty());
  EXPECT_EQ(preview.shown, 0);
  EXPECT_THAT(printer.printed, IsEmpty());
  EXPECT_EQ(response, RequestCancelled);
}

TEST_F(ReportManagerTest, OneRecordPrintsOneDetailBandOffersThePreviewAndPrints) {
  addNames(1);
  runReport({});
  EXPECT_THAT(seen.names, ElementsAre("Nombre1"));
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_EQ(preview.shown, 1);
  EXPECT_EQ(preview.shownZoom, -1);
  EXPECT_EQ(preview.shownTitle, "Nombres");
  EXPECT_EQ(preview.pageCount, 1u);
  EXPECT_THAT(preview.texts, ElementsAre("Nombre1", "Página 1 de 1"_cp)) << "one detail band and the footer";
  EXPECT_THAT(printer.printed, ElementsAre(1u));
  EXPECT_THAT(driver.messages(), IsEmpty());
}

TEST_F(ReportManagerTest, DecliningToPrintInThePreviewPrintsNothingAndStillCompletes) {
  addNames(2);
  preview.print = false;
  runReport({});
  EXPECT_EQ(preview.shown, 1);
  EXPECT_THAT(printer.printed, IsEmpty());
  EXPECT_EQ(response, RequestCompleted);
}

TEST_F(ReportManagerTest, CancelStopsTheReportAndPrintsNothing) {
  addNames(6);
  // Each record takes a whole slice, so every tick takes one record and Cancel comes between two of them.
  runReport({.costs = std::vector<std::int32_t>(6, 100), .cancelAtRecord = 2});
  EXPECT_THAT(seen.names, ElementsAre("Nombre1", "Nombre2"));
  EXPECT_EQ(response, RequestCancelled);
  EXPECT_EQ(preview.shown, 0);
  EXPECT_THAT(printer.printed, IsEmpty());
}

TEST_F(ReportManagerTest, ProgressReachesOneHundredOnTheLastRecordAndNeverPassesIt) {
  addNames(5);
  struct Case {
    std::int32_t estimate;
    std::vector<std::string> progress;
  };
  const Case cases[] = {
      {0, {"20% Completo", "40% Completo", "60% Completo", "80% Completo", "100% Completo"}},  // the table's count
      {2, {"50% Completo", "100% Completo"}},  // an estimate short of the records: held at 100
      {10, {"10% Completo", "20% Completo", "30% Completo", "40% Completo", "50% Completo"}},
  };
  for (const Case& c : cases) {
    seen = {};
    runReport({.estimate = c.estimate});
    EXPECT_THAT(seen.progress, ElementsAreArray(c.progress)) << "estimate " << c.estimate;
  }
}

TEST_F(ReportManagerTest, BatchesDoubleWhileTicksEndEarlyAndHalveAfterATickOverran) {
  addNames(10);
  // Hundredths per record, with a time slice of 100. Tick 1: the first two records are quick, so the batch
  // doubles twice within the tick; the next two take 100 each, so the tick works 220 (over 150 % of the slice)
  // and the batch halves. Tick 2: two records of 30 end under 80 % of the slice, so it doubles again.
  runReport({.costs = {10, 10, 100, 100, 30, 30, 5, 5, 5, 5}});
  EXPECT_THAT(seen.batchSizes, ElementsAre(1, 2, 4, 4, 2, 2, 4, 4, 4, 4));
  EXPECT_THAT(seen.ticks, ElementsAre(1, 1, 1, 1, 2, 2, 3, 3, 3, 3));
  EXPECT_EQ(response, RequestCompleted);
}

TEST_F(ReportManagerTest, AStuckClockKeepsDoublingUntilTheRecordsRunOutInOneTick) {
  addNames(10);
  runReport({});
  EXPECT_THAT(seen.batchSizes, ElementsAre(1, 2, 4, 4, 8, 8, 8, 8, 16, 16));
  EXPECT_THAT(seen.ticks, Contains(1).Times(10));
}

TEST_F(ReportManagerTest, ADeferredProgressWindowStaysHiddenUntilItsSecondsHavePassed) {
  addNames(4);
  // One second deferred; records of 60 hundredths. Tick 1 takes one record (0.6 s; the batch doubles), tick 2
  // starts at 0.6 s and takes two (until 1.8 s), so the window shows from tick 3 on.
  runReport({.costs = {60, 60, 60, 60}, .deferWindow = 1});
  EXPECT_THAT(seen.ticks, ElementsAre(1, 2, 2, 3));
  EXPECT_THAT(seen.shown, ElementsAre(false, false, false, true));
  EXPECT_EQ(response, RequestCompleted);
}

std::string pdfText(const std::filesystem::path& pdf) {
  std::string out;
  FILE* pipe = popen(("pdftotext -enc UTF-8 '" + pdf.string() + "' -").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  return out;
}

TEST_F(ReportManagerTest, WithAPdfFileTheReportIsWrittenThereWithoutPreviewOrPrinter) {
  addNames(5);
  const std::filesystem::path pdf = store_.directory() / "nombres.pdf";
  // Bands of 4 inches: two per page, so five records fill three pages.
  runReport({.pdf = pdf, .bandHeight = 4000});
  EXPECT_EQ(preview.shown, 0);
  EXPECT_THAT(printer.printed, IsEmpty());
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string text = pdfText(pdf);
  for (const char* expected : {"Nombre1", "Nombre5", "Página 1 de 3", "Página 2 de 3", "Página 3 de 3"}) {
    EXPECT_THAT(text, HasSubstr(expected));
  }
  EXPECT_THAT(text, Not(HasSubstr("PAGINAS")));
}

// The program's own preview: the report's pages in the preview window, printed as the user chose there.
class ReportInPreviewWindow : public ReportManagerTest {
 protected:
  ReportInPreviewWindow() { ::INIMgr.Init("radezo.INI"); }
  ~ReportInPreviewWindow() override {
    driver.endProcedures();
    ::INIMgr.Kill();
  }
  WindowPreview window;
};

TEST_F(ReportInPreviewWindow, ThePagesTheUserKeepsArePrinted) {
  addNames(5);
  startReport({.bandHeight = 4000}, window);  // two records a page: three pages
  ASSERT_EQ(driver.caption(), "Vista previa");
  EXPECT_EQ(driver.status(2), "Pág. 1 de 3"_cp);
  driver.press(PreviewCtl::kPagesToPrint);
  driver.type(PreviewCtl::kAskPagesEntry, "2");
  driver.press(PreviewCtl::kAskPagesOk);
  driver.press(PreviewCtl::kPrint);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_THAT(printer.printed, ElementsAre(1u));
  EXPECT_THAT(driver.messages(), IsEmpty());
}

TEST_F(ReportInPreviewWindow, LeavingThePreviewWindowPrintsNothingAndStillCompletes) {
  addNames(3);
  startReport({}, window);
  ASSERT_EQ(driver.caption(), "Vista previa");
  driver.answerSaveFile(std::nullopt);
  driver.press(PreviewCtl::kSaveAsPdf);
  ASSERT_EQ(driver.saveFileDialogs().size(), 1u);
  EXPECT_EQ(driver.saveFileDialogs()[0].suggested.filename(), "Nombres.pdf") << "the report's job title";
  driver.press(PreviewCtl::kExitButton);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_THAT(printer.printed, IsEmpty());
}

}  // namespace
}  // namespace reports
