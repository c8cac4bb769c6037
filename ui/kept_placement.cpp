/*
 * Reads and writes one window's placement in a settings section. Values stored as kNotSet, or a
 * size that is not positive, leave the caller's rectangle as it was.
 */
#include "ui/kept_placement.h"

#include "util/window_placement.h"

namespace ui {

bool keptPlacement(util::INIClass& settings, std::string_view section, runtime::Rect& place, bool& maximized) {
  util::WindowInfo stored;
  settings.FetchWindowInfo(section, stored);
  if (!stored.Found) return false;
  const auto set = [](std::int32_t v) { return v != util::WindowInfo::kNotSet; };
  // Position and size are applied separately: a stored position with Width 0 moves the window but
  // keeps the size place already had.
  if (set(stored.XPos) && set(stored.YPos)) place.x = stored.XPos, place.y = stored.YPos;
  if (set(stored.Width) && set(stored.Height) && stored.Width > 0 && stored.Height > 0) {
    place.width = stored.Width;
    place.height = stored.Height;
  }
  // Maximised is taken from any found section, even when neither position nor size was usable.
  maximized = stored.Maximize;
  return true;
}

void keepPlacement(util::INIClass& settings, std::string_view section, const runtime::Window& window) {
  // The normal place, not the current one, so that a maximised window is stored with the rectangle
  // it returns to.
  const runtime::Rect place = window.normalPlace();
  util::WindowInfo info;
  info.Maximize = window.maximized();
  info.XPos = place.x;
  info.YPos = place.y;
  info.Width = place.width;
  info.Height = place.height;
  settings.UpdateWindowInfo(section, info);
}

}  // namespace ui
