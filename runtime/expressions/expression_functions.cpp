/*
 * Builds the node for each function an expression may call, and holds the table that maps each
 * upper-cased name to its allowed argument count and a factory. callFunction looks the name up,
 * checks the count and hands the argument nodes to the factory. Each node evaluates its argument
 * nodes again every time it computes. Text results are built in strings the node owns and reuses
 * on each evaluation.
 */
#include "runtime/expressions/expression_functions.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "runtime/values/date.h"
#include "runtime/values/text.h"

namespace runtime::expression_tree {
namespace {

// Positions and lengths beyond this are as good as infinite for any text, and keep the arithmetic on
// positions far from overflowing.
constexpr std::int64_t kFarAway = 1'000'000'000'000;

// Clamps to ±kFarAway before truncating, so a value such as 1e20 becomes 1'000'000'000'000 rather
// than overflowing int64; 3.7 becomes 3.
std::int64_t wholeNumber(const ExpressionValue& value) {
  const Decimal number = numericValue(value);
  if (number > Decimal(kFarAway)) return kFarAway;
  if (number < Decimal(-kFarAway)) return -kFarAway;
  return number.truncated();
}

// Rounds the quotient up for positive a and b, e.g. ceilDiv(5, 3) = 2; both uses below pass a
// positive a and a positive divisor.
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

class CaseChange : public Node {
 public:
  // The per-character change is passed in, so one class serves UPPER and LOWER.
  CaseChange(int column, std::vector<NodePtr> arguments, char (*change)(char))
      : Node(column), text_(std::move(arguments.front())), change_(change) {}

 protected:
  ExpressionValue compute() override {
    const std::string_view text = textValue(text_->eval(), scratch_);
    // result_ is resized to the argument's length and overwritten byte by byte, so it keeps its
    // capacity between evaluations.
    result_.resize(text.size());
    std::transform(text.begin(), text.end(), result_.begin(), change_);
    return ExpressionValue::text(result_);
  }

 private:
  NodePtr text_;
  char (*change_)(char);
  std::string scratch_;
  std::string result_;
};

class Clip : public Node {
 public:
  Clip(int column, std::vector<NodePtr> arguments) : Node(column), text_(std::move(arguments.front())) {}

 protected:
  ExpressionValue compute() override { return ExpressionValue::text(clip(textValue(text_->eval(), scratch_))); }

 private:
  NodePtr text_;
  std::string scratch_;
};

class Sub : public Node {
 public:
  Sub(int column, std::vector<NodePtr> arguments) : Node(column), arguments_(std::move(arguments)) {}

 protected:
  // For "ABCDE": start 0, length 3 gives first 1, last 2, so "AB"; start 4, length 10 gives last
  // min(13, 5) = 5, so "DE"; a length of 0 or less, or a start past the end, makes first > last
  // and gives an empty text.
  ExpressionValue compute() override {
    const std::string_view text = textValue(arguments_[0]->eval(), scratch_);
    const std::int64_t start = wholeNumber(arguments_[1]->eval());
    const std::int64_t length = wholeNumber(arguments_[2]->eval());
    const std::int64_t first = std::max<std::int64_t>(start, 1);
    // wholeNumber's clamping keeps start + length - 1 far inside int64.
    const std::int64_t last = std::min<std::int64_t>(start + length - 1, static_cast<std::int64_t>(text.size()));
    if (first > last) return ExpressionValue::text({});
    const auto offset = static_cast<std::size_t>(first - 1);
    return ExpressionValue::text(text.substr(offset, static_cast<std::size_t>(last - first + 1)));
  }

 private:
  std::vector<NodePtr> arguments_;
  std::string scratch_;
};

class InString : public Node {
 public:
  InString(int column, std::vector<NodePtr> arguments) : Node(column), arguments_(std::move(arguments)) {}

 protected:
  ExpressionValue compute() override {
    const std::string_view sub = textValue(arguments_[0]->eval(), subScratch_);
    const std::string_view text = textValue(arguments_[1]->eval(), textScratch_);
    const std::int64_t step = arguments_.size() > 2 ? wholeNumber(arguments_[2]->eval()) : 1;
    // The last position at which sub still fits in text.
    const std::int64_t last = static_cast<std::int64_t>(text.size()) - static_cast<std::int64_t>(sub.size()) + 1;
    // With no start given, a positive step begins at 1 and a negative one at the last position
    // where sub fits.
    std::int64_t position = arguments_.size() > 3 ? wholeNumber(arguments_[3]->eval()) : (step > 0 ? 1 : last);
    // A zero step would never move, and last < 1 means sub is longer than text; both give 0, as an
    // empty sub does.
    if (sub.empty() || step == 0 || last < 1) return ExpressionValue::number(0);
    // Move a start outside the text inside it by whole steps, so the positions tried are those the step gives.
    if (step > 0 && position < 1) position += ceilDiv(1 - position, step) * step;
    // Example: last 5, start 9, step -3 gives ceilDiv(4, 3) = 2, so the start moves to 9 - 6 = 3
    // and then tries 3. With step 3 and start -4, the line above moves it to 2.
    if (step < 0 && position > last) position += ceilDiv(position - last, -step) * step;
    // A start moved past the far end gives no tries at all: step 10 from -4 lands on 6, beyond a
    // last of 5, so the result is 0.
    for (; position >= 1 && position <= last; position += step) {
      const auto offset = static_cast<std::size_t>(position - 1);
      if (text.substr(offset, sub.size()) == sub) return ExpressionValue::number(position);
    }
    return ExpressionValue::number(0);
  }

