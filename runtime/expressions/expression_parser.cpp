/*
 * Turns expression text into a node tree by recursive descent, with one method per precedence
 * level, each calling the next tighter level for its operands. The parser pulls tokens from lexer_
 * with peek and take, and take records lastEnd_ so that order() can note where each component's
 * text ends. depth_ is shared by every Nesting guard, so NOT, unary signs, parentheses and calls
 * together cannot recurse past kMaxNesting. parseExpression and parseOrderComponents each build a
 * fresh Parser for a single whole() or order() call, and faults are thrown as ExpressionError with
 * a column.
 */
#include "runtime/expressions/expression_parser.h"

#include <optional>
#include <string>

#include "runtime/expressions/expression_bindings.h"
#include "runtime/expressions/expression_functions.h"
#include "runtime/expressions/expression_lexer.h"
#include "runtime/expressions/expression_operators.h"

namespace runtime::expression_tree {
namespace {

// Parentheses, calls, NOT and signs nested deeper than this are refused before they could exhaust the stack.
constexpr int kMaxNesting = 100;

// Maps + and - to their arithmetic operator and gives nullopt for any other token; that nullopt is
// what ends the operatorRow loop of this level.
std::optional<Arithmetic> additiveOf(TokenKind kind) {
  if (kind == TokenKind::Plus) return Arithmetic::Add;
  if (kind == TokenKind::Minus) return Arithmetic::Subtract;
  return std::nullopt;
}

std::optional<Arithmetic> multiplicativeOf(TokenKind kind) {
  if (kind == TokenKind::Star) return Arithmetic::Multiply;
  if (kind == TokenKind::Slash) return Arithmetic::Divide;
  return std::nullopt;
}

class Parser {
 public:
  explicit Parser(std::string_view source) : lexer_(source) {}

  // An empty text is refused at column 1, and any token left over after one complete expression is
  // reported as a missing operator: in "a b" the parse stops at b.
  NodePtr whole() {
    if (at(TokenKind::End)) throw error("La expresión está vacía"_cp, 1);
    NodePtr root = expression();
    if (!at(TokenKind::End)) throw unexpected("Se esperaba un operador en lugar de ");
    return root;
  }

  // A sign in front of a component is consumed here, not by signedValue, so "-FECHA" gives
  // descending true with root FECHA, and start is the offset of the first token after the sign.
  // end is lastEnd_, the end of the last token the expression took, so blanks before the comma are
  // left out. A trailing comma makes expression() fail at End.
  std::vector<ParsedComponent> order() {
    std::vector<ParsedComponent> components;
    if (at(TokenKind::End)) return components;
    for (;;) {
      ParsedComponent component;
      if (at(TokenKind::Minus) || at(TokenKind::Plus)) component.descending = take().kind == TokenKind::Minus;
      component.start = lexer_.peek().start;
      component.root = expression();
      component.end = lastEnd_;
      components.push_back(std::move(component));
      if (at(TokenKind::End)) return components;
      if (!at(TokenKind::Comma)) throw unexpected("Se esperaba una coma entre los componentes del orden en lugar de ");
      take();
    }
  }

 private:
  // Counts one level of nesting for as long as it lives.
  class Nesting {
   public:
    // Raises the shared depth and throws at the opening token's column once it passes kMaxNesting;
    // the destructor gives the level back when its scope ends, whether by return or by exception.
    Nesting(Parser& parser, int column) : parser_(parser) {
      if (++parser_.depth_ > kMaxNesting) {
        throw error("La expresión tiene demasiados niveles anidados"_cp, column);
      }
    }
    ~Nesting() { --parser_.depth_; }
    // Copying is refused so that each level is given back exactly once.
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    Parser& parser_;
  };

  static ExpressionError error(std::string_view message, int column) { return {std::string(message), column}; }

  bool at(TokenKind kind) const { return lexer_.peek().kind == kind; }
  int column() const { return lexer_.peek().column(); }

