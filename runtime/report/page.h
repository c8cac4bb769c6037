#pragma once
// One finished report page as the renderer draws it: the sheet size and the items in drawing order, each
// placed in page coordinates (report units from the sheet's top-left corner). Values are already formatted:
// a page no longer depends on the records or variables it was printed from.

#include <string>
#include <variant>
#include <vector>

#include "runtime/report/style.h"
#include "runtime/report/units.h"

namespace runtime::report {

// One line of text drawn in its rectangle: aligned horizontally, from the top, not wrapped.
struct TextRun {
  Rect at;
  Align align = Align::Left;
  Font font;
  Color color = kBlack;
  std::string text;  // Windows-1252
  bool cut = false;  // drawn only as far as its characters fit in the width
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct BoxItem {
  Rect at;
  Units penWidth = 10;  // 0: no border
  Color pen = kBlack;
  bool filled = false;
  Color fill = kWhite;
  Units cornerRadius = 0;
  friend bool operator==(const BoxItem&, const BoxItem&) = default;
};

struct LineItem {
  Point from;
  Point to;
  Units penWidth = 10;
  Color pen = kBlack;
  friend bool operator==(const LineItem&, const LineItem&) = default;
};

// The bytes of an image file (PNG, JPEG, BMP...), scaled into its rectangle.
struct ImageItem {
  Rect at;
  std::string data;
  friend bool operator==(const ImageItem&, const ImageItem&) = default;
};

// A Code 39 bar code by its text, with or without the enclosing '*' pair; the renderer draws the bars. An empty
// text (a blank variable) draws nothing.
struct BarCodeItem {
  Rect at;
  std::string text;
  friend bool operator==(const BarCodeItem&, const BarCodeItem&) = default;
};

using PageItem = std::variant<TextRun, BoxItem, LineItem, ImageItem, BarCodeItem>;

struct Page {
  Size size;
  std::vector<PageItem> items;
  friend bool operator==(const Page&, const Page&) = default;
};

}  // namespace runtime::report
