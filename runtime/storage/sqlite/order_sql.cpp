/*
 * Builds the SELECT text that reads a table in a key's order. head() gives the selected columns,
 * the table and the forced index. where() joins the optional key's condition, the caller's
 * conditions and the screen call. orderBy() adds the key order, the row id as last tiebreak and
 * the limit. fromStart, withPrefix and fromLevel differ only in the conditions they pass. The
 * constructor takes the key's components, collation and condition once, so every query of one
 * OrderSql spells the key as its index does.
 */
#include "runtime/storage/sqlite/order_sql.h"

#include <algorithm>

#include "runtime/storage/sqlite/schema.h"
#include "runtime/storage/sqlite/screen_function.h"

namespace runtime::storage::sqlite {

OrderSql::OrderSql(const TableDef& table, int key, Reading reading, std::vector<const FieldDef*> screenFields)
    : table_(table), key_(key), reading_(reading), screenFields_(std::move(screenFields)) {
  // key is 1-based into table.keys. With key 0 components_ stays empty, so the row id is ?1, the
  // limit ?2 and the screen ?3, and the order is the row id alone.
  if (key > 0) {
    const KeyDef& def = table.keys[static_cast<std::size_t>(key - 1)];
    components_ = def.components();
    noCase_ = def.noCase;
    keyCondition_ = optionalKeyCondition(def);
  }
}

std::string OrderSql::head() const {
  std::string columns = "rowid";
  // A key-only read brings just the row id and the key's columns, in component order, as
  // keyColumns() reports them.
  for (const KeyComponent& component : components_) columns += ", " + columnName(*component.field);
  std::string sql = "SELECT " + (reading_ == Reading::KeyOnly ? columns : selectedColumns(table_)) + " FROM " +
                    quoted(table_.diskName);
  if (key_ > 0) sql += " INDEXED BY " + quoted(table_.keys[static_cast<std::size_t>(key_ - 1)].name);
  return sql;
}

std::string OrderSql::where(const std::vector<std::string>& conditions) const {
  std::string sql;
  // The first condition added gets " WHERE " and each later one " AND ", so the optional key's
  // condition always leads.
  const auto add = [&sql](const std::string& condition) { sql += (sql.empty() ? " WHERE " : " AND ") + condition; };
  if (!keyCondition_.empty()) add(keyCondition_);
  for (const std::string& condition : conditions) add(condition);
  if (reading_ == Reading::Screened) {
    // The screen's value is one parameter after the limit, e.g. ?5 for a two-component key,
    // followed by the screen fields' columns as arguments.
    std::string call = std::string(kScreenFunction) + "(?" + std::to_string(screenParameter());
    for (const FieldDef* field : screenFields_) call += ", " + columnName(*field);
    add(call + ")");
  }
  return sql;
}

std::string OrderSql::orderBy(Direction direction, int firstComponent) const {
  const bool forward = direction == Direction::Forward;
  std::string sql = " ORDER BY ";
  for (int i = firstComponent; i < components(); ++i) {
    const KeyComponent& component = components_[static_cast<std::size_t>(i)];
    // The comparison flips each component by direction: an ascending component reads ASC forward
    // and DESC backward; a descending one the reverse.
    sql += componentExpression(component, noCase_) + (component.descending == forward ? " DESC, " : " ASC, ");
  }
  // The row id ends every order, so records with equal key values still come in one fixed order,
  // which fromLevel's row id bound resumes from.
  sql += forward ? "rowid ASC" : "rowid DESC";
  return sql + " LIMIT ?" + std::to_string(limitParameter());
}

std::string OrderSql::fromStart(Direction direction) const { return head() + where({}) + orderBy(direction, 0); }

std::vector<std::string> OrderSql::equalTo(int level) const {
  std::vector<std::string> conditions;
  for (int i = 0; i < level; ++i) {
    // Value parameters are numbered from ?1 in component order; level 0 gives no conditions.
    conditions.push_back(componentExpression(components_[static_cast<std::size_t>(i)], noCase_) + " = ?" +
                         std::to_string(i + 1));
  }
  return conditions;
}

std::string OrderSql::withPrefix(Direction direction, int level) const {
  // The first level components are fixed by the conditions, so the order starts at the first free
  // one.
  return head() + where(equalTo(level)) + orderBy(direction, level);
}

std::string OrderSql::fromLevel(Direction direction, int level, RowIdBound bound) const {
  const bool forward = direction == Direction::Forward;
  std::vector<std::string> conditions = equalTo(level);
  if (level < components()) {
    const KeyComponent& component = components_[static_cast<std::size_t>(level)];
    // Strictly beyond the value in reading order: ">" for an ascending component read forward, "<"
    // when either the component is descending or the read is backward, ">" again when both are.
    const char* beyond = component.descending == forward ? " < ?" : " > ?";
    conditions.push_back(componentExpression(component, noCase_) + beyond + std::to_string(level + 1));
    // The next component already differs from the value, so no row id bound is needed here.
    return head() + where(conditions) + orderBy(direction, level);
  }
  // Every component is equal, so only the row id separates records: forward Exclusive gives "rowid
  // > ?(n+1)", backward Inclusive "rowid <= ?(n+1)".
  if (bound != RowIdBound::None) {
    std::string op = forward ? ">" : "<";
    if (bound == RowIdBound::Inclusive) op += '=';
    conditions.push_back("rowid " + op + " ?" + std::to_string(rowIdParameter()));
  }
  // orderBy from components() leaves only the row id in the order.
  return head() + where(conditions) + orderBy(direction, components());
}

}  // namespace runtime::storage::sqlite
