#pragma once
// Pictures of text values: "s<n>" plain text of n characters, and "P...P" patterns such as "P##-########-#P"
// where each '#' shows the next digit of the value and other characters are shown as written.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/picture_value.h"

namespace runtime {

struct TextPicture {
  int width = 0;

  // rest: the picture after its 's'.
  static std::optional<TextPicture> parse(std::string_view rest);
  std::string format(std::string_view value) const;  // cut to width, padded with blanks
  PictureEntry read(std::string_view text) const;    // refused when longer than width
};

// The stored value is the digits alone ("20123456786"). Entry takes the digits alone or the whole pattern
// with its literal characters, with exactly as many digits as the pattern has '#'; an entry without any
// digit (blank, or the pattern's display of an empty value) is the empty value.
struct PatternPicture {
  std::string layout;           // between the two P: "##-########-#"
  bool blankWhenEmpty = false;  // "PB" at the end
  int digitCount = 0;

  // picture: the whole picture, as written, without '@' (its literal characters keep their case).
  static std::optional<PatternPicture> parse(std::string_view picture);
  int width() const { return static_cast<int>(layout.size()); }
  std::string format(std::string_view value) const;
  PictureEntry read(std::string_view text) const;

 private:
  bool isLiteral(char c) const;
  bool matchesLayout(std::string_view text) const;
};

}  // namespace runtime
