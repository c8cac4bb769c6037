#pragma once
// The plain conditions of a filter text: the comparisons of a name with a literal that the whole filter requires,
// because they are joined to the rest by AND at its top level ("DCL:ANO = 2026 AND DCL:MES >= 3 AND ..."). Every
// record the filter lets through meets each of them, so a store may leave out the records that fail one before
// the filter judges the rest; the filter still judges every record it gets. A text that has OR at its top level,
// or that cannot be read, has none.
//
// The year of a date equal to a number ("YEAR(CTA2:FECHA) = 2020", a year of the calendar) is the two conditions
// of the date's first and last day of that year (marked `wholeDays`: they hold only for a name of whole day
// numbers, as a year is computed from the whole day).

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/expressions/expression_lexer.h"
#include "runtime/values/decimal.h"

namespace runtime {

struct PlainCondition {
  std::string name;  // as written
  Comparison op;     // name op literal
  std::variant<Decimal, std::string> literal;  // a number, or a text (Windows-1252)
  bool wholeDays = false;                      // from the year of the date: only for a name of whole numbers
};

std::vector<PlainCondition> plainConditions(std::string_view text);

}  // namespace runtime
