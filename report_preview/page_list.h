#pragma once
// Page selections of the print preview ("1-12", "1,3,5-7"): whether a selection takes a page.

#include <cstdint>
#include <string_view>

namespace reports {

// Items are separated by commas; an item with "-" is a range "from-to" that takes the page when both ends are
// above 0, to >= from and the page lies between them (so "5-", "-3" and "0-3" take nothing); any other item
// takes the page it names. An empty selection takes no page. Blanks around numbers do not count.
bool pageSelected(std::string_view selection, std::int32_t page);

}  // namespace reports
