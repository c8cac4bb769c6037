/*
 * Computes a CUIT/CUIL modulo-11 check digit from the characters left of the last one, and returns
 * those characters with the digit appended.
 */
#include "procedures/valida_cuit.h"

#include "runtime/values/text.h"

namespace procedures {

std::string Valida_CUIT(std::string_view CUIT1) {
  const std::string_view CUIT2 = runtime::clip(CUIT1);
  const std::size_t LON = CUIT2.size();
  const std::string_view body = LON == 0 ? std::string_view{} : CUIT2.substr(0, LON - 1);

  int DIGVER = 0;
  int FAC = 2;
  for (auto it = body.rbegin(); it != body.rend(); ++it) {
    const char CAR = *it;
    if (CAR < '0' || CAR > '9') continue;
    DIGVER += (CAR - '0') * FAC;
    if (++FAC > 7) FAC = 2;
  }
  // For example, body 2012345678 weighs to 148, 148 % 11 is 5, so the digit is 6. Remainders 0 and
  // 1 give 11 and 10, which both fold to 0.
  DIGVER = 11 - DIGVER % 11;
  if (DIGVER > 9) DIGVER = 0;

  std::string result(body);
  result += static_cast<char>('0' + DIGVER);
  return result;
}

}  // namespace procedures
