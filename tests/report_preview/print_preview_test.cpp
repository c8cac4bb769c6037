// The print preview driven as the user drives it: page selections, printing part of a report, a one-page
// report, typed zooms, the thumbnail grid, clicks on pages and the window's placement in the settings file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report_preview/preview_pages.h"
#include "report_preview/preview_window.h"
#include "tests/report_preview/preview_test_fixture.h"

namespace reports {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Each selection is tried on pages 1 to 6. Listed pages and closed ranges are taken. An open end
// ("1-", "5-", "-3"), a start of 0, a reversed range ("4-2") and the empty string take nothing. An
// unreadable item ("x") is passed over while the rest of the list still counts, and a space after
// a comma is allowed. Overlapping ranges take each page once. "1-12" yields only 1 to 6 because
// the loop never asks beyond page 6.
TEST(InPageList, TakesTheListedPagesAndRangesWithBothEndsAboveZero) {
  struct Case {
    std::string selection;
    std::vector<int> taken;  // of pages 1-6
  };
  const Case cases[] = {
      {"2,4-5", {2, 4, 5}},
      {"1-", {}},
      {"0-3", {}},
      {"3", {3}},
      {"", {}},
      {"5-", {}},
      {"-3", {}},
      {"1-6", {1, 2, 3, 4, 5, 6}},
      {"4-2", {}},
      {"1, 6", {1, 6}},
      {"x,2", {2}},
      {"2-3,3-4", {2, 3, 4}},
      {"1-12", {1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    // A fresh preview per case, so no case sees the selection left by the one before.
    PrintPreviewClass preview;
    preview.PagesToPrint = c.selection;
    std::vector<int> taken;
    for (int page = 1; page <= 6; ++page) {
      if (preview.InPageList(page)) taken.push_back(page);
    }
    EXPECT_EQ(taken, c.taken) << "selection \"" << c.selection << "\"";
  }
}

// The dialog opens with the full range "1-6". The typed "2,4-5" is kept and printing answers true.
// Afterwards the queue lists only pages 2, 4 and 5 (zero-based indexes 1, 3 and 4 of original),
// and the files of pages 1, 3 and 6 are gone from disk.
TEST_F(PrintPreviewTest, PrintingPagesTwoFourAndFiveOfSixDeletesTheOthersBeforeAnsweringYes) {
  makePages(6);
  std::atomic<int> answer{-1};
  // The preview runs under the driver, so each press below is answered by the window as a user's
  // press would be.
  driver.start([this, &answer] { answer = previewPages(pages, settings) ? 1 : 0; });
  EXPECT_EQ(driver.caption(), "Vista previa");
  driver.press(kPagesToPrint);
  EXPECT_EQ(driver.caption(), "Páginas a imprimir"_cp);
  EXPECT_EQ(driver.text(kAskPagesEntry), "1-6");
  driver.type(kAskPagesEntry, "2,4-5");
  driver.press(kAskPagesOk);
  driver.press(kPrint);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(answer, 1);
  EXPECT_THAT(pages.files(), ElementsAre(original[1], original[3], original[4]));
  for (int gone : {0, 2, 5}) EXPECT_FALSE(fs::exists(original[gone])) << "page " << gone + 1;
  for (int kept : {1, 3, 4}) EXPECT_TRUE(fs::exists(original[kept])) << "page " << kept + 1;
}

// Cancel drops the typed "2", so the dialog reopens at "1-4". Reset puts "1-4" back over a typed
// "3" and returns focus to the entry.
TEST_F(PrintPreviewTest, PagesToPrintCancelAndResetPutTheSelectionBack) {
  makePages(4);
  preview(0, 2, 2, true);
  driver.press(kPagesToPrint);
  driver.type(kAskPagesEntry, "2");
  driver.press(kAskPagesCancel);
  driver.press(kPagesToPrint);
  EXPECT_EQ(driver.text(kAskPagesEntry), "1-4");
  driver.type(kAskPagesEntry, "3");
  driver.press(kAskPagesReset);
  EXPECT_EQ(driver.text(kAskPagesEntry), "1-4");
  EXPECT_EQ(driver.focus(), kAskPagesEntry);
  // An empty selection confirmed twice still counts as one print, and it leaves the queue empty
  // because no page was chosen.
  driver.type(kAskPagesEntry, "");
  driver.press(kAskPagesOk);
  // With ConfirmPages the print command asks once more; the empty selection prints nothing.
  driver.press(kPrint);
  EXPECT_EQ(driver.caption(), "Páginas a imprimir"_cp);
  driver.press(kAskPagesOk);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(printed, 1);
  EXPECT_TRUE(pages.empty());
}

// Choosing pages alone changes nothing. Leaving by the exit button prints nothing, and the queue
// keeps all three files in their first order.
TEST_F(PrintPreviewTest, LeavingWithoutPrintingKeepsEveryPage) {
  makePages(3);
  preview();
  driver.press(kPagesToPrint);
  driver.type(kAskPagesEntry, "1");
  driver.press(kAskPagesOk);
  driver.press(kExitButton);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(printed, 0);
  EXPECT_EQ(pages.files(), original);
}

// With no pages made, the preview ends without a single press and counts no print.
TEST_F(PrintPreviewTest, APreviewWithoutPagesAnswersNoAndShowsNothing) {
  preview();
  EXPECT_TRUE(driver.finished());
  EXPECT_EQ(printed, 0);
}

// With one page, every control that moves between pages or changes the grid is off. Slot 0 shows
// the only file.
TEST_F(PrintPreviewTest, ASinglePageDisablesThePageControlsAndShowsPageOneOfOne) {
  makePages(1);
  preview(100);
  for (ControlId control : {kPage, kAcross, kDown, kJumpPage, kNextPage, kPreviousPage, kChangeDisplay}) {
    EXPECT_FALSE(driver.enabled(control)) << "control " << control;
  }
  EXPECT_EQ(driver.status(kPageZone), "Pág. 1 de 1"_cp);
  EXPECT_EQ(driver.status(kZoomZone), "Zoom: 100%");
  EXPECT_EQ(shownFile(0), original[0].string());
}

// Two Next presses reach "Pág. 3 de 3", where Next turns off. PageUp in the page box goes back one
// page, and typing "1" there shows the first file again.
TEST_F(PrintPreviewTest, SeveralPagesEnableMovingAndTheStatusFollowsThePage) {
  makePages(3);
  preview(100);
  EXPECT_TRUE(driver.enabled(kPage));
  EXPECT_EQ(driver.tip(kPage), "Ingrese una página de 1 a 3"_cp);
  EXPECT_FALSE(driver.enabled(kPreviousPage));
  EXPECT_FALSE(driver.enabled(kAcross)) << "the grid counts only for thumbnails";
  driver.press(kNextPage);
  driver.press(kNextPage);
  EXPECT_EQ(driver.status(kPageZone), "Pág. 3 de 3"_cp);
  EXPECT_EQ(driver.value(kPage), 3);
  EXPECT_FALSE(driver.enabled(kNextPage));
  EXPECT_EQ(shownFile(0), original[2].string());
  driver.pressKey(kPage, Key::PageUpKey);
  EXPECT_EQ(driver.status(kPageZone), "Pág. 2 de 3"_cp);
  driver.type(kPage, "1");
  EXPECT_EQ(shownFile(0), original[0].string());
}

// "150" and "-150" both give 150%, and no preset item is ticked. The width is scaled from the 100%
// width, rounding halves up: a natural width of 529 gives (1587 + 1) / 2 = 794. The preview is
// reopened for each typed value.
TEST_F(PrintPreviewTest, ATypedZoomShowsThePageAtThatPercentWhateverItsSign) {
  makePages(2);
  for (const char* typed : {"150", "-150"}) {
    preview(100);
    const int natural = shown(0).value().whole.width;
    driver.type(kZoomBox, typed);
    EXPECT_EQ(driver.text(kZoomBox), "150% Zoom") << typed;
    EXPECT_EQ(driver.status(kZoomZone), "Zoom: 150%") << typed;
    EXPECT_EQ(shown(0)->whole.width, (natural * 3 + 1) / 2) << typed;
    EXPECT_TRUE(tickedZooms().empty()) << typed;
    driver.press(kExit);
    ASSERT_TRUE(driver.finished());
  }
}

// A typed "0" is refused with one message, answered Ok, and the box and the status keep 75%.
// Typing a preset's text selects that preset, ticking kZoomItem + 1. Pressing kZoomItem picks the
// thumbnail preset and writes its text into the box.
TEST_F(PrintPreviewTest, AZoomBoxThatHoldsNoPercentIsRefusedAndAPresetTextChoosesThePreset) {
  makePages(2);
  preview(75);
  driver.answerNext(Button::Ok);
  driver.type(kZoomBox, "0");
  ASSERT_EQ(driver.messages().size(), 1u);
  EXPECT_EQ(driver.text(kZoomBox), "75% Zoom");
  EXPECT_EQ(driver.status(kZoomZone), "Zoom: 75%");
  driver.type(kZoomBox, "Ancho de Página"_cp);
  EXPECT_EQ(driver.status(kZoomZone), "Zoom: Ancho de Página"_cp);
  EXPECT_THAT(tickedZooms(), ElementsAre(kZoomItem + 1));
  driver.press(kZoomItem);
  EXPECT_EQ(driver.text(kZoomBox), "Organizar Páginas (Tile)"_cp);
  EXPECT_THAT(tickedZooms(), ElementsAre(kZoomItem));
}

// A 2 by 2 grid for 3 pages is refused: the dialog stays open with focus on the across entry. 2 by
// 1 is accepted, showing pages 1-2 in slots 0 and 1 while slot 2 is hidden.
TEST_F(PrintPreviewTest, ChangeDisplayRefusesMoreCellsThanPages) {
  makePages(3);
  preview(0, 1, 1);
  EXPECT_TRUE(driver.enabled(kChangeDisplay));
  driver.press(kChangeDisplay);
  driver.type(kAskAcross, "2");
  driver.type(kAskDown, "2");
  driver.press(kAskThumbnailsOk);
  EXPECT_EQ(driver.caption(), "Presentación de las páginas"_cp);
  EXPECT_EQ(driver.focus(), kAskAcross);
  driver.type(kAskDown, "1");
  driver.press(kAskThumbnailsOk);
  EXPECT_EQ(driver.caption(), "Vista previa");
  EXPECT_EQ(driver.value(kAcross), 2);
  EXPECT_EQ(driver.status(kPageZone), "Pág. 1-2 de 3"_cp);
  EXPECT_TRUE(driver.visible(kFirstPageImage + 1));
  EXPECT_FALSE(driver.visible(kFirstPageImage + 2));
}

// With "1,3" chosen, page 2 is drawn as a frame in its slot. Pages 1 and 3 keep their picture, and
// only slot 0 is marked current.
TEST_F(PrintPreviewTest, ThumbnailsOfPagesLeftOutOfThePrintSelectionAreGreyFrames) {
  makePages(3);
  preview(0, 3, 1);
  driver.press(kPagesToPrint);
  driver.type(kAskPagesEntry, "1,3");
  driver.press(kAskPagesOk);
  std::vector<PageImage::Look> looks;
  for (int slot = 0; slot < 3; ++slot) looks.push_back(shown(slot)->look);
  EXPECT_THAT(looks, ElementsAre(PageImage::Look::Page, PageImage::Look::Frame, PageImage::Look::Page));
  EXPECT_TRUE(shown(0)->current);
  EXPECT_FALSE(shown(2)->current);
  // Thumbnails keep the page's proportions within their cells.
  const Rect first = driver.place(kFirstPageImage);
  // The height over width of the thumbnail must match 690/529, about 1.304, within 0.02, so a cell
  // of another shape does not stretch the page.
  EXPECT_NEAR(static_cast<double>(first.height) / first.width, 690.0 / 529.0, 0.02);
}

// A left click in the middle of slot 1 shows page 2 alone at page width, with only the vertical
// bar. A second click goes back to the thumbnails of pages 1-2, with page 2 still current in slot
// 1.
TEST_F(PrintPreviewTest, ALeftClickOnAThumbnailShowsItAtPageWidthAndASecondGoesBackToTheThumbnails) {
  makePages(3);
  preview(0, 2, 1);
  const Rect thumbnail = driver.place(kFirstPageImage + 1);
  driver.click(kFirstPageImage + 1, Key::MouseLeft, thumbnail.width / 2, thumbnail.height / 2);
  EXPECT_EQ(driver.status(kZoomZone), "Zoom: Ancho de Página"_cp);
  EXPECT_THAT(tickedZooms(), ElementsAre(kZoomItem + 1));
  EXPECT_EQ(driver.status(kPageZone), "Pág. 2 de 3"_cp);
  const PageImage page = shown(0).value();
  const Rect control = driver.place(kFirstPageImage);
  EXPECT_EQ(page.file, original[1].string());
  EXPECT_EQ(page.whole.width, driver.windowPlace().width - kScrollBarSize)
      << "page width fills the window across, beside the vertical scroll bar";
  EXPECT_TRUE(driver.visible(kVerticalScroll));
  EXPECT_FALSE(driver.visible(kHorizontalScroll));
  EXPECT_EQ(page.whole.x, 0);
  // whole.y plus half the view's height landing on half the page's height, within 2 pixels, means
  // the view is centred on the clicked height.
  EXPECT_NEAR(page.whole.y + control.height / 2, page.whole.height / 2, 2) << "scrolled to the height clicked";
  EXPECT_FALSE(driver.visible(kFirstPageImage + 1));

  driver.click(kFirstPageImage, Key::MouseLeft, 10, 10);
  EXPECT_EQ(driver.status(kZoomZone), "Zoom: Organizar Páginas (Tile)"_cp);
  EXPECT_EQ(driver.status(kPageZone), "Pág. 1-2 de 3"_cp);
  EXPECT_TRUE(shown(1)->current);
  EXPECT_FALSE(shown(0)->current);
}

// A 500 by 350 size is stored on closing, and the next preview opens at that size.
TEST_F(PrintPreviewTest, ThePlacementIsKeptUnderPreviewWindowAndTheNextPreviewOpensThere) {
  makePages(2);
  preview();
  driver.resize(500, 350);
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
  util::WindowInfo stored;
  settings.FetchWindowInfo("_PreviewWindow_", stored);
  EXPECT_TRUE(stored.Found);
  EXPECT_EQ(stored.Width, 500);
  EXPECT_EQ(stored.Height, 350);

  preview();
  EXPECT_EQ(driver.windowPlace().width, 500);
  EXPECT_EQ(driver.windowPlace().height, 350);
  // The thumbnail cell follows the window: the page fills the page area's height less the margins.
  EXPECT_EQ(driver.place(kFirstPageImage).height, 350 - 18 - 6);
}

}  // namespace
}  // namespace reports
