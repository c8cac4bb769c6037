/*
 * Builds the bank's bar-code texts for a payment slip. Fields of fixed width are padded with zeros
 * (numbers) or blanks (text) and joined, and the result is closed by the first character of
 * Valida_Digito's result between '*' characters. slipAmountCents and slipStaffDigits throw
 * runtime::ValueError for values outside their widths rather than shift later positions.
 */
#include "procedures/slip_codes.h"

#include "procedures/slip_limits.h"
#include "procedures/valida_digito.h"
#include "runtime/values/number_picture.h"
#include "runtime/values/text.h"
#include "runtime/values/value_error.h"

namespace procedures {
namespace {

using runtime::operator""_cp;

constexpr std::size_t kBankCodeWidth = 5;
constexpr std::size_t kCuitWidth = 11;

// Left-pads with zeros; a number longer than width is returned whole, not cut (123 in 2 gives
// "123").
std::string zeroPadded(long long value, std::size_t width) {
  std::string digits = std::to_string(value);
  return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
}

// The text cut or blank-padded to exactly width characters.
std::string fixed(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, std::min(width, text.size())));
  out.resize(width, ' ');
  return out;
}

// "*" + body + its check digit + "*".
std::string closed(const std::string& body) { return "*" + body + Valida_Digito(body).substr(0, 1) + "*"; }

std::string lineCode(std::string_view bank, char type, const SlipLine& line, int amountDigits) {
  return closed(fixed(bank, kBankCodeWidth) + type + slipStaffDigits(line.staff) +
                slipAmountCents(line.remuneration, amountDigits) + slipAmountCents(line.deposit, amountDigits));
}

}  // namespace

std::string slipAmountCents(const runtime::Decimal& amount, int digits) {
  const runtime::Decimal largest = largestSlipAmount(digits);
  // The test is made after rounding to two places, so 1234.567 is checked as 1234.57.
  if (amount.isNegative() || amount.rounded(2) > largest) {
    throw runtime::ValueError(std::string("El importe "_cp) + runtime::shownNumber(amount, 2) +
                              std::string(" no cabe en el código de barras de la boleta (de 0,00 a "_cp) +
                              runtime::shownNumber(largest, 2) + ").");
  }
  return zeroPadded(static_cast<long long>(amount.unitsAt(2)), static_cast<std::size_t>(digits));
}

std::string slipStaffDigits(std::int32_t staff) {
  if (staff < 0 || staff > kLargestSlipStaff) {
    throw runtime::ValueError(std::string("La cantidad de personal "_cp) + std::to_string(staff) +
                              std::string(" no cabe en el código de barras de la boleta (de 0 a "_cp) +
                              runtime::shownNumber(runtime::Decimal(kLargestSlipStaff), 0) + ").");
  }
  return zeroPadded(staff, 4);
}

SlipCodes slipCodes(std::string_view bankCode, std::string_view cuit, std::int32_t month, std::int32_t year,
                    const SlipLine& art100, const SlipLine& membership, int amountDigits) {
  SlipCodes codes;
  // Month and year as the description of the period: two digits each (the year's last two).
  const std::string period = zeroPadded(month, 2) + zeroPadded(((year % 100) + 100) % 100, 2);
  // Type '1' is the business code: 5 + 1 + 11 + 4 = 21 characters, plus check digit and two stars,
  // 24.
  codes.CODBAR = closed(fixed(bankCode, kBankCodeWidth) + "1" + fixed(cuit, kCuitWidth) + period);
  // Types 2 and 3 share one layout: 5 + 1 + 4 + 2 × 10 = 30 characters, 33 once closed.
  codes.CODBAR1 = lineCode(bankCode, '2', art100, amountDigits);
  codes.CODBAR2 = lineCode(bankCode, '3', membership, amountDigits);
  return codes;
}

}  // namespace procedures
