#pragma once
// The texts a view manager hands to its view: a range limit value written as an expression literal, the
// range part of the filter ("CTA2:COMERCIO = 12 AND UPPER(COM1:RAZONSOCIAL) = UPPER('O''HARA')"), the named
// filters joined after it, and the components of an order text compared as the view compares them.

#include <string>
#include <string_view>
#include <vector>

#include "util/field_ref.h"

namespace data {

// A limit value as an expression literal for the key component called name: text in single quotes with each
// quote inside doubled, inside UPPER(...) (or else LOWER(...)) when the component name has that function;
// numbers as they are.
std::string limitLiteral(std::string_view name, const util::FieldValue& value);

// One condition of the range part: name, the operator (" = ", " >= ", " <= "), the literal.
std::string rangeCondition(std::string_view name, std::string_view op, const util::FieldValue& value);

// Appends term to text with " AND " between them.
void appendAnd(std::string& text, std::string_view term);

// The components of an order text, split at the commas outside parentheses, without blanks and in capitals:
// "upper(com1:razonsocial), -CTA2:Fecha" -> {"UPPER(COM1:RAZONSOCIAL)", "-CTA2:FECHA"}. A leading "+" is dropped.
std::vector<std::string> orderComponents(std::string_view order);

}  // namespace data
