#pragma once
// The program's own settings in radezo.INI (through INIMgr, which must be initialised): the organisation's
// name, shown as the frame's caption and in the help window, and the printer the user chose in the printer
// set-up. Texts are Windows-1252.

#include <string>
#include <string_view>

namespace util {

inline constexpr std::string_view kOrganisationSection = "Organizacion";
inline constexpr std::string_view kPrinterSection = "Impresora";
inline constexpr std::string_view kNameEntry = "Nombre";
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

}  // namespace util
