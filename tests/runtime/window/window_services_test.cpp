// What the window runtime offers beyond controls: popup menus and the dialog that names a file (answered by the
// test driver), maximised windows that take the room the front end gives them, and scroll bars the program
// ranges and the user moves.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "runtime/testing/test_driver.h"
#include "runtime/window/window.h"
#include "runtime/window/window_runtime.h"

using namespace runtime;

namespace {

constexpr ControlId kAtPointer = 1, kAtPoint = 2, kSave = 3, kPicture = 4, kScroll = 5, kMaximize = 6, kRestore = 7;

// A window whose buttons ask the runtime for a popup or a file name and keep the answers; its image stands for
// something the program draws, and its scroll bar ranges 0-300 with 100 shown at once.
struct Services {
  std::mutex mutex;
  std::vector<int> chosen;
  std::vector<std::optional<std::filesystem::path>> files;
  std::vector<int> sized;  // widths the window had at each Sized event
  std::vector<std::int64_t> scrolled;

  void run(bool maximized) {
    WindowDef def("Servicios");
    def.at(10, 20, 200, 120);
    if (maximized) def.maximized();
    def.add(button(kAtPointer, "&Menu").at(4, 4, 40, 14));
    def.add(button(kSave, "&Guardar").at(50, 4, 40, 14));
    def.add(button(kMaximize, "Ma&ximizar").at(96, 4, 40, 14));
    def.add(button(kRestore, "&Restaurar").at(140, 4, 40, 14));
    def.add(image(kPicture, {}).at(4, 24, 100, 60));
    def.add(scrollBar(kScroll, true).at(110, 24, 10, 60));
    Window w(std::move(def));
    w.setScrollRange(kScroll, 300, 100);
    const std::vector<PopupItem> items{
        {"&Uno", false, true}, PopupItem::line(), {"&Dos", true, true}, {"&Tres", false, false}};
    WindowEvent e;
    while (w.accept(e)) {
      std::lock_guard lock(mutex);
      if (e.code == Event::Sized) sized.push_back(w.place().width);
      if (e.code == Event::Accepted && e.control == kAtPointer) chosen.push_back(popupMenu(items));
      if (e.code == Event::MouseDown && e.control == kPicture) chosen.push_back(popupMenu(items, kPicture, e.x, e.y));
      if (e.code == Event::Accepted && e.control == kSave) {
        files.push_back(saveFileDialog({"Guardar", "informe.pdf", "Documentos PDF", "pdf"}));
      }
      if (e.code == Event::Accepted && e.control == kMaximize) w.setMaximized(true);
      if (e.code == Event::Accepted && e.control == kRestore) w.setMaximized(false);
      if (e.code == Event::NewSelection && e.control == kScroll) scrolled.push_back(w.value(kScroll));
    }
  }
  template <class T>
  std::vector<T> take(std::vector<T>& from) {
    std::lock_guard lock(mutex);
    return std::exchange(from, {});
  }
};

TEST(PopupMenu, TheUsersChoiceOrDismissalComesBackToTheProgram) {
  Services services;
  TestDriver driver;
  driver.start([&] { services.run(false); });

  driver.answerPopup("&Dos");
  driver.press(kAtPointer);
  driver.answerPopup(std::nullopt);
  driver.press(kAtPointer);
  driver.answerPopup("&Uno");
  driver.click(kPicture, Key::MouseRight, 30, 40);
  // The line between groups keeps its number.
  EXPECT_EQ(services.take(services.chosen), (std::vector<int>{3, 0, 1}));

  const std::vector<ShownPopup> shown = driver.popups();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_TRUE(shown[0].atPointer);
  ASSERT_EQ(shown[0].items.size(), 4u);
  EXPECT_TRUE(shown[0].items[1].separator);
  EXPECT_EQ(shown[0].items[2].text, "&Dos");
  EXPECT_TRUE(shown[0].items[2].ticked);
  EXPECT_FALSE(shown[0].items[3].enabled);
  EXPECT_FALSE(shown[2].atPointer);
  EXPECT_EQ(shown[2].control, kPicture);
  EXPECT_EQ(shown[2].x, 30);
  EXPECT_EQ(shown[2].y, 40);
}

TEST(PopupMenu, AnUnannouncedMenuOrAnItemItLacksOrDisablesOrALineFailsTheAction) {
  Services services;
  TestDriver driver;
  driver.start([&] { services.run(false); });
  EXPECT_THROW(driver.press(kAtPointer), DriverError);
  for (const char* item : {"&Cuatro", "&Tres", ""}) {
    driver.answerPopup(item);
    EXPECT_THROW(driver.press(kAtPointer), DriverError) << item;
  }
  // The program saw each of them dismissed.
  EXPECT_EQ(services.take(services.chosen), (std::vector<int>{0, 0, 0, 0}));
}

TEST(SaveFileDialog, TheFileNamedOrTheCancelComesBackWithWhatWasAsked) {
  Services services;
  TestDriver driver;
  driver.start([&] { services.run(false); });
  driver.answerSaveFile(std::filesystem::path("/tmp/salida año.pdf"));
  driver.press(kSave);
  driver.answerSaveFile(std::nullopt);
  driver.press(kSave);
  const auto files = services.take(services.files);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0], std::optional<std::filesystem::path>("/tmp/salida año.pdf"));
  EXPECT_EQ(files[1], std::nullopt);
  ASSERT_EQ(driver.saveFileDialogs().size(), 2u);
  EXPECT_EQ(driver.saveFileDialogs()[0].title, "Guardar");
  EXPECT_EQ(driver.saveFileDialogs()[0].suggested, "informe.pdf");
  EXPECT_EQ(driver.saveFileDialogs()[0].extension, "pdf");
  EXPECT_THROW(driver.press(kSave), DriverError) << "a dialog nobody announced";
}

