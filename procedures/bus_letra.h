#pragma once
// An amount of money in upper-case Spanish words, as the payment slip prints it after "Son Pesos:"
// (1234.56 -> "UN MIL DOSCIENTOS TREINTA Y CUATRO CON CINCUENTA Y SEIS CENTAVOS").

#include <cstdint>
#include <string>

namespace procedures {

// The largest whole pesos the words reach (999 999 999, with any cents).
inline constexpr std::int64_t kLargestPesosInWords = 999'999'999;

// Words for NUMERO pesos with its cents as the fraction; 0.00 gives an empty text. Cents are truncated after
// adding 0.01, which absorbs the shortfall of binary fractions (0.29 is 29 cents, not 28). Amounts outside
// 0.00 ... 999 999 999.99, and values that are not numbers, raise runtime::ValueError with a Spanish text
// for the user.
std::string Bus_Letra(double NUMERO);

}  // namespace procedures
