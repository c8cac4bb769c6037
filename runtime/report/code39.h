#pragma once
// Code 39, the bar-code symbology the bank reads on payment slips: 43 characters (digits, upper-case letters,
// blank and - . $ / + %) plus '*', which only starts and ends a symbol. Each character is 5 bars and 4
// spaces, 3 of the 9 wide, followed by a narrow gap. Bars are drawn from this table; no font is involved.
//
// Geometry used here: a wide element is 3 narrow ones (the symbology allows 2 to 3; 3 reads most reliably),
// so a character with its gap is 16 narrow modules and a symbol of n characters, start and stop included,
// is 16n - 1 modules, plus a quiet zone of 10 modules on each side. A bar code fills the width of its place
// on the page; readers need a narrow bar of at least 7.5/1000 inch and a height of at least 1/4 inch and at
// least 15 % of the symbol's length.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/report/units.h"

namespace runtime::report::code39 {

inline constexpr int kWideToNarrow = 3;
inline constexpr int kQuietZoneModules = 10;
inline constexpr int kModulesPerCharacter = 3 * kWideToNarrow + 6 + 1;  // with its gap
inline constexpr Units kMinimumHeight = 250;
// The narrowest bar readers are sure to resolve, in report units times two (7.5/1000 inch).
inline constexpr Units kMinimumNarrowTimesTwo = 15;

// 5 bars and 4 spaces, alternating from a bar; true marks a wide element.
using Pattern = std::array<bool, 9>;

// The pattern of a character of the symbology ('*' included); nullopt for any other character.
std::optional<Pattern> patternOf(char c);

// The data of a bar-code text: the text without one enclosing pair of '*' ("*123*" and "123" both give "123").
std::string_view dataOf(std::string_view text);

// The elements of the whole symbol, start and stop included: each character's 9 elements and a narrow gap
// between characters, alternating bar and space from a bar; true marks a wide element. Raises ReportError
// (Spanish) for a character outside the symbology or a '*' inside the data.
std::vector<bool> encode(std::string_view text);

// Modules of a symbol for data of the given length, without and with its quiet zones.
int symbolModules(std::size_t dataLength);
int modulesWithQuietZones(std::size_t dataLength);

// Raises ReportError (Spanish) unless the text can be encoded and its symbol, filling the width of place,
// has bars wide enough and is tall enough for the bank's readers.
void checkPrintable(std::string_view text, const Rect& place);

}  // namespace runtime::report::code39
