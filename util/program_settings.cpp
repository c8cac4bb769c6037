/*
 * Reads and writes the program's own entries through INIMgr: the organisation's name, written back
 * as the default when blank, the chosen printer and the slip's amount width. It also derives
 * initials from a name.
 */
#include "util/program_settings.h"

#include "runtime/values/text.h"
#include "util/ini_mgr.h"

namespace util {

std::string organisationName() {
  std::string name = INIMgr.TryFetch(kOrganisationSection, kNameEntry);
  // A name of blanks only counts as missing, so the default is written over it.
  if (!runtime::clip(name).empty()) return name;
  INIMgr.Update(kOrganisationSection, kNameEntry, kDefaultOrganisation);
  return std::string(kDefaultOrganisation);
}

std::string initialsOf(std::string_view name) {
  std::string capitals, firsts;
  bool wordStart = true;
  for (const char c : name) {
    if (c == ' ') {
      wordStart = true;
      continue;
    }
    if (wordStart) {
      const char capital = runtime::upperChar(c);
      firsts += capital;
      // A letter counts as a capital only when it has a distinct lowercase form, so "Sindicato de
      // Empleados" gives capitals "SE" and firsts "SDE", and digits never count as capitals.
      if (c == capital && runtime::lowerChar(c) != c) capitals += c;
    }
    wordStart = false;
  }
  return capitals.empty() ? firsts : capitals;
}

std::string chosenPrinter() { return INIMgr.TryFetch(kPrinterSection, kNameEntry); }

void rememberPrinter(std::string_view printer) { INIMgr.Update(kPrinterSection, kNameEntry, printer); }

int slipAmountDigits() {
  const std::string value = INIMgr.TryFetch(kSlipSection, kSlipAmountDigitsEntry);
  // Only the exact text 12, once trailing blanks are clipped, picks the wide layout.
  return runtime::clip(value) == "12" ? kWideSlipAmountDigits : kStandardSlipAmountDigits;
}

}  // namespace util
