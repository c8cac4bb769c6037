/*
 * Pairs a picture's text with its parsed Picture, if any. Without one, a value shows as clipped
 * plain text and any typed text is accepted as it is. With one, formatting and reading go to the
 * Picture.
 */
#include "runtime/window/entry_picture.h"

namespace runtime {

EntryPicture::EntryPicture(std::string_view picture) : text_(picture), picture_(Picture::parse(picture)) {}

std::string EntryPicture::format(const ControlValue& value) const {
  if (!picture_) return std::string(clip(plainText(value)));
  const std::string shown = picture_->format(value);
  // Numeric displays lose blanks on both sides, and other displays only trailing ones.
  return std::string(numeric() ? picture_text::trimBlanks(shown) : clip(shown));
}

PictureEntry EntryPicture::read(std::string_view text) const {
  if (!picture_) return accepted(std::string(text));
  return picture_->read(text);
}

bool EntryPicture::numeric() const {
  return picture_ && picture_->kind() != Picture::Kind::Text && picture_->kind() != Picture::Kind::Pattern;
}

}  // namespace runtime
