/*
 * Compiles a view's order text into components and looks for a key of the primary table that the
 * order matches by field, direction and UPPER wrapping, preferring ordinary keys over optional
 * ones. The compiled order then ranks rows: compareRow evaluates its expressions on the current
 * buffers against given values, rowValues captures them, and compare ranks two captured lists on
 * their common leading components. That common-prefix rule is how a shorter range bound matches
 * every row it prefixes. exactKeyValues and storeKeyValues turn such values into field values for
 * a seek on the serving key.
 */
#include "runtime/storage/view_order.h"

#include <algorithm>
#include <limits>

#include "runtime/values/text.h"
#include "runtime/values/value_error.h"

namespace runtime::storage {
namespace {

// A component's text in capitals without blanks: "upper( com1:razonsocial )" -> "UPPER(COM1:RAZONSOCIAL)".
std::string squeezed(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '\t') out += c;
  }
  return upper(out);
}

bool serves(const KeyDef& key, std::size_t index, const OrderComponent& component) {
  const KeyComponent& part = key.components()[index];
  if (part.descending != component.descending) return false;
  const std::string name = upper(part.field->name);
  const std::string text = squeezed(component.expression.text());
  // A numeric component serves only as the bare field name. A text component must be wrapped in
  // UPPER exactly when the key ignores case, so a plain text component never serves a
  // case-insensitive key.
  if (part.field->type != FieldType::String) return text == name;
  return text == (key.noCase ? "UPPER(" + name + ")" : name);
}

std::optional<int> servingKey(const TableDef& table, const std::vector<OrderComponent>& components, bool optional) {
  // With no components, the table's own order (0) serves when an ordinary key is sought; no
  // optional key serves.
  if (components.empty()) return optional ? std::nullopt : std::optional<int>(0);
  for (std::size_t k = 0; k < table.keys.size(); ++k) {
    const KeyDef& key = table.keys[k];
    // Only keys of the kind asked for, with at least as many components as the order, are tried.
    // The first whose leading components all serve is returned as a 1-based number, so an order
    // (a) is served by a key (a, b).
    if (key.optional != optional || components.size() > key.componentCount) continue;
    bool all = true;
    for (std::size_t i = 0; all && i < components.size(); ++i) all = serves(key, i, components[i]);
    if (all) return static_cast<int>(k + 1);
  }
  return std::nullopt;
}

ExpressionValue asExpressionValue(const ViewValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return ExpressionValue::text(*text);
  return ExpressionValue::number(std::get<Decimal>(value));
}

int sign(std::strong_ordering order) { return order < 0 ? -1 : (order > 0 ? 1 : 0); }

}  // namespace

// Parse errors come back unchanged; an order that parses always compiles, with or without a
// serving key.
std::variant<ViewOrder, ExpressionError> ViewOrder::compile(std::string_view text, const TableDef& primary) {
  auto parsed = parseOrder(text);
  if (auto* error = std::get_if<ExpressionError>(&parsed)) return *error;
  auto components = std::move(std::get<std::vector<OrderComponent>>(parsed));
  const std::optional<int> key = servingKey(primary, components, false);
  // An optional key is sought only when no ordinary key serves, so at most one of the two is set.
  const std::optional<int> optionalKey = key ? std::nullopt : servingKey(primary, components, true);
  return ViewOrder(std::move(components), key, optionalKey, primary);
}

bool ViewOrder::excludesEmpty(const std::vector<ViewValue>& low, const std::vector<ViewValue>& high) const {
  if (!optionalKey_) return false;
  // The order's components are the key's leading ones, so an empty record's order values are these.
  const KeyDef& key = primary_->keys[static_cast<std::size_t>(*optionalKey_ - 1)];
  // An empty record's order values are "" for text and 0 for numbers. With low {"A"} these sort
  // before the bound, so the range keeps out every record the optional key leaves out.
  std::vector<ViewValue> empty;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (key.components()[i].field->type == FieldType::String) {
      empty.emplace_back(std::string());
    } else {
      empty.emplace_back(Decimal(0));
    }
  }
  return (!low.empty() && compare(empty, low) < 0) || (!high.empty() && compare(empty, high) > 0);
}

std::variant<int, ExpressionError> ViewOrder::compareRow(const std::vector<ViewValue>& values) {
  // Compares on as many components as both have, and evaluates expressions one at a time, so a
  // later component is not evaluated once an earlier one decides.
  const std::size_t count = std::min(values.size(), components_.size());
  for (std::size_t i = 0; i < count; ++i) {
    auto value = components_[i].expression.evaluate();
    if (auto* error = std::get_if<ExpressionError>(&value)) return *error;
    try {
      const int c = sign(compareValues(std::get<ExpressionValue>(value), asExpressionValue(values[i])));
      // A descending component reverses the sign, so -1 always means the row comes first in the
      // view's order.
      if (c != 0) return components_[i].descending ? -c : c;
    } catch (const ValueError& failure) {
      // A comparison that throws is returned as an expression error carrying the failure's
      // message.
      return ExpressionError{failure.what(), 1};
    }
  }
  return 0;
}

