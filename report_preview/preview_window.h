#pragma once
// The description of the print preview window: its menus, toolbar, the page, across, down and zoom controls
// above the page area, a status bar, one image control per page that can be on screen at once, and the
// scroll bars of a zoomed page.

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/window/window_def.h"

namespace reports {

struct PreviewBindings {
  std::int32_t& currentPage;
  std::uint16_t& across;
  std::uint16_t& down;
  std::string& zoomBox;
};

// The preview window's caption; its messages carry it too.
inline constexpr std::string_view kPreviewCaption = "Vista previa";

// Top of the page area in dialog units: the controls above it take the rest.
constexpr int kPageAreaTop = 18;
// Thickness of the page area's scroll bars in dialog units.
constexpr int kScrollBarSize = 10;

runtime::WindowDef previewWindow(const PreviewBindings& bound, std::int32_t pages, int slots,
                                 const runtime::Rect& place, bool maximized);

}  // namespace reports
