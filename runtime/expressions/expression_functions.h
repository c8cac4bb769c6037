#pragma once
// The functions an expression may call, by name in any case. Numbers given as positions, lengths or dates
// are taken without their fraction; a text given as a number counts as the number it holds.
//
//   UPPER(text)  LOWER(text)  CLIP(text)       the text in capitals, in small letters, without trailing blanks
//   SUB(text, start, length)                    the characters from start (1 = the first) on; positions
//                                               outside the text are left out, so the result may be shorter
//   INSTRING(sub, text [, step [, start]])      the first position, from start (default: 1, or the last
//                                               possible one when step is negative) in steps of step (default
//                                               1), at which text holds sub as it stands (trailing blanks
//                                               included: CLIP a fixed-width sub); 0 when none, or sub is empty
//   YEAR(date)  MONTH(date)  DAY(date)          parts of a day number; 0 for no date
//   TODAY()                                     today's day number

#include <string_view>
#include <vector>

#include "runtime/expressions/expression_node.h"

namespace runtime::expression_tree {

// The call of the named function; ExpressionError (at column) for an unknown function or a wrong number
// of arguments.
NodePtr callFunction(std::string_view name, int column, std::vector<NodePtr> arguments);

}  // namespace runtime::expression_tree
