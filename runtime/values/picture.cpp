/*
 * Picture turns a written picture into one of five forms held in a variant, and forwards width,
 * format and read to that form. parse picks the form from the first letter after an optional '@'.
 * format hands text and pattern forms the plain text of any value, but number, date and time forms
 * accept only the numeric alternatives they can show. formatDate and formatTime parse their
 * picture on every call and refuse a picture of any other kind.
 */
#include "runtime/values/picture.h"

#include "runtime/values/text.h"
#include "runtime/values/value_error.h"

namespace runtime {
namespace {

using picture_text::concat;

// Lets one std::visit take a separate lambda per alternative; the deduction guide below builds it
// from the lambdas' types.
template <typename... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

std::string_view described(const PictureValue& value) {
  // The indexes follow the order of PictureValue: int64, Decimal, then text.
  switch (value.index()) {
    case 0: return "un número entero"_cp;
    case 1: return "un número con decimales"_cp;
    default: return "un texto";
  }
}

[[noreturn]] void cannotShow(const std::string& picture, const PictureValue& value) {
  throw ValueError(concat({"La máscara "_cp, picture, " no puede mostrar ", described(value), "."}));
}

// Text and pattern pictures show numbers as their plain text ("1234", "-12.50").
std::string plainText(const PictureValue& value) {
  return std::visit(Overloaded{[](std::int64_t n) { return std::to_string(n); },
                               [](const Decimal& d) { return d.toString(); }, [](const std::string& s) { return s; }},
                    value);
}

}  // namespace

std::optional<Picture> Picture::parse(std::string_view picture) {
  // The '@' is dropped only for choosing and parsing the form; text_ keeps the picture exactly as
  // it was given.
  const std::string_view body = picture.substr(!picture.empty() && picture.front() == '@' ? 1 : 0);
  if (body.empty()) return std::nullopt;
  const std::string lowered = lower(body);
  // rest starts after the kind letter, so for "N-14.2" the number form sees "-14.2".
  const std::string_view rest = std::string_view(lowered).substr(1);
  auto make = [&](auto form) -> std::optional<Picture> {
    if (!form) return std::nullopt;
    return Picture(std::string(picture), Form(std::move(*form)));
  };
  switch (lowered.front()) {
    case 's': return make(TextPicture::parse(rest));
    case 'n': return make(NumberPicture::parse(rest));
    case 'd': return make(DatePicture::parse(rest));
    case 't': return make(TimePicture::parse(rest));
    // The pattern form gets body rather than the lowered copy, so its leading letter and layout
    // keep the case they were written in.
    case 'p': return make(PatternPicture::parse(body));
    default: return std::nullopt;
  }
}

int Picture::width() const {
  // Text and number forms keep width as a field; dates, times and patterns compute it.
  return std::visit(Overloaded{[](const TextPicture& p) { return p.width; },
                               [](const NumberPicture& p) { return p.width; }, [](const auto& p) { return p.width(); }},
                    form_);
}

std::string Picture::format(const PictureValue& value) const {
  return std::visit(Overloaded{[&](const TextPicture& p) { return p.format(plainText(value)); },
                               [&](const PatternPicture& p) { return p.format(plainText(value)); },
                               [&](const NumberPicture& p) {
                                 // An int64 goes through Decimal, so integer and decimal values
                                 // share one number formatter.
                                 if (const auto* n = std::get_if<std::int64_t>(&value)) return p.format(Decimal(*n));
                                 if (const auto* d = std::get_if<Decimal>(&value)) return p.format(*d);
                                 // cannotShow never returns, so this lambda needs no return after
                                 // it.
                                 cannotShow(text_, value);
                               },
                               [&](const auto& p) {  // dates and times
                                 if (const auto* n = std::get_if<std::int64_t>(&value)) return p.format(*n);
                                 cannotShow(text_, value);
                               }},
                    form_);
}

std::variant<PictureValue, std::string> Picture::read(std::string_view text) const {
  return std::visit([&](const auto& p) { return p.read(text); }, form_);
}

namespace {

std::string formatAs(Picture::Kind kind, std::string_view what, std::int64_t value, std::string_view picture) {
  const auto parsed = Picture::parse(picture);
  // A picture that fails to parse and one of the wrong kind give the same message.
  if (!parsed || parsed->kind() != kind) {
    throw ValueError(concat({"\"", picture, "\" no es una máscara de "_cp, what, "."}));
  }
  return parsed->format(value);
}

}  // namespace

std::string formatDate(Date date, std::string_view picture) {
  return formatAs(Picture::Kind::Calendar, "fecha", date, picture);
}

std::string formatTime(Time time, std::string_view picture) {
  return formatAs(Picture::Kind::Clock, "hora", time, picture);
}

}  // namespace runtime
