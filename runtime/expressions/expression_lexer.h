#pragma once
// Cuts an expression text (Windows-1252) into tokens: numbers with a dot for decimals, 'texts' with doubled
// quotes inside, names (letters, digits, '_' and ':' as in CTA2:Fecha), operators, parentheses and commas.
// AND, OR and NOT are operators in any case. A character that belongs to no token, an unclosed text or a
// number too long to hold exactly is an ExpressionError at its column.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/decimal.h"

namespace runtime {

// How a comparison operator compares its left operand with its right one.
enum class Comparison { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };

}  // namespace runtime

namespace runtime::expression_tree {

enum class TokenKind : std::uint8_t {
  End,
  Number,
  Text,
  Name,
  LeftParen,
  RightParen,
  Comma,
  Plus,
  Minus,
  Star,
  Slash,
  Ampersand,
  Equal,
  NotEqual,
  Less,
  Greater,
  LessEqual,
  GreaterEqual,
  And,
  Or,
  Not,
};

// The comparison a token stands for; none for any other token.
std::optional<Comparison> comparisonOf(TokenKind kind);

struct Token {
  TokenKind kind = TokenKind::End;
  std::size_t start = 0;  // byte offsets in the source
  std::size_t end = 0;
  Decimal number;    // Number
  std::string text;  // Text, quotes undone

  int column() const { return static_cast<int>(start) + 1; }
};

class Lexer {
 public:
  explicit Lexer(std::string_view source);

  const Token& peek() const { return current_; }
  Token take();
  // The source text of a token, as written.
  std::string_view spelling(const Token& token) const { return source_.substr(token.start, token.end - token.start); }

 private:
  Token scan();
  Token scanNumber(std::size_t start);
  Token scanText(std::size_t start);
  Token scanName(std::size_t start);
  Token scanOperator(std::size_t start);

  std::string_view source_;
  std::size_t position_ = 0;
  Token current_;
};

}  // namespace runtime::expression_tree
