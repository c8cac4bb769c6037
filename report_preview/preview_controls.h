#pragma once
// Control numbers of the print preview window and of its three dialogs.

#include "runtime/window/events.h"

namespace reports::PreviewCtl {

using runtime::ControlId;

// Menus: "&Archivo", "&Ver", "&Zoom" (one item per zoom preset, kZoomItem + index - 1).
constexpr ControlId kFileMenu = 1, kPagesToPrint = 2, kPrint = 3, kSaveAs = 4, kExit = 5, kSaveAsPdf = 6;
constexpr ControlId kViewMenu = 10, kNextPage = 11, kPreviousPage = 12, kJumpPage = 13, kChangeDisplay = 14;
constexpr ControlId kZoomMenu = 20, kZoomItem = 21;
// Toolbar.
constexpr ControlId kPrintButton = 40, kExitButton = 41, kZoomButton = 42;
// The controls above the pages.
constexpr ControlId kPagePrompt = 50, kPage = 51, kAcrossPrompt = 52, kAcross = 53, kDownPrompt = 54, kDown = 55,
                    kZoomPrompt = 56, kZoomBox = 57;
// The scroll bars of a zoomed page larger than the page area; their values are the offsets shown.
constexpr ControlId kHorizontalScroll = 58, kVerticalScroll = 59;
// One image per page that can be on screen at once, page slot n (0-based) at kFirstPageImage + n.
constexpr ControlId kFirstPageImage = 100;

// Status bar zones (1-based).
constexpr int kPageZone = 2;
constexpr int kZoomZone = 3;

// "Ir a una página" (AskPage).
constexpr ControlId kAskPageNumber = 1, kAskPageOk = 2, kAskPageCancel = 3;
// "Presentación de las páginas" (AskThumbnails).
constexpr ControlId kAskAcross = 1, kAskDown = 2, kAskThumbnailsOk = 3;
// "Páginas a imprimir" (AskPrintPages).
constexpr ControlId kAskPagesEntry = 1, kAskPagesReset = 2, kAskPagesOk = 3, kAskPagesCancel = 4;

}  // namespace reports::PreviewCtl
