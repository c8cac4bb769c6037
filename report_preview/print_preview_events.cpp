// What the preview does with the user's commands, entries and clicks, and the state it shows after each.

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "report_preview/preview_controls.h"
#include "report_preview/preview_layout.h"
#include "report_preview/preview_window.h"
#include "report_preview/print_preview_class.h"
#include "runtime/values/text.h"
#include "runtime/window/window_runtime.h"

namespace reports {

using namespace runtime;
using namespace PreviewCtl;
using runtime::operator""_cp;

// Page Up and Page Down are handled here by takePageKey instead of being passed to
// WindowManager::TakeEvent. refreshState then runs after every event, so the enabled controls and
// the status bar follow whatever the event changed.
Level PrintPreviewClass::TakeEvent() {
  const WindowEvent& e = event();
  const bool pageKey = e.code == Event::AlertKey && (e.keyCode == Key::PageDownKey || e.keyCode == Key::PageUpKey);
  const Level level = pageKey ? takePageKey() : WindowManager::TakeEvent();
  refreshState();
  return level;
}

// The page moves only when the matching Next or Previous control is enabled, so the key cannot
// pass the ends that refreshState disabled. It returns Level::Notify whether or not the page
// moved.
Level PrintPreviewClass::takePageKey() {
  const bool down = event().keyCode == Key::PageDownKey;
  if (MyWindow->enabled(down ? kNextPage : kPreviousPage)) {
    CurrentPage += down ? 1 : -1;
    takePageNumber();
  }
  return Level::Notify;
}

Level PrintPreviewClass::TakeWindowEvent() {
  switch (event().code) {
    case Event::CloseWindow:
    case Event::CloseDown: savePlacement(); break;
    case Event::Sized:
      if (Inited & 2) {
        // The stored placement is the window's normal place narrowed to 16-bit fields, and it is
        // kept only once bit 2 of Inited is set.
        const Rect place = MyWindow->normalPlace();
        SaveSize = {true, static_cast<std::int16_t>(place.x), static_cast<std::int16_t>(place.y),
                    static_cast<std::int16_t>(place.width), static_cast<std::int16_t>(place.height)};
        DrawPage();
      }
      break;
    default: break;
  }
  return WindowManager::TakeWindowEvent();
}

Level PrintPreviewClass::TakeAccepted() {
  const ControlId control = accepted();
  // Zoom menu items have consecutive ids from kZoomItem, and item i maps to zoom index i + 1
  // because index 0 marks a typed percentage. For example, kZoomItem + 2 selects index 3, which is
  // ZoomQueue[2].
  if (control >= kZoomItem && control < kZoomItem + static_cast<ControlId>(ZoomQueue.size())) {
    selectZoom(static_cast<std::uint8_t>(control - kZoomItem + 1));
  }
  switch (control) {
    case kPagesToPrint:
      AskPrintPages();
      DrawPage();
      break;
    case kPrint:
    case kPrintButton:
      // With ConfirmPages set, PrintOK takes the answer of the pages dialog; otherwise printing
      // goes ahead. Either way the window closes.
      PrintOK = ConfirmPages ? AskPrintPages() : true;
      MyWindow->post(Event::CloseWindow);
      break;
    case kZoomButton:
      // A result of 0 leaves the zoom unchanged.
      if (const std::uint8_t chosen = askZoom(true)) selectZoom(chosen);
      break;
    case kSaveAsPdf: saveAsPdf(); break;
    case kExit:
    case kExitButton:
      PrintOK = false;
      MyWindow->post(Event::CloseWindow);
      break;
    case kNextPage:
    case kPreviousPage:
      // The page moves by exactly one; takePageNumber clamps it to 1..pageCount.
      CurrentPage += control == kNextPage ? 1 : -1;
      takePageNumber();
      break;
    case kJumpPage:
      if (AskPage()) takePageNumber();
      break;
    case kChangeDisplay:
      AskThumbnails();
      // The block starts again at the first page, which becomes the current one.
      CurrentPage = FirstPage = 1;
      MyWindow->display();
      DrawPage();
      break;
    case kZoomBox: takeZoomBox(); break;
    case kPage: takePageNumber(); break;
    case kAcross: takeGrid(PagesAcross); break;
    case kDown: takeGrid(PagesDown); break;
    default: break;
  }
  return WindowManager::TakeAccepted();
}

Level PrintPreviewClass::TakeFieldEvent() {
  const WindowEvent& e = event();
  if (e.code == Event::NewSelection) {
    // A value chosen with the spin buttons counts at once, as if typed and accepted.
    if (e.control == kPage) takePageNumber();
    if (e.control == kAcross) takeGrid(PagesAcross);
    if (e.control == kDown) takeGrid(PagesDown);
    if (e.control == kHorizontalScroll || e.control == kVerticalScroll) takeScroll(e.control);
  }
  // Only presses on the page image controls count, that is ids kFirstPageImage through
  // kFirstPageImage + slots_ - 1.
  if (e.code == Event::MouseDown && e.control >= kFirstPageImage && e.control < kFirstPageImage + slots_) {
    takeClick();
  }
  return WindowManager::TakeFieldEvent();
}

void PrintPreviewClass::selectZoom(std::uint8_t index) {
  // Choosing the zoom already in use does not call NewZoom again.
  if (index == ZoomIndex) return;
  ZoomIndex = index;
  NewZoom();
}

// Text equal to a menu text selects that preset; any other text must be a whole percentage.
void PrintPreviewClass::takeZoomBox() {
  const std::string_view text = clip(ZoomList);
  for (std::size_t i = 0; i < ZoomQueue.size(); ++i) {
    if (text == ZoomQueue[i].MenuText) {
      selectZoom(static_cast<std::uint8_t>(i + 1));
      return;
    }
  }
  const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  int percent = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), percent);
  // from_chars stops at the first non-digit, and the end check rejects what is left. For example,
  // "50%" parses 50 but leaves '%', so it is refused.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || percent < 1 || percent > 999) {
    // A zoom of 0 would show nothing; the user is told what the box takes, and it shows the zoom in use.
    message("El zoom debe ser una de las opciones del menú o un porcentaje de 1 a 999."_cp, kPreviewCaption,
            Icon::Exclamation);
    ResetUserZoom();
    return;
  }
  // The box is rewritten in plain form, so "050" becomes "50", and ZoomIndex 0 makes refreshState
  // show UserPercentile.
  ZoomList = std::to_string(percent);
  ZoomIndex = 0;
  UserPercentile = static_cast<std::uint16_t>(percent);
  NewZoom();
}

