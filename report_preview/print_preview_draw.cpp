// How the preview lays its pages out: a block of thumbnails or one page at a zoom.

#include <algorithm>

#include "report_preview/preview_controls.h"
#include "report_preview/preview_layout.h"
#include "report_preview/preview_window.h"
#include "report_preview/print_preview_class.h"
#include "runtime/report/report_error.h"
#include "runtime/window/window_runtime.h"

namespace reports {

using namespace runtime;
using namespace PreviewCtl;

Rect PrintPreviewClass::pageArea() const {
  const Rect place = MyWindow->place();
  // Everything below the strip of controls is page area, at least one unit high even on a tiny
  // window.
  return {0, kPageAreaTop, place.width, std::max(1, place.height - kPageAreaTop)};
}

PageManagerClass* PrintPreviewClass::managerOf(std::int32_t page) {
  const auto at = std::find_if(PageManager.begin(), PageManager.end(),
                               [page](const PageManagerClass& m) { return m.Page == page; });
  return at == PageManager.end() ? nullptr : &*at;
}

PageManagerClass PrintPreviewClass::makeManager(std::int32_t page, int slot) const {
  PageManagerClass manager;
  manager.Page = page;
  // Page numbers are 1-based; the list of files is 0-based.
  manager.ImageFile = ImageQueue->files()[static_cast<std::size_t>(page) - 1];
  manager.Image = kFirstPageImage + slot;
  try {
    manager.Natural = ImageQueue->page(static_cast<std::size_t>(page)).size;
  } catch (const report::ReportError& error) {
    // The page is shown at the default sheet's size; its image says what is wrong with it.
    message(error.what(), kPreviewCaption, Icon::Exclamation);
    manager.Natural = report::kA4;
  }
  // The ratio comes from the size in dialog units, because dialog units are not square.
  manager.Ratio = aspectRatio(manager.Natural);
  return manager;
}

void PrintPreviewClass::showPage(const PageManagerClass& manager, bool current) {
  PageImage image;
  image.file = manager.ImageFile.string();
  // In the thumbnail block, pages left out of PagesToPrint are drawn as a frame only.
  image.look =
      manager.Zoom == kThumbnailZoom && !InPageList(manager.Page) ? PageImage::Look::Frame : PageImage::Look::Page;
  image.current = current;
  Rect shown = manager.Cell;
  if (manager.Zoom != kThumbnailZoom) {
    // Only the part of the page inside its room is shown; the control covers nothing else.
    shown.x = std::max(manager.Cell.x, room_.x);
    shown.y = std::max(manager.Cell.y, room_.y);
    shown.width = std::min(manager.Cell.x + manager.Cell.width, room_.x + room_.width) - shown.x;
    shown.height = std::min(manager.Cell.y + manager.Cell.height, room_.y + room_.height) - shown.y;
    // whole tells the image where the clipped part sits within the full page. Example: a cell at x
    // -150 with width 400 and a room at x 0 with width 300 give shown x 0, width 250, and whole.x
    // 150.
    image.whole = {shown.x - manager.Cell.x, shown.y - manager.Cell.y, manager.Cell.width, manager.Cell.height};
  }
  MyWindow->setPosition(manager.Image, shown);
  MyWindow->setText(manager.Image, pageImageText(image));
  MyWindow->show(manager.Image);
}

// A scroll bar along each side of the room that the page overruns, its value the part of the page shown.
void PrintPreviewClass::showScrollBars(const Rect& room, const Rect& page, bool across, bool down) {
  const auto bar = [this](ControlId id, bool shown, Rect place, int size, int visible, int offset) {
    if (!shown) {
      MyWindow->hide(id);
      // A hidden bar also gets an empty range.
      MyWindow->setScrollRange(id, 0, 0);
      return;
    }
    MyWindow->setPosition(id, place);
    // The range is the part of the page not visible. The value is how far the page starts before
    // the room, the same offset that scrolled produced.
    MyWindow->setScrollRange(id, size - visible, visible);
    MyWindow->setValue(id, offset);
    MyWindow->show(id);
  };
  // The bars go just outside the room, in the space roomBeside kept free for them.
  bar(kHorizontalScroll, across, {room.x, room.y + room.height, room.width, kScrollBarSize}, page.width, room.width,
      room.x - page.x);
  bar(kVerticalScroll, down, {room.x + room.width, room.y, kScrollBarSize, room.height}, page.height, room.height,
      room.y - page.y);
}

void PrintPreviewClass::DrawPage() {
  if (!MyWindow) return;
  if (zoom() == kThumbnailZoom)
    drawThumbnails();
  else
    drawZoomed();
}

void PrintPreviewClass::drawThumbnails() {
  const Rect area = pageArea();
  const int across = std::max<int>(1, PagesAcross);
  const int down = std::max<int>(1, PagesDown);
  std::vector<PageManagerClass> shown;
  ThumbnailsPresent = 0;
  // Stops at whichever comes first: the grid's cell count, the image controls available, or the
  // last page.
  for (int slot = 0; slot < across * down && slot < slots_; ++slot) {
    const std::int32_t page = FirstPage + slot;
    if (page > pageCount()) break;
    PageManagerClass* known = managerOf(page);
    // A page already on screen keeps its manager, so its size is not read again; the slot, cell
    // and zoom are set afresh.
    PageManagerClass manager = known ? *known : makeManager(page, slot);
    manager.Image = kFirstPageImage + slot;
    manager.Cell = fitted(thumbnailCell(area, across, down, slot), manager.Ratio);
    manager.Zoom = kThumbnailZoom;
    showPage(manager, page == CurrentPage);
    shown.push_back(std::move(manager));
    ++ThumbnailsPresent;
  }
  // Hides the slots a smaller grid or a short last block leaves unused.
  for (int slot = ThumbnailsPresent; slot < slots_; ++slot) MyWindow->hide(kFirstPageImage + slot);
  PageManager = std::move(shown);
  // Thumbnails never scroll, so both bars are hidden.
  showScrollBars(area, area, false, false);
}

void PrintPreviewClass::drawZoomed() {
  PageManagerClass* known = managerOf(CurrentPage);
  PageManagerClass manager = known ? *known : makeManager(CurrentPage, 0);
  manager.Image = kFirstPageImage;
  const Rect area = pageArea();
  const Rect natural = naturalSize(manager.Natural);
  const std::int16_t current = zoom();
  // Page width always starts at the page's left edge.
  if (current == kPageWidthZoom) interestX_ = 0;
  // A page that overruns the area takes a scroll bar from it, which may make it overrun the other way; page
  // width fills what the vertical bar leaves.
  const auto roomBeside = [&area](bool across, bool down) {
    return Rect{area.x, area.y, std::max(1, area.width - (down ? kScrollBarSize : 0)),
                std::max(1, area.height - (across ? kScrollBarSize : 0))};
  };
  bool across = false, down = false;
  double percent = current;
  // Three rounds let the bars settle. Taking a vertical bar narrows the room, which lowers the
  // page-width percentage; that can change whether the page still overruns in either direction.
  for (int round = 0; round < 3; ++round) {
    room_ = roomBeside(across, down);
    if (current == kPageWidthZoom) percent = room_.width * 100.0 / std::max(1, natural.width);
    // Interest 0 here only measures the size; the position is computed after the loop.
    const Rect size = zoomed(room_, natural, percent, 0, 0);
    across = size.width > room_.width;
    down = size.height > room_.height;
  }
  // Uses the bars settled in the last round.
  room_ = roomBeside(across, down);
  manager.InterestX = interestX_;
  manager.InterestY = interestY_;
  manager.Cell = zoomed(room_, natural, percent, interestX_, interestY_);
  manager.Zoom = current;
  // A zoomed page is never marked as current.
  showPage(manager, false);
  showScrollBars(room_, manager.Cell, across, down);
  // A zoomed page uses only slot 0; every other slot is hidden.
  for (int slot = 1; slot < slots_; ++slot) MyWindow->hide(kFirstPageImage + slot);
  // PageManager now holds just this page, so managerOf reuses it on the next draw.
  PageManager.assign(1, std::move(manager));
}

}  // namespace reports
