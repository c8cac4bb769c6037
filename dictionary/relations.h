#pragma once
// The relations between the tables: which table is the parent and which the dependent, the fields that link
// them, the dependent's key that finds its records by the link, and what a change or delete of the parent does
// to them. Each table also lists the tables it relates to, dependents and look-ups, in the order its relation
// manager adds them (the order in which a change or delete treats the dependents).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "dictionary/tables.h"

namespace dictionary {

// What a change or delete of the parent does to the dependent records; codes outside 1..3 do nothing.
enum RuleCode : std::uint8_t { RuleNone = 0, RuleClear = 1, RuleRestrict = 2, RuleCascade = 3 };

struct RelationDef {
  Table parent;
  Table dependent;
  const runtime::FieldDef* parentField;
  const runtime::FieldDef* dependentField;
  const runtime::KeyDef* dependentKey;  // its first component is dependentField
  std::uint8_t updateRule;
  std::uint8_t deleteRule;
};

// Every relation, grouped by parent in the order each parent adds them.
std::span<const RelationDef> relations();
// The tables one table relates to, in the order its manager adds them.
std::span<const Table> relatedTables(Table table);
// The relation between two tables, whichever side is the parent; nullptr when none.
const RelationDef* findRelation(Table a, Table b);
// "none", "clear", "restrict", "cascade", or the code's number.
std::string ruleName(std::uint8_t code);

}  // namespace dictionary
