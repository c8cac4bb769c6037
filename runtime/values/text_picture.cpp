#include "runtime/values/text_picture.h"

#include <algorithm>

#include "runtime/values/text.h"

namespace runtime {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isPatternMark(char c) { return c == 'P' || c == 'p'; }

}  // namespace

std::optional<TextPicture> TextPicture::parse(std::string_view rest) {
  const auto width = picture_text::takeCount(rest);
  if (!width || !rest.empty()) return std::nullopt;
  return TextPicture{*width};
}

std::string TextPicture::format(std::string_view value) const {
  std::string out(value.substr(0, static_cast<std::size_t>(width)));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

PictureEntry TextPicture::read(std::string_view text) const {
  // Trailing blanks carry nothing in a fixed-width field; leading ones are part of the text.
  const std::string_view kept = clip(text);
  if (static_cast<int>(kept.size()) > width) {
    return refused(picture_text::concat({"El texto tiene ", std::to_string(kept.size()),
                                         " caracteres y el campo admite como máximo "_cp, std::to_string(width), "."}));
  }
  return accepted(std::string(kept));
}

std::optional<PatternPicture> PatternPicture::parse(std::string_view picture) {
  PatternPicture pattern;
  if (picture.size() >= 3 && (picture.back() == 'B' || picture.back() == 'b') &&
      isPatternMark(picture[picture.size() - 2])) {
    pattern.blankWhenEmpty = true;
    picture.remove_suffix(1);
  }
  if (picture.size() < 2 || !isPatternMark(picture.front()) || !isPatternMark(picture.back())) return std::nullopt;
  pattern.layout = std::string(picture.substr(1, picture.size() - 2));
  pattern.digitCount = static_cast<int>(std::count(pattern.layout.begin(), pattern.layout.end(), '#'));
  if (pattern.digitCount == 0) return std::nullopt;
  return pattern;
}

std::string PatternPicture::format(std::string_view value) const {
  value = clip(value);
  if (value.empty() && blankWhenEmpty) return picture_text::blanks(width());
  // Blanks and the pattern's own literal characters in a stored value (written by hand or by another
  // program) are skipped; any other character, or more digits than the pattern holds, would be hidden or
  // misread, so the value shows as not fitting.
  std::string digits;
  for (char c : value) {
    if (isDigit(c))
      digits += c;
    else if (c != ' ' && !isLiteral(c))
      return picture_text::overflowMark(width());
  }
  if (static_cast<int>(digits.size()) > digitCount) return picture_text::overflowMark(width());
  std::string out = layout;
  std::size_t next = 0;
  for (char& c : out) {
    if (c == '#') c = next < digits.size() ? digits[next++] : ' ';
  }
  return out;
}

bool PatternPicture::matchesLayout(std::string_view text) const {
  if (text.size() != layout.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (layout[i] == '#' ? !isDigit(text[i]) : text[i] != layout[i]) return false;
  }
  return true;
}

bool PatternPicture::isLiteral(char c) const { return c != '#' && !isDigit(c) && layout.find(c) != std::string::npos; }

PictureEntry PatternPicture::read(std::string_view text) const {
  text = picture_text::trimBlanks(text);
  // No digits at all, as in the display of an empty value ("  -        - "): the value is empty.
  if (std::all_of(text.begin(), text.end(), [this](char c) { return c == ' ' || isLiteral(c); })) {
    return accepted(std::string());
  }
  if (std::all_of(text.begin(), text.end(), isDigit) && static_cast<int>(text.size()) == digitCount) {
    return accepted(std::string(text));
  }
  if (matchesLayout(text)) {
    std::string digits;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (layout[i] == '#') digits += text[i];
    }
    return accepted(std::move(digits));
  }
  return refused(picture_text::concat({"Se esperan ", picture_text::quantity(digitCount, "dígito"_cp, "dígitos"_cp),
                                       ", solos o con la forma ", layout, "."}));
}

}  // namespace runtime
