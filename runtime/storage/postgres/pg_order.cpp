/*
 * Builds the SQL text that reads a table in one of its keys' order, or in row id order for key 0,
 * a limited batch at a time. The constructor fixes the key's components, the columns read, and the
 * screen's conditions and bounds. head, where, orderBy and limit assemble each statement;
 * fromStart, equalTo, firstOfEach, range and fromLevels give the whole statements. Key values take
 * $1 onwards and the screen's values follow limitParameter, except in fromStart, where the limit
 * is $1.
 */
#include "runtime/storage/postgres/pg_order.h"

#include <algorithm>

#include "runtime/storage/postgres/pg_schema.h"

namespace runtime::storage::postgres {

OrderSql::OrderSql(const TableDef& table, int key, Reading reading, const std::vector<const FieldDef*>& screenFields,
                   const std::vector<FieldCondition>& conditions, const KeyBounds& bounds)
    : table_(table), key_(key), reading_(reading) {
  // Key 0 leaves components_ empty, so every ORDER BY falls back to rowid alone; key n reads
  // table.keys[n - 1].
  if (key > 0) {
    const KeyDef& def = table.keys[static_cast<std::size_t>(key - 1)];
    components_ = def.components();
    noCase_ = def.noCase;
    unique_ = def.unique;
    keyCondition_ = optionalKeyCondition(def);
    // A non-unique key whose components all ascend sorts like the tuple (components..., rowid), so
    // range can seek with one row comparison instead of fromLevels' union of branches.
    oneRange_ = !unique_ && std::none_of(components_.begin(), components_.end(),
                                         [](const KeyComponent& component) { return component.descending; });
  }
  // A Whole reading selects every column through selectedColumns and takes no screen, so fields_
  // and conditions_ stay empty.
  if (reading_ == Reading::Whole) return;
  // The key's fields, to read on from the last record read, then the screen's.
  for (const KeyComponent& component : components_) fields_.push_back(component.field);
  if (reading_ != Reading::Screened) return;
  for (const FieldDef* field : screenFields) {
    // A screen field that is also a key component is selected once.
    if (std::find(fields_.begin(), fields_.end(), field) == fields_.end()) fields_.push_back(field);
  }
  for (const FieldCondition& condition : conditions) conditions_.push_back({condition.field, condition.op});
  // Bounds given for another key, or for the row id order, are not applied: lowBound_ and
  // highBound_ are not set here.
  if (bounds.key != key || key == 0) return;
  // One comparison of rows bounds the leading components that go the same way, which the index takes as where
  // its scan starts or ends.
  int sameWay = 0;
  // With components ascending, ascending, descending, sameWay is 2, so a bound of 3 components is
  // cut to 2: the third would need the opposite comparison.
  while (sameWay < components() && components_[static_cast<std::size_t>(sameWay)].descending == components_[0].descending) {
    ++sameWay;
  }
  lowBound_ = std::min(bounds.lowComponents, sameWay);
  highBound_ = std::min(bounds.highComponents, sameWay);
}

// Numbers parameters from first: one per condition, then the low bound's components, then the high
// bound's. With two conditions, first 5 and a low bound of 2, the conditions use $5 and $6 and the
// bound $7 and $8.
std::string OrderSql::screenConditions(int first) const {
  static constexpr const char* kOperators[] = {" = ", " <> ", " < ", " > ", " <= ", " >= "};
  std::string sql;
  int parameter = first;
  const auto bound = [&](int count, bool low) {
    if (count == 0) return;
    std::string columns;
    std::string values;
    for (int i = 0; i < count; ++i) {
      const KeyComponent& component = components_[static_cast<std::size_t>(i)];
      columns += (i > 0 ? ", " : "") + componentExpression(component, noCase_);
      values += (i > 0 ? ", " : "") + componentParameter(component, noCase_, parameter + i);
    }
    // Moves past this bound's parameters so that the high bound's follow the low bound's.
    parameter += count;
    // In the key's order: on descending components, before is greater.
    sql += " AND (" + columns + ((low != components_[0].descending) ? ") >= (" : ") <= (") + values + ")";
  };
  for (const auto& [field, op] : conditions_) {
    const std::string column = columnName(*field);
    const std::string value = "$" + std::to_string(parameter++);
    // As the program reads a record: NULL is an empty text or zero, texts without their trailing blanks.
    sql += " AND ";
    switch (field->type) {
      case FieldType::String: sql += "rtrim(coalesce(" + column + ", ''), ' ')"; break;
      default: sql += "coalesce(" + column + ", 0)"; break;
    }
    // The cast indexes kOperators, so op's enumerators must keep the order =, <>, <, >, <=, >=.
    sql += kOperators[static_cast<int>(op)];
    switch (field->type) {
      case FieldType::String: sql += value + "::text"; break;
      // A Decimal's text value is multiplied by 100 before it is compared with the column.
      case FieldType::Decimal: sql += value + "::numeric * 100"; break;
      default: sql += value + "::numeric"; break;
    }
  }
  bound(lowBound_, true);
  bound(highBound_, false);
  return sql;
}

// Every reading but Whole starts with rowid and xmin as text, then the key's fields and the
// screen's, in fields_ order.
std::string OrderSql::head() const {
  std::string columns = "rowid, xmin::text";
  if (reading_ == Reading::Whole) {
    columns = selectedColumns(table_);
  } else {
    for (const FieldDef* field : fields_) columns += ", " + columnName(*field);
  }
  return "SELECT " + columns + " FROM " + quoted(table_.diskName);
}

std::string OrderSql::where(const std::vector<std::string>& conditions, int firstScreenParameter) const {
  // WHERE TRUE lets every later condition start with AND, even when there is none.
  std::string sql = " WHERE TRUE";
  if (!keyCondition_.empty()) sql += " AND " + keyCondition_;
  for (const std::string& condition : conditions) sql += " AND " + condition;
  return sql + screenConditions(firstScreenParameter);
}

std::string OrderSql::orderBy(Direction direction, int firstComponent) const {
  const bool forward = direction == Direction::Forward;
  std::string sql;
  for (int i = firstComponent; i < components(); ++i) {
    const KeyComponent& component = components_[static_cast<std::size_t>(i)];
    // A component is DESC when its direction matches the reading's: forward on a descending one,
    // backward on an ascending one.
    sql += (sql.empty() ? " ORDER BY " : ", ") + componentExpression(component, noCase_) +
           (component.descending == forward ? " DESC" : " ASC");
  }
  // The index of a unique key has no row id: equal values cannot be, and ordering on it would cost a sort.
  if (!unique_ || key_ == 0 || firstComponent == components()) {
    sql += (sql.empty() ? " ORDER BY " : ", ") + std::string(forward ? "rowid ASC" : "rowid DESC");
  }
  return sql;
}

std::string OrderSql::limit() const { return " LIMIT $" + std::to_string(limitParameter()); }

std::string OrderSql::fromStart(Direction direction) const {
  // The limit is $1 here, so the screen's parameters start at $2 and no key value is taken.
  return head() + where({}, 2) + orderBy(direction, 0) + " LIMIT $1";
}

std::vector<std::string> OrderSql::equalTo(int level) const {
  std::vector<std::string> conditions;
  for (int i = 0; i < level; ++i) {
    const KeyComponent& component = components_[static_cast<std::size_t>(i)];
    // Component i is compared with $i+1, the layout every statement of the key shares.
    conditions.push_back(componentExpression(component, noCase_) + " = " +
                         componentParameter(component, noCase_, i + 1));
  }
  return conditions;
}

// One level of a seek: the first level components equal their parameters and the next is strictly
// past its own in the reading direction; at full depth with a bound, the rowid is past (or at) the
// bound instead. prefix keeps only the equalities. Each branch carries its own ORDER BY from level
// and its own LIMIT.
std::string OrderSql::branch(Direction direction, int level, RowIdBound bound, bool prefix) const {
  const bool forward = direction == Direction::Forward;
  std::vector<std::string> conditions = equalTo(level);
  if (!prefix && level < components()) {
    const KeyComponent& component = components_[static_cast<std::size_t>(level)];
    conditions.push_back(componentExpression(component, noCase_) + (component.descending == forward ? " < " : " > ") +
                         componentParameter(component, noCase_, level + 1));
  } else if (!prefix && bound != RowIdBound::None) {
    std::string op = forward ? " > " : " < ";
    // Turns " > " into " >= " and " < " into " <= ".
    if (bound == RowIdBound::Inclusive) op.insert(2, "=");
    conditions.push_back("rowid" + op + "$" + std::to_string(rowIdParameter()) + "::bigint");
  }
  return '(' + head() + where(conditions, limitParameter() + 1) + orderBy(direction, level) + limit() + ')';
}

std::string OrderSql::equalTo(Direction direction) const {
  // The records equal on every component, in rowid order; the test on the rowid parameter only
  // gives the server its type.
  return "SELECT * FROM " + branch(direction, components(), RowIdBound::None, true) + " AS igual WHERE $" +
         std::to_string(rowIdParameter()) + "::text IS NOT NULL";
}

// For each row of the parallel text arrays $1 up to $components, numbered n by WITH ORDINALITY,
// the lateral subquery finds the first record forward whose leading components equal that row's
// values. n comes back with each found record, telling which searched values it answers; values
// with no match give no row.
std::string OrderSql::firstOfEach(int components) const {
  std::string arrays;
  std::string names;
  std::vector<std::string> conditions;
  for (int i = 0; i < components; ++i) {
    const KeyComponent& component = components_[static_cast<std::size_t>(i)];
    const std::string name = "v" + std::to_string(i + 1);
    arrays += (i > 0 ? ", $" : "$") + std::to_string(i + 1) + "::text[]";
    names += name + ", ";
    conditions.push_back(componentExpression(component, noCase_) + " = " +
                         componentValue(component, noCase_, "buscados." + name));
  }
  return "SELECT hallado.*, buscados.n FROM unnest(" + arrays + ") WITH ORDINALITY AS buscados(" + names +
         "n) CROSS JOIN LATERAL (" + head() + where(conditions, 1) + orderBy(Direction::Forward, components) +
         " LIMIT 1) AS hallado";
}

// Used for oneRange_ keys. Forward, first 2, exclusive bound gives (c1, c2, rowid) > ($1, $2,
// $r::bigint), $r being rowIdParameter; with no bound, (c1, c2) >= ($1, $2).
std::string OrderSql::range(Direction direction, int first, RowIdBound bound, bool prefix) const {
  std::string columns;
  std::string values;
  for (int i = 0; i < first; ++i) {
    const KeyComponent& component = components_[static_cast<std::size_t>(i)];
    columns += (i > 0 ? ", " : "") + componentExpression(component, noCase_);
    values += (i > 0 ? ", " : "") + componentParameter(component, noCase_, i + 1);
  }
  const bool byRowId = !prefix && bound != RowIdBound::None;
  if (byRowId) {
    columns += ", rowid";
    values += ", $" + std::to_string(rowIdParameter()) + "::bigint";
  }
  // Without a rowid the comparison is inclusive, so records equal on the first components are read
  // too.
  const bool inclusive = !byRowId || bound == RowIdBound::Inclusive;
  const char* op = direction == Direction::Forward ? (inclusive ? " >= " : " > ") : (inclusive ? " <= " : " < ");
  std::vector<std::string> conditions{'(' + columns + ')' + op + '(' + values + ')'};
  // Every parameter appears in the text, so that the server knows its type even where the range leaves it out.
  for (int i = first; i < components(); ++i) conditions.push_back('$' + std::to_string(i + 1) + "::text IS NOT NULL");
  if (!byRowId) conditions.push_back('$' + std::to_string(rowIdParameter()) + "::text IS NOT NULL");
  return head() + where(conditions, limitParameter() + 1) + orderBy(direction, 0) + limit();
}

// Forward on three components, first 2, not prefix: branch 2 reads c1 = $1, c2 = $2, c3 > $3;
// branch 1 reads c1 = $1, c2 > $2; branch 0 reads c1 > $1; the outer LIMIT caps their union.
std::string OrderSql::fromLevels(Direction direction, int first, RowIdBound bound, bool prefix) const {
  if (oneRange_) return range(direction, first, bound, prefix);
  std::string sql = branch(direction, first, first == components() ? bound : RowIdBound::None, prefix);
  for (int level = first - 1; level >= 0; --level) {
    sql += " UNION ALL " + branch(direction, level, RowIdBound::None, false);
  }
  // Every parameter appears in the text, so that the server knows its type even where a level leaves it out.
  std::string unused;
  if (first < components() || prefix) {
    // A prefix branch leaves every component from first unused; otherwise branch(first) uses
    // $first+1, so the unused ones start one later.
    for (int i = prefix ? first : first + 1; i < components(); ++i) {
      unused += " AND $" + std::to_string(i + 1) + "::text IS NOT NULL";
    }
  }
  // Only the full-depth branch with a bound, not a prefix, uses the rowid parameter.
  if (bound == RowIdBound::None || first < components() || prefix) {
    unused += " AND $" + std::to_string(rowIdParameter()) + "::text IS NOT NULL";
  }
  return "SELECT * FROM (" + sql + ") AS niveles WHERE TRUE" + unused + limit();
}

}  // namespace runtime::storage::postgres
