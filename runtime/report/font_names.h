#pragma once
// The free font that stands in for a font family a report names. Families with a metric-compatible free
// font (same advance widths, so texts take the same room) map to it; the rest keep their own name and are
// left to the system's font matching.

#include <string_view>

namespace runtime::report {

// "Arial" -> "Liberation Sans"; the comparison ignores case. Unknown families are returned unchanged.
std::string_view freeFontFamily(std::string_view family);

}  // namespace runtime::report
