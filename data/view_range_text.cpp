/*
 * Builds the text pieces a view uses for its range and order. A limit value becomes a literal:
 * numbers as they are, text in quotes, and text wrapped in UPPER or LOWER when the key name
 * carries one. rangeCondition and appendAnd join those literals into AND-ed conditions.
 * orderComponents splits an order text into capitalised components.
 */
#include "data/view_range_text.h"

#include "runtime/values/text.h"

namespace data {

std::string limitLiteral(std::string_view name, const util::FieldValue& value) {
  if (!value.isText) return value.number.toString();
  std::string quoted = "'";
  for (const char c : value.text) {
    quoted += c;
    // Each quote inside the text is doubled, so O'HARA becomes 'O''HARA'.
    if (c == '\'') quoted += '\'';
  }
  quoted += '\'';
  const std::string upperName = runtime::upper(name);
  // UPPER is tested first, so a name holding both functions gets UPPER.
  if (upperName.find("UPPER(") != std::string::npos) return "UPPER(" + quoted + ")";
  if (upperName.find("LOWER(") != std::string::npos) return "LOWER(" + quoted + ")";
  return quoted;
}

std::string rangeCondition(std::string_view name, std::string_view op, const util::FieldValue& value) {
  return std::string(name) + std::string(op) + limitLiteral(name, value);
}

void appendAnd(std::string& text, std::string_view term) {
  if (!text.empty()) text += " AND ";
  text += term;
}

std::vector<std::string> orderComponents(std::string_view order) {
  std::vector<std::string> components;
  std::string current;
  int depth = 0;
  bool quoted = false;
  const auto finish = [&] {
    if (!current.empty() && current.front() == '+') current.erase(0, 1);
    components.push_back(runtime::upper(current));
    current.clear();
  };
  for (const char c : order) {
    if (c == '\'') quoted = !quoted;
    if (!quoted) {
      if (c == '(') ++depth;
      if (c == ')') --depth;
      if (c == ',' && depth == 0) {
        finish();
        continue;
      }
      if (c == ' ' || c == '\t') continue;
    }
    current += c;
  }
  // Empty order text gives no components, but "A," still ends with an empty last component.
  if (!current.empty() || !components.empty()) finish();
  return components;
}

}  // namespace data
