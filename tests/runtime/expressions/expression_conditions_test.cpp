// The plain conditions a filter requires: only comparisons of a name with a literal that the whole filter
// needs, so that a store leaving out the records failing one never leaves out a record the filter takes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/expressions/expression_conditions.h"
#include "runtime/values/date.h"
#include "runtime/values/text.h"

namespace {

using runtime::Comparison;
using runtime::plainConditions;

// "name op literal" for each condition, the literal as a number or 'text'.
std::vector<std::string> shown(std::string_view filter) {
  static constexpr const char* kOperators[] = {"=", "<>", "<", ">", "<=", ">="};
  std::vector<std::string> out;
  for (const runtime::PlainCondition& c : plainConditions(filter)) {
    std::string literal;
    if (const auto* number = std::get_if<runtime::Decimal>(&c.literal)) {
      literal = number->toString();
    } else {
      literal = "'" + std::get<std::string>(c.literal) + "'";
    }
    out.push_back(c.name + ' ' + kOperators[static_cast<int>(c.op)] + ' ' + literal);
  }
  return out;
}

TEST(PlainConditions, AreTheComparisonsWithALiteralThatTheWholeFilterRequires) {
  struct Case {
    const char* filter;
    std::vector<std::string> conditions;
  };
  const Case cases[] = {
      {"DCL:ANO = 2026", {"DCL:ANO = 2026"}},
      {"dcl:ano >= 2020 and DCL:MES < 4 AND COM:NOMBRE = 'O''Brien'",
       {"dcl:ano >= 2020", "DCL:MES < 4", "COM:NOMBRE = 'O'Brien'"}},
      // The literal first: the comparison is turned round.
      {"2020 < DCL:ANO AND 'x' <> COM:NOMBRE", {"DCL:ANO > 2020", "COM:NOMBRE <> 'x'"}},
      {"CTA:IMPORTE > -12.50", {"CTA:IMPORTE > -12.50"}},
      // Operands that are more than a comparison with a literal are left to the filter; the others still count.
      {"(A = 1 OR B = 2) AND C = 3", {"C = 3"}},
      {"NOT A = 1 AND B <= 2", {"B <= 2"}},
      {"A + 1 = 2 AND B = 2 * 3 AND C & 'x' = 'yx' AND D = E AND UPPER(F) = 'G' AND H = 4",
       {"H = 4"}},
      {"A = 1 = 1 AND B = -C", {}},
      // OR at the top: no single comparison is required.
      {"A = 1 OR B = 2", {}},
      {"A = 1 AND B = 2 OR C = 3", {}},
      // What cannot be read gives none, rather than a guess.
      {"A = 1 AND B = 'sin cerrar", {}},
      {"A = 1 AND (B = 2", {}},
      {"A = 1 AND B = 2)", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown(c.filter), c.conditions) << c.filter;
  }
}

// The year of a date field equal to a year is the days of that year, and nothing but them: the day before the
// first and the day after the last are of other years.
TEST(PlainConditions, TheYearOfADateEqualToAYearIsThatYearsFirstAndLastDay) {
  for (const char* filter : {"YEAR(CTA2:FECHA) = 2020", "2020 = year(CTA2:FECHA) AND A = 1"}) {
    const auto conditions = plainConditions(filter);
    const auto year = std::find_if(conditions.begin(), conditions.end(), [](const auto& c) { return c.wholeDays; });
    ASSERT_EQ(std::count_if(conditions.begin(), conditions.end(), [](const auto& c) { return c.wholeDays; }), 2)
        << filter;
    EXPECT_EQ(year[0].name, "CTA2:FECHA");
    EXPECT_EQ(year[0].op, Comparison::GreaterEqual);
    EXPECT_EQ(year[1].op, Comparison::LessEqual);
    const auto first = static_cast<runtime::Date>(std::get<runtime::Decimal>(year[0].literal).truncated());
    const auto last = static_cast<runtime::Date>(std::get<runtime::Decimal>(year[1].literal).truncated());
    EXPECT_EQ(runtime::yearOf(first - 1), 2019);
    EXPECT_EQ(runtime::civil(first).day, 1);
    EXPECT_EQ(runtime::yearOf(first), 2020);
    EXPECT_EQ(runtime::yearOf(last), 2020);
    EXPECT_EQ(runtime::yearOf(last + 1), 2021);
  }
  EXPECT_EQ(shown("YEAR(A) = 1801").size(), 2u);
  EXPECT_EQ(shown("YEAR(A) = 9999").size(), 2u);
  // Anything else about a year is left to the filter.
  for (const char* filter : {"YEAR(A) = 1800", "YEAR(A) = 10000", "YEAR(A) = 2020.5", "YEAR(A) > 2020",
                             "YEAR(A) <> 2020", "YEAR(A + 1) = 2020", "MONTH(A) = 3", "YEAR(A) = 2020 OR B = 1",
                             "YEAR(A) = -2020"}) {
    EXPECT_EQ(shown(filter), std::vector<std::string>{}) << filter;
  }
}

TEST(PlainConditions, KeepTextsInWindows1252AsWritten) {
  const auto conditions = plainConditions(runtime::fromUtf8("COM:LOCALIDAD = 'Añelo  '"));
  ASSERT_EQ(conditions.size(), 1u);
  EXPECT_EQ(conditions[0].op, Comparison::Equal);
  EXPECT_EQ(std::get<std::string>(conditions[0].literal), runtime::fromUtf8("Añelo  "));
}

}  // namespace
