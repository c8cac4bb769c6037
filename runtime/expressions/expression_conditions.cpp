#include "runtime/expressions/expression_conditions.h"

#include <optional>

#include "runtime/expressions/expression_error.h"
#include "runtime/expressions/expression_lexer.h"

namespace runtime {
namespace {

using expression_tree::Token;
using expression_tree::TokenKind;

// "literal op name" read as "name op' literal".
Comparison turned(Comparison op) {
  switch (op) {
    case Comparison::Less: return Comparison::Greater;
    case Comparison::Greater: return Comparison::Less;
    case Comparison::LessEqual: return Comparison::GreaterEqual;
    case Comparison::GreaterEqual: return Comparison::LessEqual;
    default: return op;
  }
}

// A literal of one or two tokens (a number may carry a unary minus); how many tokens it took.
std::size_t literalAt(const std::vector<Token>& tokens, std::size_t at, std::variant<Decimal, std::string>& literal) {
  if (at < tokens.size() && tokens[at].kind == TokenKind::Text) {
    literal = tokens[at].text;
    return 1;
  }
  if (at < tokens.size() && tokens[at].kind == TokenKind::Number) {
    literal = tokens[at].number;
    return 1;
  }
  if (at + 1 < tokens.size() && tokens[at].kind == TokenKind::Minus && tokens[at + 1].kind == TokenKind::Number) {
    literal = -tokens[at + 1].number;
    return 2;
  }
  return 0;
}

// One operand of the top-level AND: "name op literal" or "literal op name", nothing else.
std::optional<PlainCondition> conditionOf(const std::vector<Token>& tokens) {
  PlainCondition condition;
  if (tokens.size() >= 3 && tokens[0].kind == TokenKind::Name) {
    const auto op = expression_tree::comparisonOf(tokens[1].kind);
    if (op && literalAt(tokens, 2, condition.literal) == tokens.size() - 2) {
      condition.name = tokens[0].text;
      condition.op = *op;
      return condition;
    }
  }
  const std::size_t taken = literalAt(tokens, 0, condition.literal);
  if (taken > 0 && tokens.size() == taken + 2 && tokens.back().kind == TokenKind::Name) {
    if (const auto op = expression_tree::comparisonOf(tokens[taken].kind)) {
      condition.name = tokens.back().text;
      condition.op = turned(*op);
      return condition;
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<PlainCondition> plainConditions(std::string_view text) {
  std::vector<std::vector<Token>> operands(1);
  try {
    expression_tree::Lexer lexer(text);
    int depth = 0;
    while (lexer.peek().kind != TokenKind::End) {
      Token token = lexer.take();
      if (token.kind == TokenKind::Name) token.text = std::string(lexer.spelling(token));
      if (token.kind == TokenKind::LeftParen) ++depth;
      if (token.kind == TokenKind::RightParen) --depth;
      if (depth == 0 && token.kind == TokenKind::Or) return {};
      if (depth == 0 && token.kind == TokenKind::And) {
        operands.emplace_back();
      } else {
        operands.back().push_back(std::move(token));
      }
    }
    if (depth != 0) return {};
  } catch (const ExpressionError&) {
    return {};
  }
  std::vector<PlainCondition> conditions;
  for (const std::vector<Token>& operand : operands) {
    if (auto condition = conditionOf(operand)) conditions.push_back(std::move(*condition));
  }
  return conditions;
}

}  // namespace runtime