TEST(MaximizedWindow, TakesTheScreenAndGoesBackToItsNormalPlace) {
  Services services;
  TestDriver driver;
  driver.setScreen(500, 300);
  driver.start([&] { services.run(true); });
  EXPECT_TRUE(driver.maximized());
  EXPECT_EQ(driver.windowPlace(), (Rect{10, 20, 500, 300}));
  driver.press(kRestore);
  EXPECT_FALSE(driver.maximized());
  EXPECT_EQ(driver.windowPlace(), (Rect{10, 20, 200, 120}));
  driver.press(kMaximize);
  EXPECT_EQ(driver.windowPlace().width, 500);
  // The user's buttons do the same.
  driver.restore();
  EXPECT_EQ(driver.windowPlace(), (Rect{10, 20, 200, 120}));
  driver.maximize();
  EXPECT_TRUE(driver.maximized());
  EXPECT_EQ(driver.windowPlace().height, 300);
  // Each change of size came as Sized with the window's new size.
  const std::vector<int> widths = services.take(services.sized);
  ASSERT_FALSE(widths.empty());
  EXPECT_EQ(widths.back(), 500);
  EXPECT_NE(std::find(widths.begin(), widths.end(), 200), widths.end());
}

TEST(ScrollBar, MovesByLinePageOrThumbWithinItsRangeAndTellsTheProgram) {
  Services services;
  TestDriver driver;
  driver.start([&] { services.run(false); });
  struct Step {
    int event;
    int thumb;
    std::int64_t offset;
  };
  const Step steps[] = {
      {Event::ScrollDown, 0, 10},    {Event::PageDown, 0, 110}, {Event::PageDown, 0, 210},
      {Event::PageDown, 0, 300},     {Event::ScrollUp, 0, 290}, {Event::ScrollDrag, 150, 150},
      {Event::ScrollDrag, 999, 300}, {Event::ScrollTop, 0, 0},  {Event::ScrollBottom, 0, 300},
  };
  for (const Step& step : steps) {
    driver.scroll(kScroll, step.event, step.thumb);
    EXPECT_EQ(driver.value(kScroll), step.offset) << "event " << step.event << " thumb " << step.thumb;
  }
  // A move that changes nothing (already at the end) tells the program nothing.
  driver.scroll(kScroll, Event::PageDown);
  EXPECT_EQ(services.take(services.scrolled), (std::vector<std::int64_t>{10, 110, 210, 300, 290, 150, 300, 0, 300}));
}

}  // namespace
