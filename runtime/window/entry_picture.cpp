#include "runtime/window/entry_picture.h"

#include <cctype>

namespace runtime {
namespace {

std::string groupThousands(std::string digits) {
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ".");
  return digits;
}

// "1.234,56", "1234.56", "1,234.56": the last mark is the decimal one unless it only groups three digits.
std::string normalizeNumber(std::string_view text) {
  const auto lastDot = text.rfind('.');
  const auto lastComma = text.rfind(',');
  char decimalMark = 0;
  if (lastDot != std::string_view::npos && lastComma != std::string_view::npos) {
    decimalMark = lastDot > lastComma ? '.' : ',';
  } else if (lastComma != std::string_view::npos) {
    decimalMark = text.find(',') == lastComma ? ',' : 0;
  } else if (lastDot != std::string_view::npos) {
    const bool groupsThree = text.find('.') == lastDot && text.size() - lastDot - 1 == 3;
    decimalMark = text.find('.') == lastDot && !groupsThree ? '.' : 0;
  }
  std::string out;
  for (char c : text) {
    if (c == decimalMark) out += '.';
    else if (c != '.' && c != ',') out += c;
  }
  return out;
}

}  // namespace

EntryPicture::EntryPicture(std::string_view picture) : picture_(picture) {
  std::string_view p = picture;
  if (!p.empty() && p.front() == '@') p.remove_prefix(1);
  if (p.empty()) return;
  const char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(p.front())));
  p.remove_prefix(1);
  if (kind == 's') {
    kind_ = Kind::Text;
    width_ = std::atoi(std::string(p).c_str());
  } else if (kind == 'n') {
    kind_ = Kind::Number;
    if (!p.empty() && p.front() == '-') { negative_ = true; p.remove_prefix(1); }
    if (!p.empty() && (p.back() == 'B' || p.back() == 'b')) { blankZero_ = true; p.remove_suffix(1); }
    const auto dot = p.find('.');
    width_ = std::atoi(std::string(p.substr(0, dot)).c_str());
    if (dot != std::string_view::npos) places_ = std::atoi(std::string(p.substr(dot + 1)).c_str());
  }
}

std::string EntryPicture::format(const ControlValue& value) const {
  if (kind_ == Kind::Plain) return std::string(clip(plainText(value)));
  if (kind_ == Kind::Text) {
    std::string text(clip(plainText(value)));
    if (width_ > 0 && static_cast<int>(text.size()) > width_) text.resize(static_cast<std::size_t>(width_));
    return text;
  }
  const Decimal number = toDecimal(value).rounded(places_);
  if (blankZero_ && number.isZero()) return {};
  std::string plain = (number.isNegative() ? -number : number).toString(places_);
  const auto dot = plain.find('.');
  std::string text = groupThousands(plain.substr(0, dot));
  if (dot != std::string::npos) text += "," + plain.substr(dot + 1);
  if (number.isNegative()) text = "-" + text;
  if (width_ > 0 && static_cast<int>(text.size()) > width_) return std::string(static_cast<std::size_t>(width_), '#');
  return text;
}

std::variant<ControlValue, std::string> EntryPicture::read(std::string_view typed) const {
  if (kind_ == Kind::Plain) return ControlValue(std::string(typed));
  if (kind_ == Kind::Text) {
    if (width_ > 0 && static_cast<int>(clip(typed).size()) > width_) {
      return std::string("El texto tiene más de "_cp) + std::to_string(width_) + " caracteres.";
    }
    return ControlValue(std::string(clip(typed)));
  }
  std::string_view text = clip(typed);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.empty()) return places_ > 0 ? ControlValue(Decimal::cents(0)) : ControlValue(std::int64_t{0});
  const auto parsed = Decimal::parse(normalizeNumber(text));
  if (!parsed) return "\"" + std::string(text) + std::string("\" no es un número válido."_cp);
  if (parsed->isNegative() && !negative_) return std::string("No se admiten números negativos."_cp);
  if (parsed->rounded(places_) != *parsed) return std::string("El número admite "_cp) + std::to_string(places_) + " decimales.";
  if (format(*parsed).find('#') != std::string::npos) return std::string("El número es demasiado grande."_cp);
  if (places_ > 0) return ControlValue(parsed->rounded(places_));
  return ControlValue(parsed->truncated());
}

}  // namespace runtime
