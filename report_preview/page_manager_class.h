#pragma once
// One page on the preview's screen: which page and image it is, the page's natural size and proportions,
// where it was placed and the zoom it was drawn at.

#include <cstdint>
#include <filesystem>

#include "runtime/report/units.h"
#include "runtime/window/window_def.h"

namespace reports {

struct PageManagerClass {
  std::int32_t Page = 0;
  std::filesystem::path ImageFile;
  runtime::ControlId Image = 0;
  runtime::report::Size Natural;        // report units
  double Ratio = 1.0;                   // height / width as shown
  runtime::Rect Cell;                   // dialog units of the preview window
  double InterestX = 0, InterestY = 0;  // centre of interest, percent of the page's width and height
  std::int16_t Zoom = 0;                // last drawn at; -2 for a thumbnail
};

}  // namespace reports
