// The browse's thumbs on their own: the fixed step tables, the table built between two limits, percentiles
// and the values they stand for, both directions, and numeric steps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/values/text.h"
#include "ui/browse_thumb.h"

namespace {

namespace ScrollBy = ui::ScrollBy;
namespace ScrollSort = ui::ScrollSort;
using ui::StepClass;
using ui::StepStringClass;
using util::FieldValue;

FieldValue text(const std::string& value) { return FieldValue::ofText(value); }
FieldValue number(int value) { return FieldValue::ofNumber(value); }

std::string valueAt(const StepClass& thumb, int percent) { return thumb.GetValue(percent).value().asText(); }

bool strictlyAscending(const std::vector<std::string>& entries) {
  for (std::size_t i = 1; i < entries.size(); ++i) {
    if (runtime::compareText(entries[i - 1], entries[i]) >= 0) return false;
  }
  return true;
}

TEST(BrowseThumb, TheFixedTablesAscendAndStepByLeadingLetters) {
  StepStringClass names, alpha;
  names.Init(0, ScrollBy::Name);
  alpha.Init(0, ScrollBy::Alpha);
  for (const StepStringClass* thumb : {&names, &alpha}) {
    ASSERT_EQ(thumb->entries().size(), 100u);
    EXPECT_TRUE(strictlyAscending(thumb->entries()));
    EXPECT_FALSE(thumb->NeedsLimits());
  }
  EXPECT_EQ(alpha.entries()[4], "B ");
  EXPECT_EQ(alpha.entries()[5], "BF");
  EXPECT_EQ(alpha.entries()[98], "Z ");
  EXPECT_EQ(alpha.entries()[99], "ZN");
  // A value falls in the step that starts at the last entry not above it, whatever its case.
  const struct {
    const StepStringClass& thumb;
    std::string value;
    int percent;
  } cases[] = {{alpha, "", 1},          {alpha, "alvarez", 2}, {alpha, "ANA", 3},  {alpha, "BETO", 5},
               {alpha, "ZZZ", 99},      {names, "AAA", 1},     {names, "ALBA", 2}, {names, "ALBERTO", 2},
               {names, "MARTINEZ", 57}, {names, "ZAPATA", 99}, {names, "YORK", 99}};
  for (const auto& c : cases) EXPECT_EQ(c.thumb.GetPercentile(text(c.value)), c.percent) << c.value;
  // A position stands for the value that starts its step: reading it back gives the same position.
  for (const StepStringClass* thumb : {&names, &alpha}) {
    for (int percent = 1; percent <= 99; ++percent) {
      EXPECT_EQ(thumb->GetPercentile(*thumb->GetValue(percent)), percent) << valueAt(*thumb, percent);
    }
  }
  EXPECT_EQ(valueAt(alpha, 0), valueAt(alpha, 1));
}

TEST(BrowseThumb, ATableBuiltBetweenTheLimitsSpreadsTheValuesBelowTheirCommonRoot) {
  StepStringClass thumb;
  EXPECT_TRUE(thumb.NeedsLimits());
  // Until the limits are known the thumb cannot tell.
  EXPECT_EQ(thumb.GetPercentile(text("X")), 50);
  EXPECT_FALSE(thumb.GetValue(30).has_value());

  thumb.SetLimit(text("Banco Alfa"), text("BANCO ZETA"));
  EXPECT_EQ(thumb.root(), "BANCO ");
  ASSERT_EQ(thumb.entries().size(), 100u);
  EXPECT_TRUE(strictlyAscending(thumb.entries()));
  EXPECT_EQ(thumb.GetPercentile(text("BANCO ALFA")), 1);
  EXPECT_EQ(thumb.GetPercentile(text("BANCO ZETA")), 99);
  // The letters A to Z are consecutive characters: M is about halfway, small letters count as capitals.
  EXPECT_NEAR(thumb.GetPercentile(text("banco medio")), 50, 2);
  // Values outside the root lie before or after every step.
  EXPECT_EQ(thumb.GetPercentile(text("ANDINO")), 1);
  EXPECT_EQ(thumb.GetPercentile(text("CREDITO")), 99);
  for (int percent = 1; percent <= 99; ++percent) {
    const std::string value = valueAt(thumb, percent);
    EXPECT_EQ(value.rfind("BANCO ", 0), 0u) << value;
    EXPECT_EQ(thumb.GetPercentile(text(value)), percent) << value;
  }
}

TEST(BrowseThumb, TheFlagsChooseTheCharactersAndTheCase) {
  StepStringClass capitals, cased, letters;
  capitals.Init(0, ScrollBy::Runtime);
  cased.Init(ScrollSort::CaseSensitive, ScrollBy::Runtime);
  letters.Init(ScrollSort::AllowAlpha | ScrollSort::NoPunctuation, ScrollBy::Runtime);
  for (StepStringClass* thumb : {&capitals, &cased, &letters}) thumb->SetLimit(text("A"), text("z"));
  // In capitals "z" is "Z": the table ends among the capitals. Keeping case, it reaches the small letters.
  EXPECT_LT(static_cast<unsigned char>(capitals.entries().back()[0]), static_cast<unsigned char>('a'));
  EXPECT_GE(static_cast<unsigned char>(cased.entries().back()[0]), static_cast<unsigned char>('a'));
  EXPECT_LT(cased.GetPercentile(text("Zeta")), cased.GetPercentile(text("alfa")));
  EXPECT_EQ(capitals.GetPercentile(text("zeta")), capitals.GetPercentile(text("ZETA")));
  // Letters only: no step starts with a digit, a blank or a mark.
  for (const std::string& entry : letters.entries()) {
    for (const char c : entry) {
      EXPECT_TRUE(runtime::upperChar(c) != runtime::lowerChar(c)) << static_cast<int>(static_cast<unsigned char>(c));
    }
  }
}

TEST(BrowseThumb, ADescendingElementCountsFromTheHighValues) {
  StepStringClass thumb;
  thumb.Init(ScrollSort::Descending, ScrollBy::Alpha);
  EXPECT_EQ(thumb.GetPercentile(text("ZORRO")), 1);
  EXPECT_EQ(thumb.GetPercentile(text("")), 99);
  EXPECT_EQ(thumb.GetPercentile(text("ALVAREZ")), 98);
  // A position stands for the value that ends its step, where a list read downwards meets it first.
  EXPECT_EQ(valueAt(thumb, 1), "ZN");
  EXPECT_EQ(valueAt(thumb, 98), "AN");
  EXPECT_EQ(thumb.GetPercentile(text("AM")), 98);
}

TEST(BrowseThumb, NumericStepsGoInProportionBetweenTheLimits) {
  StepClass thumb;
  EXPECT_EQ(thumb.GetPercentile(number(7)), 50);
  EXPECT_FALSE(thumb.GetValue(20).has_value());
  thumb.SetLimit(number(10), number(120));
  const struct { int value, percent; } ascending[] = {{10, 1}, {65, 50}, {32, 20}, {120, 99}, {500, 99}, {-3, 1}};
  for (const auto& c : ascending) EXPECT_EQ(thumb.GetPercentile(number(c.value)), c.percent) << c.value;
  EXPECT_EQ(valueAt(thumb, 50), "65");
  EXPECT_EQ(valueAt(thumb, 25), "38");  // 37.5, whole numbers between whole limits
  // Amounts keep their cents.
  StepClass amounts;
  amounts.SetLimit(FieldValue::ofNumber(runtime::Decimal::cents(0)),
                   FieldValue::ofNumber(runtime::Decimal::cents(333)));
  EXPECT_EQ(amounts.GetValue(50)->asNumber(), runtime::Decimal::cents(167));
  // Limits of one value cannot place anything.
  StepClass flat;
  flat.SetLimit(number(5), number(5));
  EXPECT_EQ(flat.GetPercentile(number(5)), 50);
  EXPECT_FALSE(flat.GetValue(10).has_value());
  // Descending, the limits come high first, and the top of the list is the high end.
  StepClass down;
  down.Descending = true;
  down.SetLimit(number(120), number(10));
  EXPECT_EQ(down.GetPercentile(number(120)), 1);
  EXPECT_EQ(down.GetPercentile(number(90)), 27);
  EXPECT_EQ(valueAt(down, 25), "93");
}

}  // namespace
