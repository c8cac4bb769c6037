#pragma once
// The zooms the print preview offers in its "&Zoom" menu: the zoom value (-2 thumbnails, -1 page width, else
// a percentage), the menu text and the status bar text. Texts are Windows-1252.

#include <array>
#include <cstdint>
#include <string_view>

namespace reports {

struct ZoomPreset {
  std::int16_t Zoom;
  std::string_view MenuText;
  std::string_view StatusText;
};

constexpr std::int16_t kThumbnailZoom = -2;
constexpr std::int16_t kPageWidthZoom = -1;

extern const std::array<ZoomPreset, 7> ZOOMPRESETS;

}  // namespace reports
