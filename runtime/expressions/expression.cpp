/*
 * Compiles texts into node trees and evaluates them. Every ExpressionError thrown by the lexer,
 * parser or nodes comes back as the error alternative of a variant, so callers test the variant
 * instead of catching. namesIn and parseOrder reuse the same lexer and parser.
 */
#include "runtime/expressions/expression.h"

#include "runtime/expressions/expression_lexer.h"
#include "runtime/expressions/expression_node.h"
#include "runtime/expressions/expression_parser.h"

namespace runtime {

Expression::Expression(std::string text, std::unique_ptr<expression_tree::Node> root)
    : text_(std::move(text)), root_(std::move(root)) {}

Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;
Expression::~Expression() = default;

std::variant<Expression, ExpressionError> Expression::compile(std::string_view text) {
  try {
    return Expression(std::string(text), expression_tree::parseExpression(text));
  } catch (const ExpressionError& error) {
    return error;
  }
}

std::variant<ExpressionValue, ExpressionError> Expression::evaluate() {
  try {
    return root_->eval();
  } catch (const ExpressionError& error) {
    return error;
  }
}

std::variant<bool, ExpressionError> Expression::isTrue() {
  auto value = evaluate();
  if (const auto* error = std::get_if<ExpressionError>(&value)) return *error;
  return runtime::isTrue(std::get<ExpressionValue>(value));
}

// Collects only Name tokens, in the order written and with duplicates kept. Any lexing error
// empties the list rather than returning the names read so far.
std::vector<std::string> namesIn(std::string_view text) {
  std::vector<std::string> names;
  try {
    expression_tree::Lexer lexer(text);
    for (auto token = lexer.take(); token.kind != expression_tree::TokenKind::End; token = lexer.take()) {
      if (token.kind == expression_tree::TokenKind::Name) names.emplace_back(lexer.spelling(token));
    }
  } catch (const ExpressionError&) {
    names.clear();
  }
  return names;
}

// Each component's text is the slice of the whole text between the parser's start and end offsets.
// An error anywhere discards every component already built.
std::variant<std::vector<OrderComponent>, ExpressionError> parseOrder(std::string_view text) {
  try {
    std::vector<OrderComponent> components;
    for (expression_tree::ParsedComponent& parsed : expression_tree::parseOrderComponents(text)) {
      std::string componentText(text.substr(parsed.start, parsed.end - parsed.start));
      components.push_back({Expression(std::move(componentText), std::move(parsed.root)), parsed.descending});
    }
    return components;
  } catch (const ExpressionError& error) {
    return error;
  }
}

}  // namespace runtime
