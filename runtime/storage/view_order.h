#pragma once
// The order of a view: its components compiled from an order text, the key of the primary table that serves
// it (when one does), and how a row's order values compare with range limits and located values.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/expressions/expression.h"
#include "runtime/values/decimal.h"
#include "runtime/values/record_buffer.h"
#include "runtime/values/record_layout.h"

namespace runtime::storage {

// A value of an order component given from outside (a range limit, a located value): a number (dates are day
// numbers) or a Windows-1252 text.
using ViewValue = std::variant<Decimal, std::string>;

class ViewOrder {
 public:
  // The order text compiled against the names bound on the calling thread; an empty text is the table's
  // own order (the order records were added).
  static std::variant<ViewOrder, ExpressionError> compile(std::string_view text, const TableDef& primary);

  // The key (1-based) whose index gives this order, directly or as its leading components; 0 for the
  // table's own order; nullopt when the view must sort the rows itself. A text component is served by a
  // case-insensitive key only inside UPPER(...), and by a case-sensitive key only without it; an optional key,
  // which leaves records out, is not counted here.
  std::optional<int> key() const { return key_; }
  // An optional key that gives this order: it serves only reads that cannot reach the records it leaves out
  // (those whose key values are all empty), as a range that excludes the empty values (see excludesEmpty).
  std::optional<int> optionalKey() const { return optionalKey_; }
  // Whether a record whose order values are all empty (blank texts, zeros) lies outside the range low..high.
  bool excludesEmpty(const std::vector<ViewValue>& low, const std::vector<ViewValue>& high) const;
  std::size_t components() const { return components_.size(); }

  // Compares the current row's first values.size() order values with values, in the order's directions:
  // negative when the row comes before them. ExpressionError when a component cannot be evaluated.
  std::variant<int, ExpressionError> compareRow(const std::vector<ViewValue>& values);
  // The current row's order values.
  std::variant<std::vector<ViewValue>, ExpressionError> rowValues();
  // Compares two lists of order values in the order's directions (on as many components as both have).
  int compare(const std::vector<ViewValue>& a, const std::vector<ViewValue>& b) const;

  // Writes values into the key fields of record (a record of the primary table), for a seek on the key.
  void storeKeyValues(int key, const std::vector<ViewValue>& values, RecordBuffer& record) const;
  // How many of values, from the first, storeKeyValues keeps exactly in the key's fields (a text in a text
  // field, a whole number in the range of a whole-number field), so that a store may bound its reading by them.
  std::size_t exactKeyValues(int key, const std::vector<ViewValue>& values) const;

 private:
  ViewOrder(std::vector<OrderComponent> components, std::optional<int> key, std::optional<int> optionalKey,
            const TableDef& primary)
      : components_(std::move(components)), key_(key), optionalKey_(optionalKey), primary_(&primary) {}

  std::vector<OrderComponent> components_;
  std::optional<int> key_;
  std::optional<int> optionalKey_;
  const TableDef* primary_;
};

}  // namespace runtime::storage
