#pragma once
// Window placements as the settings file keeps them, and what the settings manager needs of a window to
// save or restore its placement. The window runtime adapts its windows to PlaceableWindow; coordinates
// and sizes are in whatever units it uses for them.

#include <cstdint>

namespace util {

struct WindowInfo {
  static constexpr std::int32_t kNotSet = INT32_MIN;  // 80000000h

  std::int32_t XPos = kNotSet;
  std::int32_t YPos = kNotSet;
  std::int32_t Width = kNotSet;
  std::int32_t Height = kNotSet;
  bool Maximize = false;
  bool Minimize = false;  // iconised
  bool Found = false;     // set by FetchWindowInfo when the settings hold a placement

  friend bool operator==(const WindowInfo&, const WindowInfo&) = default;
};

struct WindowRect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;

  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

class PlaceableWindow {
 public:
  virtual ~PlaceableWindow() = default;
  // Position and size of the window in its normal (neither maximised nor iconised) state.
  virtual WindowRect rect() const = 0;
  virtual void setRect(const WindowRect& rect) = 0;
  // Whether the user may change the window's size.
  virtual bool resizable() const = 0;
  virtual bool maximized() const = 0;
  virtual void maximize() = 0;
  virtual bool minimized() const = 0;
  virtual void setMinimized(bool minimized) = 0;
};

}  // namespace util
