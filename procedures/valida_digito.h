#pragma once
// Check character of a payment slip's bar-code body: modulo 10 with weights 3 and 1 from the left.

#include <string>
#include <string_view>

namespace procedures {

// One digit "0" ... "9" for the body (Windows-1252, trailing blanks ignored). Position 1, 3, 5, ... weighs 3,
// position 2, 4, 6, ... weighs 1, whatever the length; a blank, or any other character that is not a digit,
// counts 0 but keeps its position. The digit is what brings the weighted total up to a multiple of 10, so a
// total that already is one gives "0".
std::string Valida_Digito(std::string_view NUMERO);

}  // namespace procedures
