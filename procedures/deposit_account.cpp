/*
 * Loads the deposit account into BAN1's buffer and judges it for the payment slip.
 * readDepositAccount fills the buffer, missingForSlip reads only that buffer and so must come
 * after it, slipBankCode checks a typed code against the bar-code alphabet, and
 * askToPrintWithoutBankCode puts the gap found to the user.
 */
#include "procedures/deposit_account.h"

#include "dictionary/fields.h"
#include "dictionary/keys.h"
#include "dictionary/records.h"
#include "dictionary_access/access.h"
#include "runtime/report/code39.h"
#include "runtime/values/text.h"
#include "runtime/window/window_runtime.h"

namespace procedures {

using runtime::operator""_cp;

// Positions on the first key at or after ID 1 and takes the next record; if either step fails, the
// buffer is cleared again so no partial read is left, and missingForSlip then reports no account.
void readDepositAccount() {
  dictionary::record(dictionary::Table::BANCODEP).clear();
  BAN1::ID = 1;
  dictionary::access::TableAccess& bank = *Access::BANCODEP;
  if (bank.SetKeyPosition(dictionary::keys::BANCODEP[0]) != Level::Benign || bank.TryNext() != Level::Benign) {
    dictionary::record(dictionary::Table::BANCODEP).clear();
  }
}

std::optional<std::string> missingForSlip() {
  if (BAN1::ID.get() == 0) {
    return std::string(
        "No hay una cuenta de depósito cargada: las boletas saldrán sin banco, sin cuenta y sin el "
        "código del banco."_cp);
  }
  // An empty code and one made only of blanks both count as no bank code.
  if (BAN1::CODIGO.clipped().find_first_not_of(' ') == std::string_view::npos) {
    return std::string("La cuenta de depósito no tiene el código del banco: las boletas saldrán sin él."_cp);
  }
  return std::nullopt;
}

// Builds the code one character at a time, for example "ab-1" to "AB-1", while "a*" or an accented
// letter gives nullopt.
std::optional<std::string> slipBankCode(std::string_view typed) {
  std::string code;
  for (const char c : typed) {
    const char capital = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    // The asterisk is the start and stop mark of Code 39, so it is refused even though patternOf
    // may know it.
    if (capital == '*' || !runtime::report::code39::patternOf(capital)) return std::nullopt;
    code += capital;
  }
  return code;
}

bool askToPrintWithoutBankCode(std::string_view missing) {
  const std::string question = std::string(missing) + std::string("|¿Imprime igual?"_cp);
  // Button 2, "&No", is the default, and any answer other than button 1 counts as no.
  return runtime::message(question, "Impresion de la Boleta", Icon::Question, "&SI|&No", 2) == 1;
}

}  // namespace procedures