std::variant<std::vector<ViewValue>, ExpressionError> ViewOrder::rowValues() {
  std::vector<ViewValue> values;
  values.reserve(components_.size());
  for (OrderComponent& component : components_) {
    auto value = component.expression.evaluate();
    if (auto* error = std::get_if<ExpressionError>(&value)) return *error;
    const ExpressionValue& v = std::get<ExpressionValue>(value);
    // Text stays text and anything else is kept as its number, so later comparisons treat the
    // values the same way.
    if (v.isText()) {
      values.emplace_back(std::string(v.text()));
    } else {
      values.emplace_back(v.number());
    }
  }
  return values;
}

int ViewOrder::compare(const std::vector<ViewValue>& a, const std::vector<ViewValue>& b) const {
  // Only the components both lists have count, so a shorter list equals every list it prefixes:
  // bound {"B"} compares 0 with row {"B", 7}, which keeps that row inside an inclusive range.
  const std::size_t count = std::min({a.size(), b.size(), components_.size()});
  for (std::size_t i = 0; i < count; ++i) {
    int c = 0;
    try {
      c = sign(compareValues(asExpressionValue(a[i]), asExpressionValue(b[i])));
    } catch (const ValueError&) {
      // Numbers too far apart in size to compare exactly: a double orders them rightly.
      const double x = numericValue(asExpressionValue(a[i])).toDouble();
      const double y = numericValue(asExpressionValue(b[i])).toDouble();
      c = x < y ? -1 : (x > y ? 1 : 0);
    }
    if (c != 0) return components_[i].descending ? -c : c;
  }
  return 0;
}

std::size_t ViewOrder::exactKeyValues(int keyNumber, const std::vector<ViewValue>& values) const {
  const KeyDef& key = primary_->keys[static_cast<std::size_t>(keyNumber - 1)];
  // Counts the leading values that a seek can put into the key's fields unchanged, stopping at the
  // first that cannot be; values beyond the key's components are not counted.
  const std::size_t count = std::min(values.size(), static_cast<std::size_t>(key.componentCount));
  for (std::size_t i = 0; i < count; ++i) {
    const FieldDef& field = *key.components()[i].field;
    const auto* number = std::get_if<Decimal>(&values[i]);
    if (field.type == FieldType::String) {
      // A text field needs a text value; a number here stops the count.
      if (number != nullptr) return i;
      continue;
    }
    // A numeric field needs a whole number and a Long or Byte field; a Decimal field always stops
    // the count, as does 12.5.
    if (number == nullptr || field.type == FieldType::Decimal || *number != Decimal(number->truncated())) return i;
    const std::int64_t whole = number->truncated();
    const bool fits = field.type == FieldType::Byte ? whole >= 0 && whole <= 255
                                                    : whole >= std::numeric_limits<std::int32_t>::min() &&
                                                          whole <= std::numeric_limits<std::int32_t>::max();
    // The count also stops at more than 15 integer digits, or at a value outside the field: 0..255
    // for Byte, the 32-bit range for Long, so 300 stops at a Byte field.
    if (number->integerDigits() > 15 || !fits) return i;
  }
  return count;
}

void ViewOrder::storeKeyValues(int keyNumber, const std::vector<ViewValue>& values, RecordBuffer& record) const {
  const KeyDef& key = primary_->keys[static_cast<std::size_t>(keyNumber - 1)];
  const std::size_t count = std::min(values.size(), static_cast<std::size_t>(key.componentCount));
  // Writes the values into the key's leading fields for a seek: texts go in as text, and numbers
  // are converted to the field's type.
  for (std::size_t i = 0; i < count; ++i) {
    const FieldDef& field = *key.components()[i].field;
    const ExpressionValue value = asExpressionValue(values[i]);
    if (field.type == FieldType::String) {
      std::string scratch;
      record.setString(field, textValue(value, scratch));
      continue;
    }
    const Decimal number = numericValue(value);
    if (field.type == FieldType::Decimal) {
      try {
        record.setDecimal(field, number);
      } catch (const ValueError&) {
        record.setDecimal(field, Decimal(0));  // out of the field's range: the range check decides
      }
      continue;
    }
    // A number with more than 15 integer digits is not truncated but replaced by plus or minus
    // 2^40, which lies outside both field ranges, so the clamp below stores the nearest limit.
    const std::int64_t whole = number.integerDigits() > 15
                                   ? (number.isNegative() ? -(std::int64_t{1} << 40) : std::int64_t{1} << 40)
                                   : number.truncated();
    if (field.type == FieldType::Long) {
      // Out-of-range values are clamped, not wrapped: 300 into a Byte field stores 255, and -5
      // stores 0.
      record.setLong(field,
                     static_cast<std::int32_t>(std::clamp<std::int64_t>(whole, std::numeric_limits<std::int32_t>::min(),
                                                                        std::numeric_limits<std::int32_t>::max())));
    } else {
      record.setByte(field, static_cast<std::uint8_t>(std::clamp<std::int64_t>(whole, 0, 255)));
    }
  }
}

}  // namespace runtime::storage
