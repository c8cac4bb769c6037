// The print preview on the Qt front end: the report's page is drawn in the window, and the toolbar's print
// button answers the report.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "qt_front_end/qt_front_end.h"
#include "report_preview/preview_controls.h"
#include "report_preview/preview_pages.h"
#include "runtime/process/threads.h"
#include "runtime/report/preview_queue.h"
#include "runtime/report_render/page_painter.h"
#include "runtime/values/text.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/widgets_application.h"
#include "util/ini_class.h"

namespace reports {
namespace {

using runtime::operator""_cp;

runtime::report::Page titledPage() {
  namespace r = runtime::report;
  r::Font big;
  big.points = 28;
  big.bold = true;
  const r::TextRun title{{500, 500, 7000, 600}, r::Align::Left, big, r::kBlack, std::string("Boleta de depósito"_cp)};
  r::BoxItem frame;
  frame.at = {400, 400, 7400, 3000};
  frame.penWidth = 40;
  return r::Page{r::kA4, {frame, title}};
}

// Counts the dark pixels of a page image as drawn, inside the frame that marks the current page.
int darkPixels(QWidget* widget) {
  const QImage image = widget->grab().toImage();
  constexpr int kFrame = 10;
  int dark = 0;
  for (int y = kFrame; y < image.height() - kFrame; ++y) {
    for (int x = kFrame; x < image.width() - kFrame; ++x) dark += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
  }
  return dark;
}

TEST(QtPrintPreview, DrawsTheReportPageAndPrintsFromTheToolbar) {
  testing_support::widgetsApplication();
  testing_support::ScratchDirectory dir;
  util::INIClass settings;
  settings.Init("radezo.INI");
  runtime::report::PreviewQueue pages;
  pages.add(titledPage());
  std::atomic<int> answer{-1};
  {
    runtime::qt::QtFrontEnd front;
    if (const char* pictures = std::getenv("VARNOBC_WINDOW_PICTURES")) front.setPictureDirectory(pictures);
    runtime::startThread([&] { answer = previewPages(pages, settings) ? 1 : 0; });
    ASSERT_TRUE(front.settle());
    runtime::qt::QtWindow* window = front.window("Vista previa");
    ASSERT_NE(window, nullptr);
    QWidget* page = window->control(PreviewCtl::kFirstPageImage);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_GT(darkPixels(page), 100) << "the title and the frame of the page are drawn";
    QAction* print = window->action(PreviewCtl::kPrintButton);
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->text(), "Imprimir");
    print->trigger();
    ASSERT_TRUE(front.settle());
    runtime::joinAllThreads();
  }
  EXPECT_EQ(answer, 1);
  settings.Kill();
}

// A long report opens at once: the preview draws the page on screen, and the next one when the user pages on,
// never the whole report first. Counted in pages drawn, so a slow machine cannot make it pass or fail.
TEST(QtPrintPreview, ALongReportShowsItsFirstPageDrawingOnlyThePagesOnScreen) {
  testing_support::widgetsApplication();
  testing_support::ScratchDirectory dir;
  util::INIClass settings;
  settings.Init("radezo.INI");
  runtime::report::PreviewQueue pages;
  for (int page = 0; page < 2000; ++page) pages.add(titledPage());
  const std::int64_t before = runtime::report::pagesDrawn();
  std::atomic<int> answer{-1};
  {
    runtime::qt::QtFrontEnd front;
    runtime::startThread([&] { answer = previewPages(pages, settings) ? 1 : 0; });
    ASSERT_TRUE(front.settle());
    runtime::qt::QtWindow* window = front.window("Vista previa");
    ASSERT_NE(window, nullptr);
    QWidget* page = window->control(PreviewCtl::kFirstPageImage);
    ASSERT_NE(page, nullptr);
    EXPECT_GT(darkPixels(page), 100) << "the first page is on screen";
    const std::int64_t opened = runtime::report::pagesDrawn() - before;
    EXPECT_GE(opened, 1);
    EXPECT_LT(opened, 20) << "the preview drew far more pages than it shows";
    QAction* next = window->action(PreviewCtl::kNextPage);
    ASSERT_NE(next, nullptr);
    next->trigger();
    ASSERT_TRUE(front.settle());
    EXPECT_GT(darkPixels(window->control(PreviewCtl::kFirstPageImage)), 100) << "the next page is on screen";
    EXPECT_LT(runtime::report::pagesDrawn() - before, 40) << "paging on drew more than the pages shown";
    window->action(PreviewCtl::kExitButton)->trigger();
    ASSERT_TRUE(front.settle());
    runtime::joinAllThreads();
  }
  EXPECT_EQ(answer, 0);
  settings.Kill();
}

}  // namespace
}  // namespace reports
