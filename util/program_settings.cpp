#include "util/program_settings.h"

#include "runtime/text.h"
#include "util/ini_mgr.h"

namespace util {

std::string organisationName() {
  std::string name = INIMgr.TryFetch(kOrganisationSection, kNameEntry);
  if (!runtime::clip(name).empty()) return name;
  INIMgr.Update(kOrganisationSection, kNameEntry, kDefaultOrganisation);
  return std::string(kDefaultOrganisation);
}

std::string chosenPrinter() { return INIMgr.TryFetch(kPrinterSection, kNameEntry); }

void rememberPrinter(std::string_view printer) { INIMgr.Update(kPrinterSection, kNameEntry, printer); }

}  // namespace util
