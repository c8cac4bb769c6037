#pragma once
// Filter and order expressions: a text compiled once against the names bound on the calling thread
// (expression_bindings.h) and evaluated against the current record and variables as often as needed.
//
//   literals    12   12.50   'O''Brien'  (a quote inside a text is written twice)
//   names       CTA2:Fecha, l_aaa        (any case)
//   operators   OR  AND  NOT  = <> < > <= >=  &  + -  * /  unary -   (lowest to highest), parentheses
//   functions   see expression_functions.h
//
// Values follow expression_value.h: texts compare without trailing blanks, numbers and dates exactly, a
// comparison or a logical operator gives 1 or 0. Neither compiling nor evaluating throws: a fault is an
// ExpressionError with a Spanish message and the column of the text where it lies.

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/expressions/expression_error.h"
#include "runtime/expressions/expression_value.h"

namespace runtime {

namespace expression_tree {
class Node;
}
struct OrderComponent;

class Expression {
 public:
  static std::variant<Expression, ExpressionError> compile(std::string_view text);

  Expression(Expression&&) noexcept;
  Expression& operator=(Expression&&) noexcept;
  ~Expression();

  // The value for the current record and variables. A text result stays valid until the next evaluation
  // (or until the record or variable it comes from changes). One thread at a time.
  std::variant<ExpressionValue, ExpressionError> evaluate();
  // Whether the value is true (a filter lets the record through).
  std::variant<bool, ExpressionError> isTrue();

  // The text compiled; an order component's text, without its sign.
  const std::string& text() const { return text_; }

 private:
  Expression(std::string text, std::unique_ptr<expression_tree::Node> root);
  friend std::variant<std::vector<OrderComponent>, ExpressionError> parseOrder(std::string_view text);

  std::string text_;
  std::unique_ptr<expression_tree::Node> root_;
};

struct OrderComponent {
  Expression expression;
  bool descending = false;
};

// The names a text uses, as written (fields, variables and functions alike); none when it cannot be read.
std::vector<std::string> namesIn(std::string_view text);

// "COM1:RAZONSOCIAL", "UPPER(COM1:RAZONSOCIAL),-CTA2:FECHA": the components of an order text, separated by
// commas, each ascending unless it starts with '-' ('+' may be written). A blank text is no order at all.
// Columns of errors, also those of evaluating a component, count in the whole order text.
std::variant<std::vector<OrderComponent>, ExpressionError> parseOrder(std::string_view text);

}  // namespace runtime
