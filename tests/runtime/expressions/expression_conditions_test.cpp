// The plain conditions a filter requires: only comparisons of a name with a literal that the whole filter
// needs, so that a store leaving out the records failing one never leaves out a record the filter takes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/expressions/expression_conditions.h"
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

TEST(PlainConditions, KeepTextsInWindows1252AsWritten) {
  const auto conditions = plainConditions(runtime::fromUtf8("COM:LOCALIDAD = 'Añelo  '"));
  ASSERT_EQ(conditions.size(), 1u);
  EXPECT_EQ(conditions[0].op, Comparison::Equal);
  EXPECT_EQ(std::get<std::string>(conditions[0].literal), runtime::fromUtf8("Añelo  "));
}

}  // namespace
