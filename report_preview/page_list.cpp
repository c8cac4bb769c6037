/*
 * Decides whether a comma-separated page selection takes a given page. pageSelected cuts the text
 * at commas and asks itemSelects about each item, which reads its numbers through numberOf. An
 * item that does not parse takes nothing but does not stop the items after it.
 */
#include "report_preview/page_list.h"

#include <charconv>
#include <optional>

namespace reports {
namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // Only spaces are trimmed; a tab around a number makes the item fail.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The whole number the text holds, or none (a sign, other characters or too many digits).
std::optional<std::int64_t> numberOf(std::string_view text) {
  text = trimmed(text);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts a leading '-', so it is rejected explicitly. "3x" fails the end check, and
  // a number too large for int64 fails the error check.
  if (text.empty() || text.front() == '-' || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

bool itemSelects(std::string_view item, std::int32_t page) {
  const auto dash = item.find('-');
  if (dash == std::string_view::npos) {
    const auto number = numberOf(item);
    return number && *number == page;
  }
  const auto from = numberOf(item.substr(0, dash));
  const auto to = numberOf(item.substr(dash + 1));
  // For example, "5-7" takes page 6: from 5, to 7. "1-2-3" fails, because the part after the first
  // dash, "2-3", is not a number.
  return from && to && *from > 0 && *to > 0 && *to >= *from && page >= *from && page <= *to;
}

}  // namespace

bool pageSelected(std::string_view selection, std::int32_t page) {
  while (!selection.empty()) {
    const auto comma = selection.find(',');
    // With no comma left, substr takes the rest; an empty item from "1,,3" parses to nothing and
    // takes no page.
    if (itemSelects(selection.substr(0, comma), page)) return true;
    if (comma == std::string_view::npos) break;
    selection.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace reports
