#pragma once
// A node of a compiled expression. Nodes keep whatever storage their results need (an upper-cased text, a
// concatenation) and reuse it on every evaluation, so evaluating allocates nothing once warmed up; a
// compiled expression is therefore evaluated by one thread at a time.

#include <memory>

#include "runtime/expressions/expression_error.h"
#include "runtime/expressions/expression_value.h"
#include "runtime/values/value_error.h"

namespace runtime::expression_tree {

class Node {
 public:
  explicit Node(int column) : column_(column) {}
  virtual ~Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // A value that cannot be computed (a corrupt decimal field, a number out of range) is reported as an
  // ExpressionError at this node's column, unless a node below has already placed it more precisely.
  ExpressionValue eval() {
    try {
      return compute();
    } catch (const ValueError& failure) {
      throw ExpressionError{failure.what(), column_};
    }
  }
  int column() const { return column_; }

 protected:
  virtual ExpressionValue compute() = 0;

 private:
  int column_;
};

using NodePtr = std::unique_ptr<Node>;

}  // namespace runtime::expression_tree