// The block is PagesAcross × PagesDown, each at least 1. If it starts at the current page and runs
// past the end, it is moved back. With 10 pages, a 2×2 block and page 9, FirstPage goes 9 → 8 → 7,
// and the block shows pages 7–10.
void PrintPreviewClass::keepInBlock() {
  const std::int32_t block = std::max<int>(1, PagesAcross) * std::max<int>(1, PagesDown);
  if (CurrentPage >= FirstPage && CurrentPage < FirstPage + block) return;
  FirstPage = CurrentPage;
  while (FirstPage + block - 1 > pageCount() && FirstPage > 1) --FirstPage;
}

void PrintPreviewClass::takePageNumber() {
  // max(1, pageCount) keeps the range valid even when there are no pages, so the page is then 1.
  const std::int32_t page = std::clamp(CurrentPage, 1, std::max(1, pageCount()));
  // The centre of interest resets when another page comes to the front or in thumbnails; staying
  // on the shown page keeps the scroll position.
  if (PageManager.empty() || PageManager.front().Page != page || zoom() == kThumbnailZoom) interestX_ = interestY_ = 0;
  CurrentPage = page;
  MyWindow->display(kPage);
  // At page width no block of thumbnails is kept around the page.
  if (zoom() != kPageWidthZoom) keepInBlock();
  DrawPage();
}

// changed is PagesAcross or PagesDown, and only that one shrinks. With 5 pages, FirstPage 1, 3
// across and 2 down, setting down gives 1 − 1 + 6 = 6 > 5, so down falls to 1.
void PrintPreviewClass::takeGrid(std::uint16_t& changed) {
  changed = std::max<std::uint16_t>(1, changed);
  const auto runsPast = [this] { return FirstPage - 1 + PagesAcross * PagesDown > pageCount(); };
  while (runsPast() && changed > 1) --changed;
  MyWindow->display(kAcross, kDown);
  DrawPage();
}

void PrintPreviewClass::takeClick() {
  const WindowEvent& e = event();
  const int slot = e.control - kFirstPageImage;
  // A slot past the last entry of PageManager shows no page, so the click is ignored.
  if (slot >= static_cast<int>(PageManager.size())) return;
  const PageManagerClass clicked = PageManager[static_cast<std::size_t>(slot)];
  if (e.keyCode == Key::MouseRight) {
    takeRightClick(clicked);
    return;
  }
  if (e.keyCode != Key::MouseLeft) return;
  CurrentPage = clicked.Page;
  if (clicked.Zoom == kThumbnailZoom) {
    // The page at page width, scrolled to the height clicked.
    interestX_ = 0;
    // The height clicked is a percentage of the cell. For example, y = 300 in a cell 600 high
    // gives 50.
    interestY_ = std::clamp(e.y * 100.0 / std::max(1, clicked.Cell.height), 0.0, 100.0);
    ZoomIndex = Percentile2Idx(kPageWidthZoom);
  } else {
    // A left click on a zoomed page goes back to thumbnails, with the block kept around that page.
    keepInBlock();
    ZoomIndex = Percentile2Idx(kThumbnailZoom);
  }
  MyWindow->display(kPage);
  NewZoom();
}

