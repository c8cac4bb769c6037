#pragma once
// The comma-separated fields of one settings value, as the numbered entries of a stored list keep them.
// A field that holds a comma, or begins with a double quote, is written between double quotes with its
// own quotes doubled, so that every field reads back as it was written; plain fields are written as
// they are, and a value written by hand ("a,b,c") reads as it looks.

#include <string>
#include <string_view>
#include <vector>

namespace util {

std::string joinFields(const std::vector<std::string>& fields);

// The fields of a value; an empty value has one empty field.
std::vector<std::string> splitFields(std::string_view value);

}  // namespace util
