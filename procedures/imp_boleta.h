#pragma once
// Imp_Boleta: the payment slip of the sworn declaration its caller left in the business variables (G_EMPRESA,
// G_MES, G_ANO, the figures of both lines, G_TOTAL, G_BOLETA), for the deposit account's bank, one page per
// row of LISTADO, shown in the print preview before it is printed. The slip says its due date
// ("Vencimiento: 15/04/2012", collection_parameters.h); a due date that cannot be read ends it with nothing
// printed.
//
// Where the slip would mislead the bank it stops instead: figures its codes cannot carry (slip_codes.h,
// slip_limits.h) or a total its words cannot say end it with a message and nothing printed, rather than
// shifting every later digit or cutting the words short (the words take a third line when they need it). A
// deposit account without a bank code, or none at all, is asked about only once the figures are found
// printable; No ends as cancelled, with nothing printed. The job title names the slip ("Boleta 00000042 -
// Panadería Ñandú - 11-2026", slipTitle), and so does the PDF saved from the preview.

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "procedures/deposit_account.h"
#include "procedures/slip_layout.h"

namespace procedures {

// What a slip does when the deposit account lacks the bank code its bar codes begin with: given what is
// missing (Spanish, Windows-1252), true prints it all the same; false ends without printing, as cancelled.
using PrintWithoutBankCode = std::function<bool(std::string_view missing)>;

// Takes its request from GlobalRequest and leaves its response in GlobalResponse. With pdf, the slip is
// written to that file instead of the preview and printer. withoutBankCode is asked at most once per slip,
// after the figures were found printable; a person at the screen answers the question. With interest, the slip
// is that of an interest slip (interest_slip.h): G_BOLETA holds its own number, and its codes carry each line's
// deposit plus its interest.
void Imp_Boleta(const std::filesystem::path& pdf = {},
                const PrintWithoutBankCode& withoutBankCode = askToPrintWithoutBankCode,
                const std::optional<SlipInterest>& interest = std::nullopt);

}  // namespace procedures