 private:
  std::vector<NodePtr> arguments_;
  std::string subScratch_;
  std::string textScratch_;
};

class DatePart : public Node {
 public:
  DatePart(int column, std::vector<NodePtr> arguments, int (*part)(Date))
      : Node(column), date_(std::move(arguments.front())), part_(part) {}

 protected:
  ExpressionValue compute() override {
    // Clamps the day number to kNoDate..kLastDate + 1 before the cast to Date, so the part
    // function never gets a value outside that span.
    const std::int64_t day = std::clamp<std::int64_t>(wholeNumber(date_->eval()), kNoDate, kLastDate + 1);
    return ExpressionValue::number(part_(static_cast<Date>(day)));
  }

 private:
  NodePtr date_;
  int (*part_)(Date);
};

class Today : public Node {
 public:
  Today(int column, std::vector<NodePtr>) : Node(column) {}

 protected:
  // Reads the date on every evaluation and keeps nothing between them.
  ExpressionValue compute() override { return ExpressionValue::number(today()); }
};

struct Function {
  std::string_view name;
  // fewest and most are inclusive bounds on the argument count.
  std::size_t fewest;
  std::size_t most;
  NodePtr (*make)(int column, std::vector<NodePtr> arguments);
};

// The factories share one signature so kFunctions can hold them all; makeCaseChange and
// makeDatePart fix their character or date-part function as a template argument.
template <class Call>
NodePtr make(int column, std::vector<NodePtr> arguments) {
  return std::make_unique<Call>(column, std::move(arguments));
}

template <char (*Change)(char)>
NodePtr makeCaseChange(int column, std::vector<NodePtr> arguments) {
  return std::make_unique<CaseChange>(column, std::move(arguments), Change);
}

template <int (*Part)(Date)>
NodePtr makeDatePart(int column, std::vector<NodePtr> arguments) {
  return std::make_unique<DatePart>(column, std::move(arguments), Part);
}

// Names are stored in capitals and matched against the upper-cased call name by a linear search.
constexpr Function kFunctions[] = {
    {"UPPER", 1, 1, makeCaseChange<upperChar>},
    {"LOWER", 1, 1, makeCaseChange<lowerChar>},
    {"CLIP", 1, 1, make<Clip>},
    {"SUB", 3, 3, make<Sub>},
    {"INSTRING", 2, 4, make<InString>},
    {"YEAR", 1, 1, makeDatePart<yearOf>},
    {"MONTH", 1, 1, makeDatePart<monthOf>},
    {"DAY", 1, 1, makeDatePart<dayOf>},
    {"TODAY", 0, 0, make<Today>},
};

// Builds the Spanish count phrase: TODAY gives "no lleva argumentos", SUB gives "lleva 3
// argumentos", INSTRING gives "lleva de 2 a 4 argumentos".
std::string argumentCount(const Function& f) {
  const auto plural = [](std::size_t n) { return std::to_string(n) + (n == 1 ? " argumento" : " argumentos"); };
  if (f.most == 0) return "no lleva argumentos";
  if (f.fewest == f.most) return "lleva " + plural(f.most);
  return "lleva de " + std::to_string(f.fewest) + " a " + plural(f.most);
}

}  // namespace

NodePtr callFunction(std::string_view name, int column, std::vector<NodePtr> arguments) {
  const std::string wanted = upper(name);
  const auto* f = std::find_if(std::begin(kFunctions), std::end(kFunctions),
                               [&](const Function& candidate) { return candidate.name == wanted; });
  if (f == std::end(kFunctions)) {
    // The unknown-name message repeats the name as written, not upper-cased.
    throw ExpressionError{std::string("Función desconocida: "_cp).append(name), column};
  }
  // CaseChange, Clip and DatePart take arguments.front(), and Sub and InString index arguments
  // directly, relying on this count check.
  if (arguments.size() < f->fewest || arguments.size() > f->most) {
    throw ExpressionError{std::string("La función "_cp).append(f->name).append(" ").append(argumentCount(*f)), column};
  }
  return f->make(column, std::move(arguments));
}

}  // namespace runtime::expression_tree
