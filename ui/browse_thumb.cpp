// Thumbs of the browse's sort orders: numeric steps between the range's limits and the text step tables.

#include "ui/browse_thumb.h"

#include <algorithm>
#include <string_view>

#include "runtime/values/text.h"

namespace ui {

using runtime::Decimal;
using util::FieldValue;

namespace {

constexpr int kEntries = 100;
constexpr std::size_t kRootSize = 40;
constexpr std::size_t kGroupSize = 4;
// The punctuation a NoPunctuation table leaves out (0xA3 is the pound sign in Windows-1252).
constexpr std::string_view kPunctuation = "`!\"\xA3$%^&*()'-=_+][#;~@:/.,?\\| ";

int clampPercent(int percent) { return std::clamp(percent, 1, kEntries - 1); }

// The index of the first entry greater than value (entries ascending), kEntries when none is.
int firstGreater(const std::vector<std::string>& entries, std::string_view value) {
  const auto at = std::find_if(entries.begin(), entries.end(),
                               [&](const std::string& entry) { return runtime::compareText(entry, value) > 0; });
  return static_cast<int>(at - entries.begin());
}

}  // namespace

// ---- numeric steps

void StepClass::SetLimit(const FieldValue& low, const FieldValue& high) {
  const Decimal a = low.asNumber(), b = high.asNumber();
  low_ = std::min(a, b);
  high_ = std::max(a, b);
}

int StepClass::GetPercentile(const FieldValue& value) const {
  if (!low_ || !high_ || *low_ == *high_) return 50;
  const Decimal share = (value.asNumber() - *low_) * Decimal(100) / (*high_ - *low_);
  const int percent = clampPercent(static_cast<int>(share.rounded(0).truncated()));
  return Descending ? kEntries - percent : percent;
}

std::optional<FieldValue> StepClass::GetValue(int percent) const {
  if (!low_ || !high_ || *low_ == *high_) return std::nullopt;
  const int ascending = Descending ? kEntries - clampPercent(percent) : clampPercent(percent);
  const bool whole = low_->rounded(0) == *low_ && high_->rounded(0) == *high_;
  const Decimal value = *low_ + (*high_ - *low_) * Decimal(ascending) / Decimal(100);
  return FieldValue::ofNumber(value.rounded(whole ? 0 : 2));
}

// ---- text step tables

StepStringClass::StepStringClass() { Init(0, ScrollBy::Runtime); }

void StepStringClass::Init(std::uint8_t flags, int mode) {
  flags_ = flags;
  mode_ = mode;
  Descending = (flags & ScrollSort::Descending) != 0;
  root_.clear();
  entries_.clear();
  alphabet_.clear();
  if (mode == ScrollBy::Name)
    entries_.assign(scrollNameTable().begin(), scrollNameTable().end());
  else if (mode == ScrollBy::Alpha)
    entries_.assign(scrollAlphaTable().begin(), scrollAlphaTable().end());
  else
    buildAlphabet();
}

void StepStringClass::buildAlphabet() {
  for (int code = 1; code <= 255; ++code) {
    const char c = static_cast<char>(code);
    const bool letter = runtime::upperChar(c) != c || runtime::lowerChar(c) != c;
    if ((flags_ & ScrollSort::AllowAlpha) && !letter) continue;
    if ((flags_ & ScrollSort::NoPunctuation) && kPunctuation.find(c) != std::string_view::npos) continue;
    if (!(flags_ & ScrollSort::CaseSensitive) && runtime::upperChar(c) != c) continue;
    alphabet_.push_back(c);
  }
}

std::string StepStringClass::cased(std::string_view value) const {
  const std::string_view clipped = runtime::clip(value);
  return (flags_ & ScrollSort::CaseSensitive) ? std::string(clipped) : runtime::upper(clipped);
}

std::int64_t StepStringClass::numberOf(std::string_view group) const {
  const auto base = static_cast<std::int64_t>(alphabet_.size());
  std::int64_t number = 0;
  for (const char c : group) {
    // A character outside the alphabet counts as the last one of the alphabet below it.
    const auto above = std::upper_bound(alphabet_.begin(), alphabet_.end(), c, [](char a, char b) {
      return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
    });
    const std::int64_t digit = above == alphabet_.begin() ? 0 : (above - alphabet_.begin()) - 1;
    number = number * base + digit;
  }
  return number;
}

std::string StepStringClass::textOf(std::int64_t number) const {
  const auto base = static_cast<std::int64_t>(alphabet_.size());
  std::string text(kGroupSize, alphabet_.front());
  for (std::size_t i = kGroupSize; i-- > 0;) {
    text[i] = alphabet_[static_cast<std::size_t>(number % base)];
    number /= base;
  }
  return text;
}

void StepStringClass::SetLimit(const FieldValue& low, const FieldValue& high) {
  if (mode_ != ScrollBy::Runtime || alphabet_.empty()) return;
  std::string a = cased(low.asText()), b = cased(high.asText());
  // A descending order hands its limits over high first.
  if (runtime::compareText(a, b) > 0) std::swap(a, b);
  std::size_t common = 0;
  while (common < std::min({a.size(), b.size(), kRootSize}) && a[common] == b[common]) ++common;
  root_ = a.substr(0, common);
  std::string lowGroup = a.substr(common, kGroupSize), highGroup = b.substr(common, kGroupSize);
  lowGroup.resize(kGroupSize, alphabet_.front());
  highGroup.resize(kGroupSize, alphabet_.back());
  const std::int64_t from = numberOf(lowGroup), to = numberOf(highGroup);
  entries_.clear();
  for (int i = 0; i < kEntries; ++i) entries_.push_back(textOf(from + (to - from) * i / kEntries));
}

int StepStringClass::GetPercentile(const FieldValue& value) const {
  if (entries_.empty()) return 50;
  const std::string text = cased(value.asText());
  int percent;
  if (text.compare(0, root_.size(), root_) != 0) {
    // Outside the limits the table was built for.
    percent = runtime::compareText(text, root_) < 0 ? 1 : kEntries - 1;
  } else {
    percent = clampPercent(firstGreater(entries_, std::string_view(text).substr(root_.size())));
  }
  return Descending ? kEntries - percent : percent;
}

std::optional<FieldValue> StepStringClass::GetValue(int percent) const {
  if (entries_.empty()) return std::nullopt;
  // The entry that starts the percentile's step; descending, the one that ends it (the list reads down to it).
  const int index = Descending ? kEntries - clampPercent(percent) : clampPercent(percent) - 1;
  std::string entry = entries_[static_cast<std::size_t>(index)];
  // Padding with the alphabet's first character orders as nothing at all: it is left out of the value.
  if (mode_ == ScrollBy::Runtime) {
    while (!entry.empty() && entry.back() == alphabet_.front()) entry.pop_back();
  }
  return FieldValue::ofText(root_ + entry);
}

}  // namespace ui
