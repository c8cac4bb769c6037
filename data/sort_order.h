#pragma once
// One sort order of a view manager: the key of the primary table it comes from, its order text, its range
// limit and its named filters. The list of them carries which one is current.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/values/record_layout.h"
#include "util/field_pairs.h"

namespace data {

// How the range pairs of a sort order limit it.
namespace LimitType {
constexpr std::uint8_t None = 0;
constexpr std::uint8_t Single = 1;  // equality on the leading key components, set once
constexpr std::uint8_t Pair = 2;    // equality, applied again whenever the live value changes
constexpr std::uint8_t Range = 3;   // equality on the leading components, then low <= next <= high
constexpr std::uint8_t File = 4;    // equality on the linking fields of a relation
}  // namespace LimitType

struct FilterEntry {
  std::string Id;  // at most 30 characters; entries are kept in Id order
  std::string Filter;
};

// The range pairs of a sort order, each one's limit reachable on its own.
class RangePairs : public util::BufferedPairsClass {
 public:
  util::FieldPair& Pair(std::size_t index) { return Pairs()[index]; }
};

struct SortOrder {
  std::vector<FilterEntry> Filter;
  const runtime::FieldDef* FreeElement = nullptr;
  std::uint8_t LimitType = LimitType::None;
  const runtime::KeyDef* MainKey = nullptr;
  std::string Order;
  // Pairs (live value, key component field) with the applied limit in each pair's buffer; for a Range the
  // last two pairs hold the low and the high bound.
  std::unique_ptr<RangePairs> RangeList;
};

struct SortOrderList {
  std::vector<SortOrder> Entries;
  std::size_t Current = 0;  // index of the active entry
};

}  // namespace data
