#pragma once
// The deposit account a payment slip is made out to (BANCODEP: bank, account number and the bank's code,
// with which each of the slip's bar codes begins), and what the slip lacks when the account is incomplete.

#include <optional>
#include <string>
#include <string_view>

namespace procedures {

// The account into BAN1's buffer: the first in number order from 1; a blank record when there is none.
// BANCODEP must be open on the calling thread.
void readDepositAccount();

// What the account in BAN1's buffer lacks for the slip's bar codes (Spanish, Windows-1252): no account at
// all, or no bank code; nothing when the code is there (a code shorter than its 5 characters is the bank's
// own and prints blank-padded).
std::optional<std::string> missingForSlip();

// The bank's code as the slip's bar codes carry it: letters in capitals, the rest as typed; nullopt when it
// holds a character the bar codes cannot carry (Code 39: letters, digits, blank and - . $ / + %).
std::optional<std::string> slipBankCode(std::string_view typed);

// The question a person answers before a slip is printed without its bank code: what is missing, then
// "¿Imprime igual?" with "&SI|&No", "&No" the default; true for "&SI".
bool askToPrintWithoutBankCode(std::string_view missing);

}  // namespace procedures
