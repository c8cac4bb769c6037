#pragma once
// Builds the node tree of an expression text, or of each component of an order text, with the usual
// precedence (lowest first): OR; AND; NOT; comparisons; &; + and -; * and /; unary minus; values, names,
// calls and parentheses. Names are looked up in the calling thread's bindings as they are met. Faults are
// thrown as ExpressionError with the column of the text where they lie.
//
// Each NOT, each unary sign, each pair of parentheses and each call opens one level of nesting (operators of
// one level in a row make one flat node instead, expression_operators.h); a text nested more than 100 levels
// deep is refused ("La expresión tiene demasiados niveles anidados"), so no text can exhaust the stack of the
// thread that compiles it.

#include <cstddef>
#include <string_view>
#include <vector>

#include "runtime/expressions/expression_node.h"

namespace runtime::expression_tree {

NodePtr parseExpression(std::string_view source);

struct ParsedComponent {
  NodePtr root;
  bool descending = false;
  std::size_t start = 0;  // the component's expression in the source, without its sign
  std::size_t end = 0;
};

// "UPPER(COM1:RAZONSOCIAL),-CTA2:FECHA": components separated by commas, each with an optional leading
// '-' (descending) or '+'. A blank text has no components.
std::vector<ParsedComponent> parseOrderComponents(std::string_view source);

}  // namespace runtime::expression_tree
