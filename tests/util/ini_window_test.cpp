// Window placements kept in the settings file, as the print preview keeps its own under "_PreviewWindow_".

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ini_fixture.h"

namespace util {
namespace {

constexpr std::string_view kPreview = "_PreviewWindow_";
// WindowInfo's marker for a coordinate or size that is absent.
constexpr std::int32_t kNotSet = WindowInfo::kNotSet;

// A window of the window runtime, reduced to what its placement needs; it records what was done to it.
class FakeWindow final : public PlaceableWindow {
 public:
  explicit FakeWindow(WindowRect rect, bool resizable = true) : rect_(rect), resizable_(resizable) {}
  WindowRect rect() const override { return rect_; }
  void setRect(const WindowRect& rect) override {
    rect_ = rect;
    ++changes;
  }
  bool resizable() const override { return resizable_; }
  bool maximized() const override { return maximized_; }
  void maximize() override {
    maximized_ = true;
    ++changes;
  }
  bool minimized() const override { return minimized_; }
  void setMinimized(bool minimized) override {
    minimized_ = minimized;
    ++changes;
  }

  // Counts every setter call, so a test can prove that a window was left untouched.
  int changes = 0;
  bool maximized_ = false;
  bool minimized_ = false;

 private:
  WindowRect rect_;
  bool resizable_;
};

TEST_F(IniTest, APlacementReadsBackAsItWasWritten) {
  // The placements include the negative position of a maximised window, unset coordinates, and the
  // extreme values INT32_MAX and INT32_MIN + 1.
  const WindowInfo placements[] = {
      {10, 20, 640, 480, false, false, true},
      {-8, -8, 1936, 1056, true, false, true},
      {0, 0, kNotSet, kNotSet, false, true, true},
      {kNotSet, kNotSet, kNotSet, kNotSet, true, true, true},
      {INT32_MAX, INT32_MIN + 1, 1, 0, false, false, true},
  };
  for (const WindowInfo& written : placements) {
    SCOPED_TRACE(std::to_string(written.XPos) + "," + std::to_string(written.Width));
    ini.UpdateWindowInfo(kPreview, written);
    WindowInfo read;
    ini.FetchWindowInfo(kPreview, read);
    // The read placement must equal the written one whole, including the last flag.
    EXPECT_EQ(read, written);
  }
}

// The flags are stored as Yes or No and the numbers in decimal. A later update with unset values
// deletes the XPos, YPos and Height written before.
TEST_F(IniTest, APlacementIsStoredAsYesNoAndNumbersAndValuesNotSetAreDeleted) {
  ini.UpdateWindowInfo(kPreview, {10, -20, 640, 480, false, true, false});
  EXPECT_EQ(contentsOf("radezo.INI"),
            "[_PreviewWindow_]\nMaximize=No\nMinimize=Yes\nXPos=10\nYPos=-20\nWidth=640\nHeight=480\n");
  ini.UpdateWindowInfo(kPreview, {kNotSet, kNotSet, 800, kNotSet, true, false, false});
  EXPECT_EQ(contentsOf("radezo.INI"), "[_PreviewWindow_]\nMaximize=Yes\nMinimize=No\nWidth=800\n");
}

// An empty file, a lower-case "yes", and a missing Maximize all mean no placement: Found turns
// false and every other field keeps its prior value, even when XPos is stored.
TEST_F(IniTest, WithoutAYesOrNoMaximizeThereIsNoPlacementAndNothingElseIsRead) {
  const WindowInfo untouched{1, 2, 3, 4, true, true, true};
  for (std::string_view file : {"", "[_PreviewWindow_]\nMaximize=yes\nXPos=5\n", "[_PreviewWindow_]\nXPos=5\n"}) {
    SCOPED_TRACE(file);
    writeFile("radezo.INI", file);
    WindowInfo info = untouched;
    ini.FetchWindowInfo(kPreview, info);
    EXPECT_FALSE(info.Found);
    info.Found = true;
    EXPECT_EQ(info, untouched);
  }
}

TEST_F(IniTest, ACoordinateThatIsNotANumberIsNotSet) {
  // "Quizás" reads as not minimised; "diez", "3x" and an empty value are not set; " 15 " with
  // blanks around it reads as 15.
  writeFile("radezo.INI", "[_PreviewWindow_]\nMaximize=No\nMinimize=Quizás\nXPos=diez\nYPos= 15 \nWidth=3x\nHeight=\n");
  WindowInfo info;
  ini.FetchWindowInfo(kPreview, info);
  EXPECT_EQ(info, (WindowInfo{kNotSet, 15, kNotSet, kNotSet, false, false, true}));
}

TEST_F(IniTest, AWindowIsPutBackWhereItWasClosed) {
  FakeWindow closed({30, 40, 700, 500});
  ini.Update(kPreview, closed);
  FakeWindow opened({0, 0, 300, 200});
  ini.Fetch(kPreview, opened);
  EXPECT_EQ(opened.rect(), (WindowRect{30, 40, 700, 500}));
  EXPECT_FALSE(opened.maximized());
  EXPECT_FALSE(opened.minimized());
}

// A window that cannot be resized stores no Width. On Fetch it takes only the stored position and
// keeps its own size, even when a size was stored.
TEST_F(IniTest, AWindowOfFixedSizeKeepsOnlyItsPosition) {
  FakeWindow closed({30, 40, 700, 500}, false);
  ini.Update(kPreview, closed);
  EXPECT_EQ(ini.TryFetch(kPreview, "Width"), "");
  FakeWindow opened({0, 0, 300, 200}, false);
  ini.Fetch(kPreview, opened);
  EXPECT_EQ(opened.rect(), (WindowRect{30, 40, 300, 200}));

  ini.UpdateWindowInfo(kPreview, {5, 6, 999, 999, false, false, false});
  ini.Fetch(kPreview, opened);
  EXPECT_EQ(opened.rect(), (WindowRect{5, 6, 300, 200})) << "a stored size does not resize a fixed window";
}

// A maximised or minimised window stores only the two flags and deletes the earlier coordinates.
// On Fetch it regains its state without being moved, and a stored "not maximised" does not restore
// a maximised window.
TEST_F(IniTest, AMaximisedOrIconisedWindowKeepsItsStateButNotItsPosition) {
  ini.Update(kPreview, FakeWindow({30, 40, 700, 500}));
  FakeWindow maximised({1, 1, 1, 1});
  maximised.maximized_ = true;
  ini.Update(kPreview, maximised);
  EXPECT_EQ(contentsOf("radezo.INI"), "[_PreviewWindow_]\nMaximize=Yes\nMinimize=No\n");

  FakeWindow opened({0, 0, 300, 200});
  ini.Fetch(kPreview, opened);
  EXPECT_TRUE(opened.maximized());
  EXPECT_EQ(opened.rect(), (WindowRect{0, 0, 300, 200}));

  FakeWindow iconised({1, 1, 1, 1});
  iconised.minimized_ = true;
  ini.Update(kPreview, iconised);
  FakeWindow reopened({0, 0, 300, 200});
  reopened.maximized_ = true;
  ini.Fetch(kPreview, reopened);
  EXPECT_TRUE(reopened.minimized());
  EXPECT_TRUE(reopened.maximized()) << "settings that say not maximised leave the window as it is";
}

// The only placement stored is under another section, so Fetch finds no Maximize for kPreview and
// calls no setter.
TEST_F(IniTest, AWindowNeverSavedKeepsItsOwnPlacement) {
  ini.Update("_PreviewAskPagesWindow_", FakeWindow({1, 2, 3, 4}));
  FakeWindow opened({10, 20, 300, 200});
  ini.Fetch(kPreview, opened);
  EXPECT_EQ(opened.changes, 0);
  EXPECT_EQ(opened.rect(), (WindowRect{10, 20, 300, 200}));
}

}  // namespace
}  // namespace util
