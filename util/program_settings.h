#pragma once
// The program's own settings in radezo.INI (through INIMgr, which must be initialised): the organisation's
// name, shown as the frame's caption and in the help window, and the printer the user chose in the printer
// set-up, and the width of the amounts in the payment slip's bar codes. Texts are Windows-1252.

#include <string>
#include <string_view>

namespace util {

inline constexpr std::string_view kOrganisationSection = "Organizacion";
inline constexpr std::string_view kPrinterSection = "Impresora";
inline constexpr std::string_view kNameEntry = "Nombre";
inline constexpr std::string_view kSlipSection = "Boleta";
inline constexpr std::string_view kSlipAmountDigitsEntry = "DigitosImporte";
inline constexpr std::string_view kDefaultOrganisation = "Sindicato de Empleados de Comercio";

// The organisation's name. When the settings have none (or a blank one) the default is written there, so that
// the office finds the entry to put its own name in.
std::string organisationName();

// The initials of a name, as the help window's caption shows them: the first letter of each word that starts
// with a capital ("Sindicato de Empleados de Comercio" gives "SEC"); a name without capitals gives the first
// letter of each word, in capitals.
std::string initialsOf(std::string_view name);

// The printer chosen last; empty for the system's default printer.
std::string chosenPrinter();
void rememberPrinter(std::string_view printer);

// The digits of each remuneration and deposit field in the slip's second and third bar codes: [Boleta]
// DigitosImporte=12 for banks that read the wider layout, otherwise 10 (the bank's standard layout). A missing
// entry, and any value other than 10 or 12 (blank, "11", "doce"), counts as 10: a slip the bank cannot read
// must not come from a mistyped setting, and the narrower layout only refuses figures, never misprints them.
inline constexpr int kStandardSlipAmountDigits = 10;
inline constexpr int kWideSlipAmountDigits = 12;
int slipAmountDigits();

}  // namespace util
