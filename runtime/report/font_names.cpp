#include "runtime/report/font_names.h"

#include <algorithm>
#include <cctype>

namespace runtime::report {
namespace {

struct FontMapping {
  std::string_view family;
  std::string_view freeFamily;
};

// Liberation fonts share the advance widths of the families they replace. Verdana and Tahoma have no
// metric-compatible free font; DejaVu Sans has their wide, open proportions and is the closest fit.
constexpr FontMapping kMappings[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"MS Serif", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Verdana", "DejaVu Sans"},
    {"Tahoma", "DejaVu Sans"},
};

bool sameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::string_view freeFontFamily(std::string_view family) {
  for (const FontMapping& mapping : kMappings) {
    if (sameName(mapping.family, family)) return mapping.freeFamily;
  }
  return family;
}

}  // namespace runtime::report
