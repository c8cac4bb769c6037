// The print preview's zoom popup menu, its maximised window and the placement that remembers it, the scroll
// bars of a zoomed page, and the pages saved as a PDF, driven as the user drives them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "report_preview/preview_pages.h"
#include "report_preview/preview_window.h"
#include "tests/report_preview/preview_test_fixture.h"
#include "tests/support/command.h"
#include "tests/support/gui_application.h"

namespace reports {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::quoted;
using testing_support::runCommand;

::testing::Environment* const kGuiApplication =
    ::testing::AddGlobalTestEnvironment(new testing_support::GuiApplication);

// whole() is the full page, and its x and y grow as the view scrolls into it, so they read as the
// scroll offset. inView() is the visible part.
class PreviewWindowTest : public PrintPreviewTest {
 protected:
  // Where the page shown at a zoom is: the part in view (its image control) and the whole page.
  Rect inView() const { return driver.place(kFirstPageImage); }
  // value() throws when slot 0 shows no page, so a test fails loudly instead of reading an empty
  // optional.
  Rect whole() const { return shown(0).value().whole; }
};

// The menu is shown at the pointer and lists seven presets. Only the fifth, "100% Zoom", is
// ticked, counting from 1, because that was the zoom when the menu opened. The answer "200% Zoom"
// then ticks kZoomItem + 5.
TEST_F(PreviewWindowTest, TheToolbarZoomButtonOffersThePresetsWithTheZoomInUseTicked) {
  makePages(2);
  preview(100);
  driver.answerPopup("200% Zoom");
  driver.press(kZoomButton);
  EXPECT_EQ(driver.status(kZoomZone), "Zoom: 200%");
  EXPECT_THAT(tickedZooms(), ::testing::ElementsAre(kZoomItem + 5));

  const ShownPopup menu = driver.popups().at(0);
  EXPECT_TRUE(menu.atPointer);
  std::vector<std::string> texts;
  std::vector<int> ticked;
  for (std::size_t i = 0; i < menu.items.size(); ++i) {
    texts.push_back(menu.items[i].text);
    if (menu.items[i].ticked) ticked.push_back(static_cast<int>(i) + 1);
  }
  EXPECT_EQ(texts,
            (std::vector<std::string>{std::string("Organizar Páginas (Tile)"_cp), std::string("Ancho de Página"_cp),
                                      "50% Zoom", "75% Zoom", "100% Zoom", "200% Zoom", "300% Zoom"}));
  EXPECT_EQ(ticked, std::vector<int>{5});

  // Dismissed, it changes nothing.
  driver.answerPopup(std::nullopt);
  driver.press(kZoomButton);
  EXPECT_EQ(driver.status(kZoomZone), "Zoom: 200%");
  EXPECT_EQ(driver.popups().size(), 2u);
}

// A dismissed right click on slot 2 changes nothing. An answered one opens its menu at the clicked
// point of the control, not at the pointer. It then shows that page alone at 200%, with the view
// centred on the point: half across and a quarter down, each within 2 pixels.
TEST_F(PreviewWindowTest, ARightClickOnAPageZoomsIntoItAroundThePointClickedOrChangesNothingWhenDismissed) {
  makePages(3);
  preview(0, 3, 1);
  const Rect thumbnail = driver.place(kFirstPageImage + 2);
  driver.answerPopup(std::nullopt);
  driver.click(kFirstPageImage + 2, Key::MouseRight, thumbnail.width / 2, thumbnail.height / 2);
  EXPECT_EQ(driver.status(kZoomZone), "Zoom: Organizar Páginas (Tile)"_cp);
  EXPECT_EQ(driver.status(kPageZone), "Pág. 1-3 de 3"_cp);

  driver.answerPopup("200% Zoom");
  driver.click(kFirstPageImage + 2, Key::MouseRight, thumbnail.width / 2, thumbnail.height / 4);
  const ShownPopup menu = driver.popups().back();
  EXPECT_FALSE(menu.atPointer);
  EXPECT_EQ(menu.control, kFirstPageImage + 2);
  EXPECT_EQ(menu.x, thumbnail.width / 2);
  EXPECT_EQ(menu.y, thumbnail.height / 4);
  EXPECT_EQ(driver.status(kZoomZone), "Zoom: 200%");
  EXPECT_EQ(driver.status(kPageZone), "Pág. 3 de 3"_cp);
  EXPECT_EQ(shownFile(0), original[2].string());
  // The point clicked is in the middle of the part in view.
  EXPECT_NEAR(whole().x + inView().width / 2, whole().width / 2, 2);
  EXPECT_NEAR(whole().y + inView().height / 2, whole().height / 4, 2);

  // Back to the thumbnails from the page: the block holds the clicked page, which is current.
  driver.answerPopup(std::string("Organizar Páginas (Tile)"_cp));
  driver.click(kFirstPageImage, Key::MouseRight, 5, 5);
  EXPECT_EQ(driver.status(kPageZone), "Pág. 1-3 de 3"_cp);
  EXPECT_TRUE(shown(2)->current);
}

// At 200% both bars show, and the view is as wide as the window less one scroll bar. A page down
// moves by exactly one view height. A drag to 100 moves across without changing the height.
// Scrolling to the bottom puts the page's foot at the view's lower edge.
TEST_F(PreviewWindowTest, TheScrollBarsOfAZoomedPageMoveThePartInView) {
  makePages(2);
  preview(200);
  ASSERT_TRUE(driver.visible(kVerticalScroll));
  ASSERT_TRUE(driver.visible(kHorizontalScroll));
  EXPECT_EQ(inView().width, driver.windowPlace().width - kScrollBarSize);
  EXPECT_EQ(whole().x, 0);
  EXPECT_EQ(whole().y, 0);

  // The vertical bar's value tracks whole().y, so the bar and the page offset stay in step.
  driver.scroll(kVerticalScroll, Event::PageDown);
  EXPECT_EQ(whole().y, inView().height) << "a page down shows the next screenful";
  EXPECT_EQ(driver.value(kVerticalScroll), whole().y);
  driver.scroll(kHorizontalScroll, Event::ScrollDrag, 100);
  EXPECT_EQ(whole().x, 100);
  EXPECT_EQ(whole().y, inView().height) << "moving across keeps the height";
  driver.scroll(kVerticalScroll, Event::ScrollBottom);
  EXPECT_EQ(whole().y + inView().height, whole().height) << "the page's foot in view";

  // The next page starts at its top; a zoom at which the page fits across needs no horizontal bar.
  driver.press(kNextPage);
  EXPECT_EQ(whole().y, 0);
  driver.press(kZoomItem + 3);  // 75 %
  EXPECT_FALSE(driver.visible(kHorizontalScroll));
  EXPECT_TRUE(driver.visible(kVerticalScroll));
  driver.press(kZoomItem);  // thumbnails
  EXPECT_FALSE(driver.visible(kVerticalScroll));
}

// With Zoom -1 on a 600 by 400 screen, the window opens maximised at the screen's size, with the
// page at page width. Closing stores Maximize together with the normal size 440 by 300, so a
// restore has somewhere to go.
TEST_F(PreviewWindowTest, AReportsPreviewOpensMaximisedAndThePlacementKeepsTheStateTheUserLeftItIn) {
  makePages(2);
  driver.setScreen(600, 400);
  driver.start([this] { previewPages(pages, settings, {.Zoom = -1}); });
  EXPECT_TRUE(driver.maximized());
  EXPECT_EQ(driver.windowPlace().width, 600);
  EXPECT_EQ(driver.windowPlace().height, 400);
  EXPECT_EQ(whole().width, 600 - kScrollBarSize) << "page width fills the maximised window";
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
  util::WindowInfo stored;
  settings.FetchWindowInfo("_PreviewWindow_", stored);
  EXPECT_TRUE(stored.Maximize);
  EXPECT_EQ(stored.Width, 440) << "the normal size is kept for restoring";
  EXPECT_EQ(stored.Height, 300);

  // A preview that does not ask to be maximised opens so because it was left so; restored, it is kept so.
  preview(-1, 1, 1, false, false);
  EXPECT_TRUE(driver.maximized());
  driver.restore();
  EXPECT_FALSE(driver.maximized());
  EXPECT_EQ(driver.windowPlace().width, 440);
  EXPECT_EQ(whole().width, 440 - kScrollBarSize) << "the page follows the window back";
  driver.closeWindow();
  ASSERT_TRUE(driver.finished());
  settings.FetchWindowInfo("_PreviewWindow_", stored);
  EXPECT_FALSE(stored.Maximize);

  preview(-1, 1, 1, false, false);
  EXPECT_FALSE(driver.maximized());
  EXPECT_EQ(driver.windowPlace().width, 440);
}

// kSaveAs stays off. With "1,3" chosen, the PDF holds 2 pages whose text has "Página 1" and
// "Página 3" but not "Página 2". The dialog is titled "Guardar como PDF" and suggests
// "Reporte.pdf". Saving keeps the preview open with every page. A cancelled dialog writes nothing
// and shows no message.
TEST_F(PreviewWindowTest, SaveAsPdfWritesThePagesChosenToTheFileTheUserNames) {
  makePages(3);
  preview(100);
  EXPECT_FALSE(driver.enabled(kSaveAs)) << "no alternative output is installed";
  driver.press(kPagesToPrint);
  driver.type(kAskPagesEntry, "1,3");
  driver.press(kAskPagesOk);
  const fs::path file = directory.path() / "copia del reporte.pdf";
  driver.answerSaveFile(file);
  driver.press(kSaveAsPdf);

  ASSERT_EQ(driver.saveFileDialogs().size(), 1u);
  EXPECT_EQ(driver.saveFileDialogs()[0].title, "Guardar como PDF");
  EXPECT_EQ(driver.saveFileDialogs()[0].suggested.filename(), "Reporte.pdf");
  ASSERT_TRUE(fs::exists(file));
  // pdfinfo prints the page count after "Pages:" and spaces, and the regex pins it at 2.
  EXPECT_THAT(runCommand("pdfinfo " + quoted(file)).out, ::testing::ContainsRegex("Pages: +2\n"));
  const std::string text = runCommand("pdftotext -enc UTF-8 " + quoted(file) + " -").out;
  EXPECT_THAT(text, HasSubstr("Página 1"));
  EXPECT_THAT(text, HasSubstr("Página 3"));
  EXPECT_THAT(text, Not(HasSubstr("Página 2")));
  // Saving is not printing: the preview stays, with every page.
  EXPECT_EQ(driver.caption(), "Vista previa");
  EXPECT_EQ(pages.files(), original);

  const fs::path cancelled = directory.path() / "cancelado.pdf";
  driver.answerSaveFile(std::nullopt);
  driver.press(kSaveAsPdf);
  EXPECT_FALSE(fs::exists(cancelled));
  EXPECT_TRUE(driver.messages().empty());
}

// Each data-folder name is first written with known contents and then named as the target. The
// save is refused with a message, the preview stays, and reading the file back through cat proves
// it untouched.
TEST_F(PreviewWindowTest, SaveAsPdfRefusesTheDataFolderFilesAndLeavesThemAsTheyWere) {
  makePages(1);
  preview(100);
  for (const char* name : {"radezo.db", "radezo.db-wal", "radezo.INI", "AppError.Log"}) {
    const fs::path file = directory.path() / name;
    std::ofstream(file, std::ios::binary) << "contenido de " << name;
    driver.answerSaveFile(file);
    driver.answerNext(Button::Ok);
    driver.press(kSaveAsPdf);
    EXPECT_EQ(runCommand("cat " + quoted(file)).out, std::string("contenido de ") + name);
    ASSERT_FALSE(driver.messages().empty()) << name;
    EXPECT_THAT(driver.messages().back().text, HasSubstr("es un archivo de la carpeta de datos")) << name;
    EXPECT_EQ(driver.caption(), "Vista previa");
  }
}

// The user's home for a test: HOME and the desktop's configuration (where the documents folder is named) in
// a folder of the test's, put back afterwards.
class ScratchHome {
 public:
  // Records each variable's value, or that it was unset, before moving, so the destructor can put
  // it back or unset it exactly.
  explicit ScratchHome(const fs::path& home) {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
      if (const char* value = std::getenv(name))
        saved_.emplace_back(name, value);
      else
        saved_.emplace_back(name, std::nullopt);
    }
    move(home);
  }
  ~ScratchHome() {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  // Can be called again mid-test to repoint the home. XDG_CONFIG_HOME follows it, so the
  // user-dirs.dirs written under home/.config names the documents folder.
  void move(const fs::path& home) {
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// First the documents folder is offered. Saving in other makes other the offer. Saving in the data
// folder leaves other. Removing other falls back to documents, removing documents falls back to
// home, and a home that is the data folder falls back to the temporary directory. The last folder
// used is kept in the settings file under Carpetas/PDF.
TEST_F(PreviewWindowTest, SaveAsPdfOffersTheLastFolderUsedElseTheDocumentsNeverTheDataFolder) {
  const fs::path home = directory.path() / "casa";
  const fs::path documents = home / "Documentos";
  const fs::path other = directory.path() / "otra";
  fs::create_directories(documents);
  fs::create_directories(other);
  fs::create_directories(home / ".config");
  std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n";
  ScratchHome scratchHome(home);
  makePages(1);
  preview(100);
  // Each row: the file the user names (none: cancelled), then the folder the next dialog offers.
  const struct {
    const char* what;
    std::optional<fs::path> saved;
    std::function<void()> then;
    fs::path offeredNext;
  } steps[] = {
      {"nothing saved yet", std::nullopt, [] {}, documents},
      {"saved elsewhere", other / "uno.pdf", [] {}, other},
      {"saved in the data folder, which is never offered", directory.path() / "dos.pdf", [] {}, other},
      {"the last folder is gone", std::nullopt, [&] { fs::remove_all(other); }, documents},
      {"no documents folder", std::nullopt, [&] { fs::remove_all(documents); }, home},
      {"the home is the data folder", std::nullopt, [&] { scratchHome.move(directory.path()); },
       fs::temp_directory_path()},
  };
  // A first, cancelled dialog gives the first step a dialog whose suggested name can be checked.
  driver.answerSaveFile(std::nullopt);
  driver.press(kSaveAsPdf);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    ASSERT_EQ(driver.saveFileDialogs().back().suggested.filename(), "Reporte.pdf");
    driver.answerSaveFile(step.saved);
    driver.press(kSaveAsPdf);
    if (step.saved) {
      EXPECT_TRUE(fs::exists(*step.saved));
    }
    // then() runs after the save and before the next dialog, so each row's offer reflects that
    // step's change.
    step.then();
    driver.answerSaveFile(std::nullopt);
    driver.press(kSaveAsPdf);
    EXPECT_EQ(driver.saveFileDialogs().back().suggested, step.offeredNext / "Reporte.pdf");
  }
  EXPECT_EQ(toUtf8(settings.TryFetch("Carpetas", "PDF")), other.string()) << "kept in the settings file";
  EXPECT_TRUE(driver.messages().empty());
}

// A target in a missing folder brings one message captioned "Guardar como PDF" and leaves no file.
// An empty selection brings a second message before any dialog, so the dialog count stays at 1.
TEST_F(PreviewWindowTest, SaveAsPdfSaysWhyWhenTheFileCannotBeWrittenOrNoPageIsChosen) {
  makePages(2);
  preview(100);
  const fs::path nowhere = directory.path() / "no existe" / "reporte.pdf";
  driver.answerSaveFile(nowhere);
  driver.answerNext(Button::Ok);
  driver.press(kSaveAsPdf);
  ASSERT_EQ(driver.messages().size(), 1u);
  EXPECT_EQ(driver.messages()[0].caption, "Guardar como PDF");
  EXPECT_THAT(driver.messages()[0].text, HasSubstr("No se pudo escribir el archivo PDF"));
  EXPECT_FALSE(fs::exists(nowhere));

  driver.press(kPagesToPrint);
  driver.type(kAskPagesEntry, "");
  driver.press(kAskPagesOk);
  driver.answerNext(Button::Ok);
  driver.press(kSaveAsPdf);
  ASSERT_EQ(driver.messages().size(), 2u);
  EXPECT_THAT(driver.messages()[1].text, HasSubstr("No hay páginas para guardar"_cp));
  EXPECT_EQ(driver.saveFileDialogs().size(), 1u) << "no file is asked for when there is nothing to save";
}

}  // namespace
}  // namespace reports
