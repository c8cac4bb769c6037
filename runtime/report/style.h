#pragma once
// How text and lines look on a report page: the font as the report names it, horizontal alignment and colour.
// The family is kept as written in the report ("Arial"); the renderer maps it to an installed free font
// with the same metrics (runtime/report/font_names.h), so a layout measured for one fits the other.

#include <cstdint>
#include <string>

namespace runtime::report {

struct Font {
  std::string family = "Arial";
  int points = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  friend bool operator==(const Font&, const Font&) = default;
};

enum class Align : std::uint8_t { Left = 0, Center = 1, Right = 2 };

struct Color {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};

}  // namespace runtime::report
