#pragma once
// Modulo-11 check digit of a tax or labour identifier (CUIT/CUIL). The caller compares the result with what
// was entered: an identifier is right when Valida_CUIT gives it back unchanged (trailing blanks aside).

#include <string>
#include <string_view>

namespace procedures {

// The identifier (Windows-1252, trailing blanks ignored) with its last character replaced by the computed check
// digit. Digits are weighted 2, 3, 4, 5, 6, 7, 2, ... from the right, starting left of that last character;
// separators such as dashes or blanks use up no weight and are kept in the result. A blank identifier gives "0".
std::string Valida_CUIT(std::string_view CUIT1);

}  // namespace procedures
