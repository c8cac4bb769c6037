/*
 * Builds section names by doubling each "$" of the item. It splits them back by searching from the
 * end for a "$$" whose preceding item text has only even "$" runs, then halving those runs.
 */
#include "util/sector_names.h"

#include "runtime/values/text.h"

namespace util {
namespace {

// True when every run of "$" in the text has an even length, as in a doubled item.
bool doubledOnly(std::string_view text) {
  std::size_t run = 0;
  for (char c : text) {
    if (c == '$') {
      ++run;
    } else if (run % 2 != 0) {
      return false;
    } else {
      run = 0;
    }
  }
  // The last run, ending the text, must be even too.
  return run % 2 == 0;
}

std::string undoubled(std::string_view item) {
  std::string out;
  for (std::size_t i = 0; i < item.size(); ++i) {
    out += item[i];
    // Skips the second "$" of each pair, which doubledOnly has already guaranteed is there.
    if (item[i] == '$') ++i;
  }
  return out;
}

}  // namespace

std::string sectorName(std::string_view family, std::string_view item, std::string_view type) {
  std::string name(runtime::clip(family));
  name += '$';
  for (char c : runtime::clip(item)) name.append(c == '$' ? 2 : 1, c);
  return name.append("$$").append(runtime::clip(type));
}

std::optional<SectorEntry> splitSectorName(std::string_view sector) {
  const std::size_t dollar = sector.find('$');
  if (dollar == std::string_view::npos) return std::nullopt;
  const std::string_view rest = sector.substr(dollar + 1);
  // For "F$a$$$$T" the rest is "a$$$$T". At end 5 the "$$" leaves "a$$", which is doubled, so the
  // item is "a$" and the type is "T".
  for (std::size_t end = rest.size(); end >= 2; --end) {
    const std::size_t at = end - 2;
    if (rest.substr(at, 2) != "$$" || !doubledOnly(rest.substr(0, at))) continue;
    return SectorEntry{std::string(sector.substr(0, dollar)), undoubled(rest.substr(0, at)),
                       std::string(rest.substr(end))};
  }
  return std::nullopt;
}

}  // namespace util
