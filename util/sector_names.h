#pragma once
// Names of the sections of a family: family + "$" + item + "$$" + type, with every "$" of the item
// doubled so that any item (a window title, a report name) can be taken back out of the name.

#include <optional>
#include <string>
#include <string_view>

namespace util {

// One entry of the index of section families.
struct SectorEntry {
  std::string Family;
  std::string Item;
  std::string Type;

  friend bool operator==(const SectorEntry&, const SectorEntry&) = default;
};

// The section name of (family, item, type); the parts go in without their trailing blanks.
std::string sectorName(std::string_view family, std::string_view item, std::string_view type);

// The parts of a section name, nullopt when it is not one of a family. The family ends at the first "$".
// The item is what comes before the last "$$" that leaves it with its "$" doubled; a type holding "$$"
// therefore cannot be told apart and is never produced by this program.
std::optional<SectorEntry> splitSectorName(std::string_view sector);

}  // namespace util
