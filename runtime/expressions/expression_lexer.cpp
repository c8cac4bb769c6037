/*
 * Cuts the source into tokens with one token of lookahead: the constructor scans the first token
 * into current_, peek returns it, and take hands it over and scans the next. An error in a token
 * is therefore thrown by the take before it, or by the constructor for the first. scan skips
 * blanks and picks the number, text, name or operator scanner by the first character, and each
 * scanner moves position_ past what it read. Tokens keep byte offsets; names and keywords carry no
 * text, and their spelling is read back from the source.
 */
#include "runtime/expressions/expression_lexer.h"

#include "runtime/expressions/expression_error.h"
#include "runtime/values/text.h"

namespace runtime::expression_tree {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Letters of Windows-1252 are the characters that have another case, plus ß.
bool isLetter(char c) { return upperChar(c) != c || lowerChar(c) != c || c == '\xDF'; }

bool startsName(char c) { return isLetter(c) || c == '_'; }
// ':' and digits may only continue a name, so "CTA2:Fecha" is one name while ":x" starts no name.
bool continuesName(char c) { return startsName(c) || isDigit(c) || c == ':'; }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Keywords are recognized in any case: "and" and "And" both give And.
TokenKind keyword(std::string_view name) {
  const std::string word = upper(name);
  if (word == "AND") return TokenKind::And;
  if (word == "OR") return TokenKind::Or;
  if (word == "NOT") return TokenKind::Not;
  return TokenKind::Name;
}

}  // namespace

std::optional<Comparison> comparisonOf(TokenKind kind) {
  switch (kind) {
    case TokenKind::Equal: return Comparison::Equal;
    case TokenKind::NotEqual: return Comparison::NotEqual;
    case TokenKind::Less: return Comparison::Less;
    case TokenKind::Greater: return Comparison::Greater;
    case TokenKind::LessEqual: return Comparison::LessEqual;
    case TokenKind::GreaterEqual: return Comparison::GreaterEqual;
    default: return std::nullopt;
  }
}

// source_ is a view, so the text must outlive the Lexer.
Lexer::Lexer(std::string_view source) : source_(source) { current_ = scan(); }

Token Lexer::take() {
  Token taken = std::move(current_);
  current_ = scan();
  return taken;
}

Token Lexer::scan() {
  while (position_ < source_.size() && isBlank(source_[position_])) ++position_;
  const std::size_t start = position_;
  // At the end, scan returns End with start and end both equal to the source size, and keeps doing
  // so on every later take.
  if (start == source_.size()) return Token{TokenKind::End, start, start, {}, {}};
  const char c = source_[start];
  // Only a digit starts a number: a leading '-' is a separate Minus token and a leading '.' is an
  // invalid character.
  if (isDigit(c)) return scanNumber(start);
  if (c == '\'') return scanText(start);
  if (startsName(c)) return scanName(start);
  return scanOperator(start);
}

Token Lexer::scanNumber(std::size_t start) {
  while (position_ < source_.size() && isDigit(source_[position_])) ++position_;
  // The dot is taken only when a digit follows it: "12.5" is one number, while "12." reads 12 and
  // then fails on '.'.
  if (position_ + 1 < source_.size() && source_[position_] == '.' && isDigit(source_[position_ + 1])) {
    ++position_;
    while (position_ < source_.size() && isDigit(source_[position_])) ++position_;
  }
  const std::string_view written = source_.substr(start, position_ - start);
  const std::optional<Decimal> value = Decimal::parse(written);
  // A number that Decimal::parse cannot hold is reported at its first digit.
  if (!value) {
    throw ExpressionError{std::string("El número "_cp).append(written).append(" tiene demasiadas cifras"),
                          static_cast<int>(start) + 1};
  }
  return Token{TokenKind::Number, start, position_, *value, {}};
}

Token Lexer::scanText(std::size_t start) {
  std::string text;
  ++position_;
  for (;;) {
    // Example: 'it''s' appends "it", sees a second quote right after the first, adds one quote and
    // continues, giving "it's".
    const std::size_t quote = source_.find('\'', position_);
    if (quote == std::string_view::npos) {
      throw ExpressionError{"Falta la comilla que cierra el texto", static_cast<int>(start) + 1};
    }
    text.append(source_.substr(position_, quote - position_));
    position_ = quote + 1;
    // A quote not followed by another quote closes the text; position_ is already past it.
    if (position_ == source_.size() || source_[position_] != '\'') break;
    text += '\'';  // '' inside a text is one quote
    ++position_;
  }
  return Token{TokenKind::Text, start, position_, {}, std::move(text)};
}

Token Lexer::scanName(std::size_t start) {
  while (position_ < source_.size() && continuesName(source_[position_])) ++position_;
  // The token covers the whole run of name characters, and keyword decides whether it is an
  // operator or a Name.
  return Token{keyword(source_.substr(start, position_ - start)), start, position_, {}, {}};
}

Token Lexer::scanOperator(std::size_t start) {
  struct Spelled {
    std::string_view spelling;
    TokenKind kind;
  };
  // Two-character operators first, so that "<=" is not read as "<".
  static constexpr Spelled kOperators[] = {
      {"<>", TokenKind::NotEqual}, {"<=", TokenKind::LessEqual}, {">=", TokenKind::GreaterEqual},
      {"(", TokenKind::LeftParen}, {")", TokenKind::RightParen}, {",", TokenKind::Comma},
      {"+", TokenKind::Plus},      {"-", TokenKind::Minus},      {"*", TokenKind::Star},
      {"/", TokenKind::Slash},     {"&", TokenKind::Ampersand},  {"=", TokenKind::Equal},
      {"<", TokenKind::Less},      {">", TokenKind::Greater},
  };
  // The first spelling in table order that matches wins, which is why the two-character operators
  // come first.
  for (const Spelled& op : kOperators) {
    if (source_.substr(start).starts_with(op.spelling)) {
      position_ = start + op.spelling.size();
      return Token{op.kind, start, position_, {}, {}};
    }
  }
  // The message shows the offending byte itself, at its 1-based column.
  throw ExpressionError{std::string("Carácter no válido en la expresión: "_cp).append(1, source_[start]),
                        static_cast<int>(start) + 1};
}

}  // namespace runtime::expression_tree
