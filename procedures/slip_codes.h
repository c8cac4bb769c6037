#pragma once
// The three Code 39 bar codes of a payment slip, which the bank reads: the business and period (24
// characters) and one code per deposit line with staff, remuneration and deposit (33 characters, or 37 when
// the amounts take 12 digits), each body closed by its check digit (Valida_Digito) between the '*' start and
// stop characters.

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/values/decimal.h"

namespace procedures {

// One deposit line of the declaration (Art. 100 or the membership fee).
struct SlipLine {
  std::int32_t staff = 0;
  runtime::Decimal remuneration;
  runtime::Decimal deposit;
};

struct SlipCodes {
  std::string CODBAR;   // *BBBBB1CCCCCCCCCCCMMYYd*
  std::string CODBAR1;  // *BBBBB2PPPPRRRRRRRRRRDDDDDDDDDDd*  Art. 100 (amounts of 10 digits)
  std::string CODBAR2;  // the same with type 3, the membership fee
};

// An amount as the slip's codes carry it: its cents in `digits` digits (1234.50 in 10 -> "0000123450"). A
// negative amount, or one over largestSlipAmount(digits), does not fit the bank's fixed positions and raises
// runtime::ValueError (Spanish) rather than shifting every later digit of the code.
std::string slipAmountCents(const runtime::Decimal& amount, int digits);
// A staff count in 4 digits; a negative count or one over 9 999 raises runtime::ValueError.
std::string slipStaffDigits(std::int32_t staff);

// bankCode: the deposit account's 5-character code (blank-padded: a short or missing code leaves blanks,
// which count 0 in the check digit); cuit: the business's identifier, of which the first 11 characters
// count (blanks when there is no business); amountDigits: the width of each remuneration and deposit in the
// second and third codes (util::slipAmountDigits: 10, or 12 for banks that read the wider layout). Raises
// runtime::ValueError for figures that do not fit.
SlipCodes slipCodes(std::string_view bankCode, std::string_view cuit, std::int32_t month, std::int32_t year,
                    const SlipLine& art100, const SlipLine& membership, int amountDigits);

}  // namespace procedures
