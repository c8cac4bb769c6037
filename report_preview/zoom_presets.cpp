/*
 * Defines the seven zoom presets in menu order: thumbnails, page width, then 50 to 300 percent.
 * Each preset has a menu text and a status-bar text.
 */
#include "report_preview/zoom_presets.h"

#include "runtime/values/text.h"

namespace reports {

using runtime::operator""_cp;

const std::array<ZoomPreset, 7> ZOOMPRESETS{{
    {kThumbnailZoom, "Organizar Páginas (Tile)"_cp, "Zoom: Organizar Páginas (Tile)"_cp},
    {kPageWidthZoom, "Ancho de Página"_cp, "Zoom: Ancho de Página"_cp},
    {50, "50% Zoom", "Zoom: 50%"},
    {75, "75% Zoom", "Zoom: 75%"},
    {100, "100% Zoom", "Zoom: 100%"},
    {200, "200% Zoom", "Zoom: 200%"},
    {300, "300% Zoom", "Zoom: 300%"},
}};

}  // namespace reports