  // Every token is consumed through here, so lastEnd_ always holds the end offset of the last
  // consumed token.
  Token take() {
    Token token = lexer_.take();
    lastEnd_ = token.end;
    return token;
  }

  // A stray ')' gets its own message; for any other token the message is followed by the token's
  // spelling from the source, and both are reported at the token's column.
  ExpressionError unexpected(std::string_view what) const {
    const Token& token = lexer_.peek();
    if (token.kind == TokenKind::RightParen) return error("Sobra un paréntesis de cierre"_cp, column());
    return ExpressionError{std::string(what).append(lexer_.spelling(token)), column()};
  }

  // The lowest level, where parentheses and call arguments start their recursion again.
  NodePtr expression() { return logicalRow(true); }

  // OR of ANDs when isOr, else AND of NOTs.
  NodePtr logicalRow(bool isOr) {
    // A run of one operator becomes a single flat LogicalRow rather than nested binary nodes, so
    // "a OR b OR c" is one node with three operands and adds no recursion depth. A lone operand is
    // returned as it is, and the row takes its first operand's column and a flag that is true for
    // AND.
    const TokenKind joiner = isOr ? TokenKind::Or : TokenKind::And;
    NodePtr first = isOr ? logicalRow(false) : negation();
    if (!at(joiner)) return first;
    const int column = first->column();
    std::vector<NodePtr> operands;
    operands.push_back(std::move(first));
    while (at(joiner)) {
      take();
      operands.push_back(isOr ? logicalRow(false) : negation());
    }
    return std::make_unique<LogicalRow>(column, !isOr, std::move(operands));
  }

  // NOT binds looser than comparisons, so "NOT a = b" negates the whole comparison. Each NOT holds
  // one nesting level while it recurses, so a long run of NOTs is refused.
  NodePtr negation() {
    if (!at(TokenKind::Not)) return comparison();
    const Token op = take();
    const Nesting nesting(*this, op.column());
    return std::make_unique<LogicalNot>(op.column(), negation());
  }

  // Comparison operators, as comparisonOf names them, join concatenations left to right into one
  // row, in the same way as the arithmetic levels.
  NodePtr comparison() {
    return operatorRow(comparisonOf, [this] { return concatenation(); });
  }

  // & joins sums, so "a & b + c" concatenates a with b+c. The whole run becomes one Concatenation,
  // which is given no column.
  NodePtr concatenation() {
    NodePtr first = additive();
    if (!at(TokenKind::Ampersand)) return first;
    std::vector<NodePtr> operands;
    operands.push_back(std::move(first));
    while (at(TokenKind::Ampersand)) {
      take();
      operands.push_back(additive());
    }
    return std::make_unique<Concatenation>(std::move(operands));
  }

  NodePtr additive() {
    return operatorRow(additiveOf, [this] { return multiplicative(); });
  }
  NodePtr multiplicative() {
    return operatorRow(multiplicativeOf, [this] { return signedValue(); });
  }

  // This loop serves the comparison, additive and multiplicative levels. It reads an operand,
  // then, for as long as operatorOf recognises the next token, a Step holding the operator, its
  // column and the following operand. "1 - 2 + 3" gives first 1 and the steps {Subtract, 2} and
  // {Add, 3}, kept in source order. With no operator, the operand itself is returned.
  template <class Operator, class Operand>
  NodePtr operatorRow(std::optional<Operator> (*operatorOf)(TokenKind), Operand operand) {
    NodePtr first = operand();
    std::vector<Step<Operator>> steps;
    while (const std::optional<Operator> op = operatorOf(lexer_.peek().kind)) {
      const int column = take().column();
      steps.push_back({*op, column, operand()});
    }
    if (steps.empty()) return first;
    return std::make_unique<OperatorRow<Operator>>(std::move(first), std::move(steps));
  }

