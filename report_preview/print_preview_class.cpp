/*
 * Sets up and runs the preview. Init binds the page queue and copies the zoom presets; Display
 * opens the window, waits in Ask, and trims the queue to the chosen pages when the user printed.
 * Open prepares the controls and the starting zoom before the base window's Open runs. The zoom in
 * use is ZoomIndex, which is 1-based into ZoomQueue, with 0 meaning the typed UserPercentile.
 * Pages are numbered from 1, and PagesToPrint decides which of them survive.
 */
#include "report_preview/print_preview_class.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "report_preview/page_list.h"
#include "report_preview/preview_controls.h"
#include "report_preview/preview_layout.h"
#include "report_preview/preview_window.h"
#include "runtime/process/assertion.h"
#include "runtime/report/report_error.h"
#include "runtime/values/text.h"
#include "runtime/window/window_runtime.h"
#include "ui/kept_placement.h"

namespace reports {

using namespace runtime;
using namespace PreviewCtl;
using runtime::operator""_cp;

namespace {

constexpr std::string_view kPlacementSection = "_PreviewWindow_";
constexpr Rect kDefaultPlace{0, 0, 440, 300};
// Caps the image controls, so a very long report does not get one control per page.
constexpr int kMaxSlots = 99 * 99;  // the largest grid the across and down controls take
constexpr int kMaxUserZoom = 999;

}  // namespace

Level PrintPreviewClass::Init(report::PreviewQueue& queue) {
  const Level level = WindowManager::Init();
  ImageQueue = &queue;
  // Each object keeps its own copy of the presets, and every index lookup goes through ZoomQueue.
  ZoomQueue.assign(ZOOMPRESETS.begin(), ZOOMPRESETS.end());
  // Display asserts this flag; Kill clears it.
  inited_ = true;
  return level;
}

Level PrintPreviewClass::Kill() {
  PageManager.clear();
  ZoomQueue.clear();
  inited_ = false;
  return WindowManager::Kill();
}

void PrintPreviewClass::SetINIManager(util::INIClass* settings) {
  frameworkAssert(settings != nullptr, Module::REPORTMGR, "SetINIManager sin objeto de configuración.");
  INIMgr = settings;
}

std::int32_t PrintPreviewClass::pageCount() const {
  return ImageQueue ? static_cast<std::int32_t>(ImageQueue->size()) : 0;
}

// All pages by default: with 12 pages the list is "1-12".
void PrintPreviewClass::SetDefaultPages() { PagesToPrint = "1-" + std::to_string(pageCount()); }

bool PrintPreviewClass::InPageList(std::int32_t page) const { return pageSelected(PagesToPrint, page); }

bool PrintPreviewClass::DeleteImageQueue(std::int32_t page) {
  if (page < 1 || page > pageCount()) return false;
  // The queue is addressed by the same 1-based page number as the bounds check above.
  return ImageQueue->remove(static_cast<std::size_t>(page));
}

void PrintPreviewClass::SyncImageQueue() {
  // Walks from the last page down, so removing a page never renumbers pages still to be checked.
  for (std::int32_t page = pageCount(); page >= 1; --page) {
    if (!InPageList(page)) DeleteImageQueue(page);
  }
}

// Returns the 1-based preset index, or size + 1 when no preset matches, which Open treats as a
// typed percentage.
std::uint8_t PrintPreviewClass::Percentile2Idx(std::int16_t zoom) const {
  for (std::size_t i = 0; i < ZoomQueue.size(); ++i) {
    if (ZoomQueue[i].Zoom == zoom) return static_cast<std::uint8_t>(i + 1);
  }
  return static_cast<std::uint8_t>(ZoomQueue.size() + 1);
}

std::int16_t PrintPreviewClass::Idx2Percentile(std::uint8_t index) const {
  // Index 0 stands for the typed percentage; an index past the presets gives 0.
  if (index == 0) return static_cast<std::int16_t>(UserPercentile);
  return index <= ZoomQueue.size() ? ZoomQueue[index - 1].Zoom : std::int16_t{0};
}

bool PrintPreviewClass::Display(std::int16_t zoom, std::int32_t page, std::uint16_t across, std::uint16_t down) {
  frameworkAssert(inited_ && ImageQueue != nullptr, Module::REPORTMGR, "Display sin la cola de páginas (Init)."_cp);
  PrintOK = false;
  const std::int32_t pages = pageCount();
  if (pages == 0) return false;
  // A zoom of 0 is stored as kThumbnailZoom.
  InitZoom = zoom == 0 ? kThumbnailZoom : zoom;
  // The thumbnail block and the current page both start on the clamped page: asking for page 9 of
  // 5 starts on page 5.
  FirstPage = CurrentPage = std::clamp(page, 1, pages);
  PagesAcross = std::max<std::uint16_t>(1, across);
  PagesDown = std::max<std::uint16_t>(1, down);
  SetDefaultPages();
  slots_ = std::min(pages, kMaxSlots);
  bool maximized = false;
  const Rect place = placement(maximized);
  // The bindings tie the window's controls to these members, so the user's edits land directly in
  // them.
  WindowManager::Open(previewWindow({CurrentPage, PagesAcross, PagesDown, ZoomList}, pages, slots_, place, maximized));
  // Blocks until the user leaves the window; the event handlers decide PrintOK.
  Ask();
  if (MyWindow) MyWindow->close();
  // When the user leaves without printing, the queue is not touched.
  if (!PrintOK) return false;
  try {
    SyncImageQueue();
  } catch (const report::ReportError& error) {
    // Printing pages the user left out would be wrong: nothing is printed, and the user is told why.
    message(error.what(), kPreviewCaption, Icon::Exclamation);
    PrintOK = false;
  }
  return PrintOK;
}

Rect PrintPreviewClass::placement(bool& maximized) const {
  Rect place = kDefaultPlace;
  Rect kept = place;
  bool keptMaximized = false;
  // Kept settings are looked up only when there is a settings object; found says whether a
  // placement was stored.
  const bool found = INIMgr && ui::keptPlacement(*INIMgr, kPlacementSection, kept, keptMaximized);
  // SaveSize wins over the kept placement, which wins over the default. An explicitly set position
  // and size then override their parts of the result.
  if (SaveSize.Set)
    place = {SaveSize.X, SaveSize.Y, SaveSize.Width, SaveSize.Height};
  else if (found)
    place = kept;
  if (WindowPosSet) place.x = WinXPos, place.y = WinYPos;
  if (WindowSizeSet) place.width = WinWidth, place.height = WinHeight;
  // The window is maximised if asked for, or if it was kept maximised.
  maximized = Maximize || (found && keptMaximized);
  return place;
}

void PrintPreviewClass::savePlacement() {
  if (INIMgr && MyWindow) ui::keepPlacement(*INIMgr, kPlacementSection, *MyWindow);
}

void PrintPreviewClass::Open() {
  const std::int32_t pages = pageCount();
  // Requires page 1's file to exist on disk before anything is drawn.
  frameworkAssert(pages >= 1 && std::filesystem::exists(ImageQueue->files().front()), Module::REPORTMGR,
                  "La primera página del reporte no existe."_cp);
  PageManager.clear();
  // With a single page there is nowhere to move, so the page, across and down controls are
  // disabled.
  if (pages < 2) {
    MyWindow->disable(kPage);
    MyWindow->disable(kAcross);
    MyWindow->disable(kDown);
  } else {
    MyWindow->enable(kPage);
    MyWindow->enable(kAcross);
    MyWindow->enable(kDown);
    MyWindow->setTip(kPage, std::string("Ingrese una página de 1 a "_cp) + std::to_string(pages));
  }
  ZoomIndex = Percentile2Idx(InitZoom);
  // This is Percentile2Idx's no-match value. The starting zoom is then taken as a typed percentage
  // (its absolute value), which is allowed only with AllowUserZoom.
  if (ZoomIndex == ZoomQueue.size() + 1) {
    frameworkAssert(AllowUserZoom, Module::REPORTMGR, "El zoom inicial no es uno de los ofrecidos.");
    ZoomIndex = 0;
    UserPercentile = static_cast<std::uint16_t>(std::abs(InitZoom));
  }
  if (AllowUserZoom) {
    MyWindow->show(kZoomPrompt);
    MyWindow->show(kZoomBox);
  }
  // Registers Page Up and Page Down so the handlers can page through the report.
  MyWindow->alert(0, Key::PageUpKey);
  MyWindow->alert(0, Key::PageDownKey);
  // Draws once at the starting zoom before the base window's Open runs.
  NewZoom();
  WindowManager::Open();
}

void PrintPreviewClass::ResetUserZoom() {
  if (!AllowUserZoom) return;
  // A typed zoom shows as "N% Zoom" (150 gives "150% Zoom"); a preset shows its menu text.
  ZoomList =
      ZoomIndex == 0 ? std::to_string(UserPercentile) + "% Zoom" : std::string(ZoomQueue[ZoomIndex - 1].MenuText);
  if (MyWindow) MyWindow->display(kZoomBox);
}

void PrintPreviewClass::NewZoom() {
  ResetUserZoom();
  DrawPage();
  ConfigMenuChecks();
}

void PrintPreviewClass::ConfigMenuChecks() {
  if (!MyWindow) return;
  for (std::size_t i = 0; i < ZoomQueue.size(); ++i) {
    // Ticks only the preset in use; with a typed zoom (ZoomIndex 0) no item is ticked.
    MyWindow->setValue(kZoomItem + static_cast<ControlId>(i), i + 1 == ZoomIndex ? 1 : 0);
  }
}

}  // namespace reports
