// The fixed step tables of the text thumbs: surnames by their leading three letters, and leading two letters.

#include <string>

#include "ui/browse_thumb.h"

namespace ui {

const std::array<std::string, 100>& scrollNameTable() {
  static const std::array<std::string, 100> table = {
      "   ", "ALB", "AME", "ARN", "BAK", "BAT", "BEN", "BIA", "BOB", "BRA", "BRO", "BUA", "CAC", "CAR", "CEN",
      "CHR", "COE", "CON", "COR", "CRU", "DAS", "DEL", "DIA", "DON", "DUR", "ELD", "EVE", "FEL", "FIS", "FLO",
      "FRE", "FUT", "GAR", "GIB", "GOL", "GOS", "GRE", "GUT", "HAM", "HEM", "HOB", "HOT", "ING", "JAS", "JON",
      "KAG", "KEA", "KIR", "KOR", "KYO", "LAT", "LEO", "LIG", "LOU", "MAC", "MAQ", "MAR", "MAU", "MCK", "MER",
      "MIL", "MON", "MOR", "NAT", "NOL", "OKE", "PAG", "PAU", "PET", "PIN", "POR", "PUL", "RAU", "REY", "ROB",
      "ROS", "RUB", "SAL", "SCA", "SCH", "SCR", "SHA", "SIG", "SKI", "SNA", "SOU", "STE", "STI", "SUN", "TAY",
      "TIR", "TUC", "VAN", "WAC", "WAS", "WEI", "WIE", "WIM", "WOL", "YOR"};
  return table;
}

const std::array<std::string, 100>& scrollAlphaTable() {
  static const std::array<std::string, 100> table = [] {
    std::array<std::string, 100> built;
    std::size_t next = 0;
    for (const char* entry : {"  ", "AF", "AN", "AT"}) built[next++] = entry;
    for (char letter = 'B'; letter <= 'Z'; ++letter) {
      // Few words start with Q and Z: two steps each.
      const bool rare = letter == 'Q' || letter == 'Z';
      for (const char second : rare ? std::string(" N") : std::string(" FNT")) built[next++] = {letter, second};
    }
    return built;
  }();
  return table;
}

}  // namespace ui