  // Unary signs bind tighter than * and /, so "-a * b" is (-a) * b. A '+' returns its operand
  // unchanged, yet like '-' it holds a nesting level while it recurses.
  NodePtr signedValue() {
    if (!at(TokenKind::Minus) && !at(TokenKind::Plus)) return value();
    const Token sign = take();
    const Nesting nesting(*this, sign.column());
    NodePtr operand = signedValue();
    if (sign.kind == TokenKind::Plus) return operand;
    return std::make_unique<Negation>(sign.column(), std::move(operand));
  }

  // Literals keep their token's column, while a name or '(' is handed on. Running out of text gets
  // its own message, and any other token (an operator, a comma, a ')') is reported with its
  // spelling.
  NodePtr value() {
    switch (lexer_.peek().kind) {
      case TokenKind::Number: {
        const Token token = take();
        return std::make_unique<NumberLiteral>(token.column(), token.number);
      }
      case TokenKind::Text: {
        Token token = take();
        return std::make_unique<TextLiteral>(token.column(), std::move(token.text));
      }
      case TokenKind::Name: return nameOrCall();
      case TokenKind::LeftParen: return parenthesized();
      case TokenKind::End: throw error("La expresión termina donde se esperaba un valor"_cp, column());
      default: throw unexpected("Se esperaba un valor en lugar de ");
    }
  }

  // Parentheses make no node of their own: the inner tree is returned, so they only change
  // grouping. A ')' missing at the end is reported at the column of the '('.
  NodePtr parenthesized() {
    const Token open = take();
    const Nesting nesting(*this, open.column());
    NodePtr inside = expression();
    if (!at(TokenKind::RightParen)) {
      if (at(TokenKind::End)) throw error("Falta el paréntesis que cierra este"_cp, open.column());
      throw unexpected("Se esperaba un operador o ')' en lugar de ");
    }
    take();
    return inside;
  }

  // A name directly followed by '(' is a call. Any other name is looked up in the bindings now, at
  // parse time, and an unknown name fails at its own column.
  NodePtr nameOrCall() {
    const Token name = take();
    const std::string_view spelled = lexer_.spelling(name);
    if (at(TokenKind::LeftParen)) return call(spelled, name.column());
    const NameBinding* binding = findBinding(spelled);
    if (binding == nullptr) throw ExpressionError{std::string("Nombre desconocido: ").append(spelled), name.column()};
    return std::make_unique<BoundName>(name.column(), *binding);
  }

  // Arguments are read up to the closing ')'. "F()" has none, and "F(a,)" fails because
  // expression() meets ')' where a value is expected. The arguments and the name's column then go
  // to callFunction.
  NodePtr call(std::string_view name, int nameColumn) {
    const Token open = take();
    const Nesting nesting(*this, open.column());
    std::vector<NodePtr> arguments;
    if (at(TokenKind::RightParen)) {
      take();
    } else {
      for (;;) {
        arguments.push_back(expression());
        if (at(TokenKind::Comma)) {
          take();
          continue;
        }
        if (at(TokenKind::RightParen)) {
          take();
          break;
        }
        if (at(TokenKind::End)) {
          throw error("Falta el paréntesis que cierra este"_cp, open.column());
        }
        throw unexpected("Se esperaba una coma o ')' en lugar de ");
      }
    }
    return callFunction(name, nameColumn, std::move(arguments));
  }

  Lexer lexer_;
  // The end offset in the source of the last token taken; order() uses it as a component's end.
  std::size_t lastEnd_ = 0;
  // The current nesting level, changed only by Nesting.
  int depth_ = 0;
};

}  // namespace

// Each call builds its own Parser, so depth and position never carry over from one text to the
// next.
NodePtr parseExpression(std::string_view source) { return Parser(source).whole(); }

std::vector<ParsedComponent> parseOrderComponents(std::string_view source) { return Parser(source).order(); }

}  // namespace runtime::expression_tree
