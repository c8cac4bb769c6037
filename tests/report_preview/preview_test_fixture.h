#pragma once
// What the tests of the print preview share: numbered pages in a report's queue, the settings file, and the
// preview run on a procedure thread as a report runs it, driven by the test driver.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "report_preview/preview_controls.h"
#include "report_preview/print_preview_class.h"
#include "runtime/report/preview_queue.h"
#include "runtime/values/text.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/window_framework_test.h"
#include "util/ini_class.h"

namespace reports {

namespace fs = std::filesystem;
using namespace runtime;
using namespace PreviewCtl;
using runtime::operator""_cp;

// A page that reads "Página n".
inline runtime::report::Page pageNumbered(int number) {
  namespace r = runtime::report;
  const r::TextRun title{
      {0, 0, 3000, 200}, r::Align::Left, r::Font{}, r::kBlack, std::string("Página "_cp) + std::to_string(number)};
  return r::Page{r::kA4, {title}};
}

class PrintPreviewTest : public testing_support::WindowFrameworkTest {
 protected:
  PrintPreviewTest() { settings.Init("radezo.INI"); }
  ~PrintPreviewTest() override { driver.endProcedures(); }

  void makePages(int count) {
    for (int n = 1; n <= count; ++n) pages.add(pageNumbered(n));
    original = pages.files();
  }

  // Runs the preview as a report would, with the zoom and grid given; its answer goes to `printed`.
  void preview(std::int16_t zoom = 0, std::uint16_t across = 1, std::uint16_t down = 1, bool confirm = false,
               bool maximize = false) {
    driver.start([=, this] {
      PrintPreviewClass window;
      window.Init(pages);
      window.SetINIManager(&settings);
      window.AllowUserZoom = true;
      window.ConfirmPages = confirm;
      window.Maximize = maximize;
      printed = window.Display(zoom, 1, across, down) ? 1 : 0;
      window.Kill();
    });
  }

  // What image slot n shows.
  std::optional<PageImage> shown(int slot) const { return pageImageOf(driver.text(kFirstPageImage + slot)); }
  std::string shownFile(int slot) const { return shown(slot).value().file; }

  std::vector<ControlId> tickedZooms() const {
    std::vector<ControlId> ticked;
    for (ControlId id = kZoomItem; id < kZoomItem + 7; ++id) {
      if (driver.value(id) != 0) ticked.push_back(id);
    }
    return ticked;
  }

  testing_support::ScratchDirectory directory;
  util::INIClass settings;
  runtime::report::PreviewQueue pages{directory.path()};
  std::vector<fs::path> original;
  std::atomic<int> printed{-1};
};

}  // namespace reports
