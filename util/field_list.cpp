#include "util/field_list.h"

#include <algorithm>

namespace util {
namespace {

bool needsQuotes(std::string_view field) { return field.find(',') != std::string_view::npos || field.starts_with('"'); }

// Reads a quoted field starting at value[at] (the opening quote). Returns false, and reads nothing, when
// the closing quote is missing or is not followed by a comma or the end: the field is then plain text.
bool readQuoted(std::string_view value, std::size_t& at, std::string& field) {
  std::string text;
  for (std::size_t i = at + 1; i < value.size(); ++i) {
    if (value[i] != '"') {
      text += value[i];
    } else if (i + 1 < value.size() && value[i + 1] == '"') {
      text += '"';
      ++i;
    } else if (i + 1 == value.size() || value[i + 1] == ',') {
      field = std::move(text);
      at = i + 1;
      return true;
    } else {
      return false;
    }
  }
  return false;
}

}  // namespace

std::string joinFields(const std::vector<std::string>& fields) {
  std::string value;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) value += ',';
    if (!needsQuotes(fields[i])) {
      value += fields[i];
      continue;
    }
    value += '"';
    for (char c : fields[i]) value.append(c == '"' ? 2 : 1, c);
    value += '"';
  }
  return value;
}

std::vector<std::string> splitFields(std::string_view value) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  for (;;) {
    std::string field;
    if (at >= value.size() || value[at] != '"' || !readQuoted(value, at, field)) {
      const std::size_t comma = std::min(value.find(',', at), value.size());
      field = value.substr(at, comma - at);
      at = comma;
    }
    fields.push_back(std::move(field));
    if (at >= value.size()) return fields;
    ++at;  // the comma
  }
}

}  // namespace util
