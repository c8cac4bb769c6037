/*
 * Splits a filter text into the operands of its top-level AND and keeps each operand that is a
 * plain comparison of a name with a literal, or a YEAR(name) = year test, which becomes two
 * day-number bounds. The lexer runs once over the whole text and tracks parenthesis depth, so AND
 * and OR inside parentheses stay within one operand. A top-level OR, a final depth other than zero
 * or any lexer error gives no conditions at all. Each operand is then tried by conditionOf and by
 * yearConditions; an operand that matches neither is left out, and the filter still judges it.
 */
#include "runtime/expressions/expression_conditions.h"

#include <optional>

#include "runtime/expressions/expression_error.h"
#include "runtime/expressions/expression_lexer.h"
#include "runtime/values/date.h"
#include "runtime/values/text.h"

namespace runtime {
namespace {

using expression_tree::Token;
using expression_tree::TokenKind;

// "literal op name" read as "name op' literal".
Comparison turned(Comparison op) {
  // Swaps the sides of an order comparison, so "3 < X" becomes "X > 3"; Equal and NotEqual read
  // the same either way round.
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
  // Text is tried first, then a number, then a Minus directly followed by a Number; "- 5" yields
  // -5 and reports 2 tokens taken. Anything else, including "-'a'", yields 0 and leaves the
  // literal unset.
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
  // The name-first form needs the literal to use every token after the operator: in "X = 5 + 1"
  // literalAt takes 1 of the 3 tokens, so the operand is not plain.
  if (tokens.size() >= 3 && tokens[0].kind == TokenKind::Name) {
    const auto op = expression_tree::comparisonOf(tokens[1].kind);
    if (op && literalAt(tokens, 2, condition.literal) == tokens.size() - 2) {
      condition.name = tokens[0].text;
      condition.op = *op;
      return condition;
    }
  }
  // The literal-first form: "-5 < X" takes 2 tokens, so the operand must have exactly 4, with the
  // operator at index 2 and the name last; the operator is turned so the condition reads
  // name-first.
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

// "YEAR(name) = year" or "year = YEAR(name)", for a year of the calendar: name between that year's first and last
// day.
std::vector<PlainCondition> yearConditions(const std::vector<Token>& tokens) {
  // "YEAR ( name ) = number" and "number = YEAR ( name )" both have exactly 6 tokens; a negative
  // year would add a Minus and is not matched.
  if (tokens.size() != 6) return {};
  const bool yearFirst = tokens[0].kind == TokenKind::Name;
  const std::size_t call = yearFirst ? 0 : 2;
  const Token& number = tokens[yearFirst ? 5 : 0];
  const TokenKind op = tokens[yearFirst ? 4 : 1].kind;
  if (tokens[call].kind != TokenKind::Name || upper(tokens[call].text) != "YEAR" ||
      tokens[call + 1].kind != TokenKind::LeftParen || tokens[call + 2].kind != TokenKind::Name ||
      tokens[call + 3].kind != TokenKind::RightParen || number.kind != TokenKind::Number ||
      expression_tree::comparisonOf(op) != Comparison::Equal) {
    return {};
  }
  const Decimal year = number.number;
  // Only a whole year from 1801 to 9999 qualifies: 2020.5 or 1700 yield nothing.
  if (year != Decimal(year.truncated()) || year < Decimal(1801) || year > Decimal(9999)) return {};
  const int y = static_cast<int>(year.truncated());
  const std::string& name = tokens[call + 2].text;
  // makeDate takes day, month, year here, so for 2020 the bounds are the day numbers of 1 January
  // 2020 and 31 December 2020, both inclusive.
  return {PlainCondition{name, Comparison::GreaterEqual, Decimal(makeDate(1, 1, y)), true},
          PlainCondition{name, Comparison::LessEqual, Decimal(makeDate(31, 12, y)), true}};
}

}  // namespace

std::vector<PlainCondition> plainConditions(std::string_view text) {
  // Starts with one empty operand so the tokens before the first AND have a place to go.
  std::vector<std::vector<Token>> operands(1);
  try {
    expression_tree::Lexer lexer(text);
    int depth = 0;
    while (lexer.peek().kind != TokenKind::End) {
      Token token = lexer.take();
      // The lexer keeps no text for names, so the name is copied from the source as written;
      // PlainCondition::name relies on this.
      if (token.kind == TokenKind::Name) token.text = std::string(lexer.spelling(token));
      if (token.kind == TokenKind::LeftParen) ++depth;
      if (token.kind == TokenKind::RightParen) --depth;
      // With OR at the top level, no single operand is required of every record, so there are no
      // conditions.
      if (depth == 0 && token.kind == TokenKind::Or) return {};
      // A top-level AND only closes the current operand; the AND token itself is not stored.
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
    // Both matchers run on every operand; an operand in either shape adds its conditions.
    for (PlainCondition& condition : yearConditions(operand)) conditions.push_back(std::move(condition));
  }
  return conditions;
}

}  // namespace runtime
