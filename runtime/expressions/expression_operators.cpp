/*
 * Evaluates the operator nodes. Each node calls eval on its operands, so a failure inside an
 * operand keeps that operand's column, while a failure of the operator itself is rethrown at the
 * operator's column through atOperator.
 */
#include "runtime/expressions/expression_operators.h"

#include "runtime/values/text.h"

namespace runtime::expression_tree {
namespace {

Decimal apply(Arithmetic op, const Decimal& a, const Decimal& b) {
  switch (op) {
    case Arithmetic::Add: return a + b;
    case Arithmetic::Subtract: return a - b;
    case Arithmetic::Multiply: return a * b;
    case Arithmetic::Divide: return a / b;
  }
  // Reached only for a value outside the four enumerators.
  return a;
}

// Turns a three-way ordering into the truth of one comparison; Less holds when the left value
// orders before the right one.
bool holds(Comparison op, std::strong_ordering order) {
  switch (op) {
    case Comparison::Equal: return order == 0;
    case Comparison::NotEqual: return order != 0;
    case Comparison::Less: return order < 0;
    case Comparison::Greater: return order > 0;
    case Comparison::LessEqual: return order <= 0;
    case Comparison::GreaterEqual: return order >= 0;
  }
  return false;
}

// Runs one operator step, placing a failure (division by zero, overflow) at the operator's column.
template <class Operation>
auto atOperator(int column, Operation operation) {
  try {
    return operation();
  } catch (const ValueError& failure) {
    throw ExpressionError{failure.what(), column};
  }
}

}  // namespace

ExpressionValue Negation::compute() { return ExpressionValue::number(-numericValue(operand_->eval())); }

ExpressionValue LogicalNot::compute() { return ExpressionValue::boolean(!isTrue(operand_->eval())); }

// AND stops at the first false operand and OR at the first true one, and the remaining operands
// are not evaluated; when none decides, AND gives true and OR gives false.
ExpressionValue LogicalRow::compute() {
  for (const NodePtr& operand : operands_) {
    if (isTrue(operand->eval()) != isAnd_) return ExpressionValue::boolean(!isAnd_);
  }
  return ExpressionValue::boolean(isAnd_);
}

template <>
ExpressionValue OperatorRow<Arithmetic>::compute() {
  // Runs strictly left to right: "10 - 4 - 3" computes (10 - 4) - 3 = 3.
  Decimal result = numericValue(first_->eval());
  for (const Step<Arithmetic>& step : steps_) {
    const Decimal operand = numericValue(step.operand->eval());
    result = atOperator(step.column, [&] { return apply(step.op, result, operand); });
  }
  return ExpressionValue::number(result);
}

template <>
ExpressionValue OperatorRow<Comparison>::compute() {
  ExpressionValue left = first_->eval();
  for (const Step<Comparison>& step : steps_) {
    const ExpressionValue right = step.operand->eval();
    const bool held = atOperator(step.column, [&] { return holds(step.op, compareValues(left, right)); });
    // The truth of each step replaces the left operand, so the next step compares that truth with
    // its own operand.
    left = ExpressionValue::boolean(held);
  }
  return left;
}

ExpressionValue Concatenation::compute() {
  // result_ is reused; for 'AB  ' & 'C ' the first part is clipped and the last is kept whole,
  // giving "ABC ".
  result_.clear();
  for (std::size_t i = 0; i < operands_.size(); ++i) {
    const std::string_view part = textValue(operands_[i]->eval(), numberScratch_);
    result_.append(i + 1 < operands_.size() ? clip(part) : part);
  }
  return ExpressionValue::text(result_);
}

}  // namespace runtime::expression_tree
