#pragma once
// Reading the index of section families back from the settings file without trusting it: the file is text that
// people edit and copy, so a count that says more entries than there are, an entry gone, or an entry cut short
// must not stop the program. What can be read is kept; the rest is dropped, and the caller rewrites the index.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/sector_names.h"

namespace util {

struct SectorIndex {
  std::vector<SectorEntry> entries;
  bool damaged = false;  // the stored index did not match what was read: it must be rewritten
};

// The value of an entry of the index's section, nullopt when the entry is missing.
using IndexEntryLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The index stored under name: the count under name itself, the entries name_1, name_2... with the family,
// item and type comma-separated. Entries are read up to the count and on while more follow it, never past
// maxEntries (the file cannot hold more entries than it has lines: a damaged count is not believed beyond that).
SectorIndex readSectorIndex(std::string_view name, const IndexEntryLookup& lookup, std::size_t maxEntries);

}  // namespace util
