#pragma once
// The display picture of a control ("s50", "n-17.2", "n4B", "d6", "P##-########-#P"...): the text a control
// shows for its value and the value typed text means, or the Spanish reason it is refused. The text of a
// control carries no padding (the widget aligns it); a control without a known picture shows plain text.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/values/picture.h"
#include "runtime/window/control_value.h"

namespace runtime {

class EntryPicture {
 public:
  EntryPicture() = default;
  explicit EntryPicture(std::string_view picture);

  std::string format(const ControlValue& value) const;
  PictureEntry read(std::string_view text) const;
  // Numbers, dates and times are shown right-aligned.
  bool numeric() const;
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::optional<Picture> picture_;
};

}  // namespace runtime
