#pragma once
// Thumbs: where a row lies within a browse's data, as a percentile of its sort order's free element (the
// first key component the range leaves free), and which value of that element a thumb position stands for.
// Each sort order may have one. StepClass serves numeric elements (dates included) and StepStringClass text
// elements, the latter by a step table of 100 leading-character entries.
//
// Percentiles run from 1 to 99: 0 and 100 are left for a page at the start or the end of the data, which the
// browse alone can tell.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "util/field_ref.h"

namespace ui {

// StepStringClass's flags: which characters its run-time table is built from and how values compare.
namespace ScrollSort {
constexpr std::uint8_t AllowAlpha = 1;     // letters only
constexpr std::uint8_t NoPunctuation = 2;  // without the punctuation marks and the blank
constexpr std::uint8_t CaseSensitive = 8;  // small letters take part; otherwise values are compared in capitals
constexpr std::uint8_t Descending = 16;    // the element sorts descending
}  // namespace ScrollSort

// StepStringClass's step tables.
namespace ScrollBy {
constexpr int Name = 1;     // surnames' leading three letters (fixed table)
constexpr int Alpha = 2;    // leading two letters (fixed table)
constexpr int Runtime = 3;  // four characters between the range's first and last values (SetLimit)
}  // namespace ScrollBy

// A numeric element: positions in proportion between the first and last values of the range. Without
// limits (or with a range of one value) it cannot tell, and says 50.
class StepClass {
 public:
  virtual ~StepClass() = default;

  // Whether the browse must hand over the range's first and last values (SetLimit) before the thumb tells.
  virtual bool NeedsLimits() const { return true; }
  // The element's values at the first and last rows of the range, in list order.
  virtual void SetLimit(const util::FieldValue& low, const util::FieldValue& high);
  // The percentile (1-99) of a value; 50 when the thumb cannot tell.
  virtual int GetPercentile(const util::FieldValue& value) const;
  // The value a thumb position stands for (0 counts as 1), or nullopt when the thumb cannot tell.
  virtual std::optional<util::FieldValue> GetValue(int percent) const;

  // The element sorts descending: the list starts at the high values (the browse sets it with the order).
  bool Descending = false;

 private:
  std::optional<runtime::Decimal> low_, high_;
};

class StepStringClass : public StepClass {
 public:
  // Built from the range's limits, every character taking part, compared in capitals, until Init says else.
  StepStringClass();
  void Init(std::uint8_t flags, int mode);

  bool NeedsLimits() const override { return mode_ == ScrollBy::Runtime; }
  // Runtime mode: the table is built between the two values, below their common leading characters (the
  // root, at most 40).
  void SetLimit(const util::FieldValue& low, const util::FieldValue& high) override;
  int GetPercentile(const util::FieldValue& value) const override;
  std::optional<util::FieldValue> GetValue(int percent) const override;

  // The table as built (for the fixed modes, the fixed table), without the root.
  const std::vector<std::string>& entries() const { return entries_; }
  const std::string& root() const { return root_; }

 private:
  std::string cased(std::string_view value) const;
  std::int64_t numberOf(std::string_view group) const;
  std::string textOf(std::int64_t number) const;
  void buildAlphabet();

  std::uint8_t flags_ = 0;
  int mode_ = ScrollBy::Runtime;
  std::vector<char> alphabet_;        // run-time mode: the characters that take part, in byte order
  std::vector<std::string> entries_;  // 100 entries in ascending order, or none while the thumb cannot tell
  std::string root_;
};

// The fixed step tables, 100 entries each in ascending order.
const std::array<std::string, 100>& scrollNameTable();
const std::array<std::string, 100>& scrollAlphaTable();

}  // namespace ui