// The zoom popup menu over a page: a zoom chosen shows the clicked page at it, around the point clicked.
void PrintPreviewClass::takeRightClick(const PageManagerClass& clicked) {
  const WindowEvent& e = event();
  const std::uint8_t chosen = askZoom(false, e.control, e.x, e.y);
  if (chosen == 0) return;
  const Rect shown = MyWindow->position(clicked.Image);
  // The click is taken as the image's position plus the offset, minus the cell's origin, as a
  // percentage of the cell. For example, an image at x = 10, a click at 40 and a cell at 0 that is
  // 200 wide give 25.
  interestX_ = std::clamp((shown.x + e.x - clicked.Cell.x) * 100.0 / std::max(1, clicked.Cell.width), 0.0, 100.0);
  interestY_ = std::clamp((shown.y + e.y - clicked.Cell.y) * 100.0 / std::max(1, clicked.Cell.height), 0.0, 100.0);
  CurrentPage = clicked.Page;
  ZoomIndex = chosen;
  // Only thumbnails need the block kept around the page.
  if (zoom() == kThumbnailZoom) keepInBlock();
  MyWindow->display(kPage);
  NewZoom();
}

std::uint8_t PrintPreviewClass::askZoom(bool atPointer, ControlId image, int x, int y) {
  std::vector<PopupItem> items;
  for (std::size_t i = 0; i < ZoomQueue.size(); ++i) {
    // The current preset is flagged by i + 1 == ZoomIndex.
    items.push_back({std::string(ZoomQueue[i].MenuText), i + 1 == ZoomIndex, true});
  }
  const int chosen = atPointer ? popupMenu(items) : popupMenu(items, image, x, y);
  return static_cast<std::uint8_t>(chosen);
}

// The scroll bars move the zoomed page: the part they show becomes its centre of interest.
void PrintPreviewClass::takeScroll(ControlId bar) {
  // There is nothing to scroll with no page shown or in thumbnails.
  if (PageManager.empty() || zoom() == kThumbnailZoom) return;
  const Rect page = PageManager.front().Cell;
  const int offset = static_cast<int>(MyWindow->value(bar));
  if (bar == kHorizontalScroll)
    interestX_ = interestAt(offset, room_.width, page.width);
  else
    interestY_ = interestAt(offset, room_.height, page.height);
  DrawPage();
}

void PrintPreviewClass::refreshState() {
  // Nothing is refreshed while the window is not open.
  if (!MyWindow || !MyWindow->isOpen()) return;
  const std::int32_t pages = pageCount();
  const bool several = pages > 1;
  const bool thumbnails = zoom() == kThumbnailZoom;
  const auto enable = [this](ControlId control, bool on) {
    if (on)
      MyWindow->enable(control);
    else
      MyWindow->disable(control);
  };
  enable(kPreviousPage, CurrentPage > 1);
  enable(kNextPage, CurrentPage < pages);
  enable(kJumpPage, several);
  enable(kPage, several);
  // The grid size and the display change are offered only for several pages shown as thumbnails.
  enable(kAcross, several && thumbnails);
  enable(kDown, several && thumbnails);
  enable(kChangeDisplay, several && thumbnails);
  // Index 0 is a typed zoom, shown for example as "Zoom: 150%"; any other index uses the preset's
  // status text.
  const std::string zoomText = ZoomIndex == 0 ? "Zoom: " + std::to_string(UserPercentile) + "%"
                                              : std::string(ZoomQueue[ZoomIndex - 1].StatusText);
  MyWindow->setStatus(kZoomZone, zoomText);
  std::string pageText = std::string("Pág. "_cp);
  // With two or more thumbnails shown, the zone shows a range, for example "Pág. 5-8 de 12".
  if (thumbnails && ThumbnailsPresent >= 2) {
    pageText += std::to_string(FirstPage) + "-" + std::to_string(FirstPage + ThumbnailsPresent - 1);
  } else {
    pageText += std::to_string(CurrentPage);
  }
  MyWindow->setStatus(kPageZone, pageText + " de " + std::to_string(pages));
}

}  // namespace reports
