/*
 * Turns a band's controls into page items by visiting each one with ItemMaker, which adds the
 * band's origin to every position and reads bound contents at the moment of the call. Of all the
 * control kinds, only bar codes are checked here, through code39::checkPrintable. moveItems later
 * shifts items that are already laid.
 */
#include "runtime/report/band_layout.h"

#include <string>
#include <type_traits>

#include "runtime/report/code39.h"
#include "runtime/values/picture_value.h"

namespace runtime::report {
namespace {

// A fixed string is copied as it is; any other content must hold a Binding, whose text() gives its
// value as of this call.
std::string textOf(const Content& content) {
  if (const auto* fixed = std::get_if<std::string>(&content)) return *fixed;
  return std::get<Binding>(content).text();
}

Point movedPoint(Point p, Point offset) { return {p.x + offset.x, p.y + offset.y}; }

struct ItemMaker {
  Point origin;

  PageItem operator()(const TextControl& c) const {
    return TextRun{c.at.movedBy(origin), c.align, c.font, c.color, textOf(c.content), c.cut};
  }
  PageItem operator()(const BoxControl& c) const {
    BoxItem box{c.at.movedBy(origin), c.penWidth, c.pen};
    // An absent fill leaves filled false, but fill still gets kWhite so the item always has a
    // defined colour.
    box.filled = c.fill.has_value();
    box.fill = c.fill.value_or(kWhite);
    box.cornerRadius = c.cornerRadius;
    return box;
  }
  PageItem operator()(const LineControl& c) const {
    return LineItem{movedPoint(c.from, origin), movedPoint(c.to, origin), c.penWidth, c.pen};
  }
  PageItem operator()(const ImageControl& c) const {
    // A control without image data gives an empty byte string.
    return ImageItem{c.at.movedBy(origin), c.data ? *c.data : std::string()};
  }
  PageItem operator()(const BarCodeControl& c) const {
    // Blanks are trimmed first, so a blank variable gives an empty text; that skips the check, and
    // the item draws nothing.
    BarCodeItem item{c.at.movedBy(origin), std::string(picture_text::trimBlanks(textOf(c.content)))};
    if (!item.text.empty()) code39::checkPrintable(item.text, item.at);
    return item;
  }
};

}  // namespace

std::vector<PageItem> layBand(const Band& band, Point origin) {
  std::vector<PageItem> items;
  items.reserve(band.controls.size());
  for (const Control& control : band.controls) items.push_back(std::visit(ItemMaker{origin}, control));
  return items;
}

void moveItems(std::vector<PageItem>& items, Point offset) {
  for (PageItem& item : items) {
    std::visit(
        [offset](auto& laid) {
          // Every kind with a rectangle 'at' moves it; the else branch is compiled only for
          // LineItem, the one PageItem kind without 'at', and moves both of its endpoints.
          if constexpr (requires { laid.at; }) {
            laid.at = laid.at.movedBy(offset);
          } else {
            laid.from = movedPoint(laid.from, offset);
            laid.to = movedPoint(laid.to, offset);
          }
        },
        item);
  }
}

}  // namespace runtime::report
