#pragma once
// The display picture of a control ("s50", "n-17.2", "n4B", ...): formats the control's value for the screen
// and reads typed text back into a value, or gives the Spanish reason why the text is refused.
// An empty picture shows and reads plain text.

#include <string>
#include <string_view>
#include <variant>

#include "runtime/window/control_value.h"

namespace runtime {

class EntryPicture {
 public:
  EntryPicture() = default;
  explicit EntryPicture(std::string_view picture);

  std::string format(const ControlValue& value) const;
  std::variant<ControlValue, std::string> read(std::string_view text) const;
  // Numbers are shown right-aligned.
  bool numeric() const { return kind_ == Kind::Number; }
  const std::string& text() const { return picture_; }

 private:
  enum class Kind { Plain, Text, Number };
  std::string picture_;
  Kind kind_ = Kind::Plain;
  int width_ = 0;
  int places_ = 0;
  bool negative_ = false;
  bool blankZero_ = false;
};

}  // namespace runtime
