/*
 * Rebuilds the index of section families through a caller's lookup, keeping each readable entry
 * and setting damaged whenever the stored count and the entries found disagree.
 */
#include "util/sector_index.h"

#include <charconv>

#include "runtime/values/text.h"
#include "util/field_list.h"

namespace util {
namespace {

constexpr std::size_t kFieldsPerEntry = 3;

// The stored count, nullopt unless the whole value is a number that is not negative.
std::optional<std::size_t> countOf(std::string_view value) {
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  // Leading spaces are dropped by the loop above and trailing ones by clip, so " 3 " parses as 3.
  // An empty value, a minus sign or a count too large for size_t all give nullopt.
  value = runtime::clip(value);
  std::size_t count = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
  if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  return count;
}

}  // namespace

SectorIndex readSectorIndex(std::string_view name, const IndexEntryLookup& lookup, std::size_t maxEntries) {
  SectorIndex index;
  const std::optional<std::string> countText = lookup(name);
  // A missing count reads as zero without damage, yet entries that follow are still read and then
  // flag damage.
  const std::optional<std::size_t> count = countText ? countOf(*countText) : std::optional<std::size_t>(0);
  if (!count) index.damaged = true;
  const std::size_t expected = count.value_or(0);
  if (expected > maxEntries) index.damaged = true;
  for (std::size_t i = 1; i <= maxEntries; ++i) {
    const std::optional<std::string> value = lookup(std::string(name) + "_" + std::to_string(i));
    if (!value) {
      // Past the count the first gap ends the scan. Within it a gap is damage and the scan goes
      // on: with count 3 and only _1, _2 and _4, the index is damaged and keeps three entries.
      if (i > expected) break;
      index.damaged = true;
      continue;
    }
    if (i > expected) index.damaged = true;
    const std::vector<std::string> fields = splitFields(*value);
    // Fields past the third are ignored, not counted as damage.
    if (fields.size() < kFieldsPerEntry) {
      index.damaged = true;
      continue;
    }
    index.entries.push_back({fields[0], fields[1], fields[2]});
  }
  return index;
}

}  // namespace util
