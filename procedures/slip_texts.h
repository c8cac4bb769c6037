#pragma once
// The texts a payment slip prints beside its figures: the month's name, the slip number's caption and the
// total in words broken into the lines of "Son Pesos:".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace procedures {

// "Enero" ... "Diciembre" for 1 ... 12; blank for any other month.
std::string slipMonthName(std::int32_t month);

// "Boleta Nro: 00000042" for the slip number "42" (at least 8 digits, zeros in front); blank when the
// number is blank. A number that is not one shows as it is, since a caption of zeros would name another slip.
std::string slipNumberCaption(std::string_view boleta);

// The slip's title, which names the PDF it is saved as: "Boleta 00000042 - Panadería Ñandú - 11-2026" (the
// number as the caption shows it, the business's name, the declaration's month and year); a blank part is
// left out.
std::string slipTitle(std::string_view boleta, std::string_view business, std::int32_t month, std::int32_t year);

// The words broken at blanks into lines of at most width characters. Nothing is dropped: words that do not
// fit two lines go on a third, and a single word longer than a line is cut over several.
std::vector<std::string> slipWordLines(std::string_view words, std::size_t width);

}  // namespace procedures
