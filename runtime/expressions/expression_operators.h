#pragma once
// The nodes of an expression other than function calls: literals, bound names and operators. Operators of
// one precedence level in a row ("a + b - c", "x AND y AND z") form one node evaluated left to right, so a
// long filter makes a wide tree rather than a deep one.

#include <string>
#include <vector>

#include "runtime/expressions/expression_bindings.h"
#include "runtime/expressions/expression_lexer.h"
#include "runtime/expressions/expression_node.h"

namespace runtime::expression_tree {

enum class Arithmetic { Add, Subtract, Multiply, Divide };
using runtime::Comparison;

// One "operator operand" after the first operand of a row; column is the operator's.
template <class Operator>
struct Step {
  Operator op;
  int column;
  NodePtr operand;
};

class NumberLiteral : public Node {
 public:
  NumberLiteral(int column, const Decimal& value) : Node(column), value_(value) {}

 protected:
  ExpressionValue compute() override { return ExpressionValue::number(value_); }

 private:
  Decimal value_;
};

class TextLiteral : public Node {
 public:
  TextLiteral(int column, std::string value) : Node(column), value_(std::move(value)) {}

 protected:
  ExpressionValue compute() override { return ExpressionValue::text(value_); }

 private:
  std::string value_;
};

class BoundName : public Node {
 public:
  BoundName(int column, const NameBinding& binding) : Node(column), binding_(binding) {}

 protected:
  ExpressionValue compute() override { return binding_.read(binding_); }

 private:
  NameBinding binding_;
};

class Negation : public Node {
 public:
  Negation(int column, NodePtr operand) : Node(column), operand_(std::move(operand)) {}

 protected:
  ExpressionValue compute() override;

 private:
  NodePtr operand_;
};

class LogicalNot : public Node {
 public:
  LogicalNot(int column, NodePtr operand) : Node(column), operand_(std::move(operand)) {}

 protected:
  ExpressionValue compute() override;

 private:
  NodePtr operand_;
};

// AND or OR over two or more operands, stopping at the first operand that decides the result.
class LogicalRow : public Node {
 public:
  LogicalRow(int column, bool isAnd, std::vector<NodePtr> operands)
      : Node(column), isAnd_(isAnd), operands_(std::move(operands)) {}

 protected:
  ExpressionValue compute() override;

 private:
  bool isAnd_;
  std::vector<NodePtr> operands_;
};

// Arithmetic runs left to right; "a < b < c" compares the truth of a < b (1 or 0) with c.
template <class Operator>
class OperatorRow : public Node {
 public:
  OperatorRow(NodePtr first, std::vector<Step<Operator>> steps)
      : Node(first->column()), first_(std::move(first)), steps_(std::move(steps)) {}

 protected:
  ExpressionValue compute() override;

 private:
  NodePtr first_;
  std::vector<Step<Operator>> steps_;
};

template <>
ExpressionValue OperatorRow<Arithmetic>::compute();
template <>
ExpressionValue OperatorRow<Comparison>::compute();

// Every operand but the last loses its trailing blanks, as text does whenever it is joined.
class Concatenation : public Node {
 public:
  Concatenation(std::vector<NodePtr> operands) : Node(operands.front()->column()), operands_(std::move(operands)) {}

 protected:
  ExpressionValue compute() override;

 private:
  std::vector<NodePtr> operands_;
  std::string result_;
  std::string numberScratch_;
};

}  // namespace runtime::expression_tree
