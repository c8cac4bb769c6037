#pragma once
// The value a control shows or edits, and the binding of a control to the program variable or record field
// behind it. A value is a whole number (dates and times are day numbers and hundredths), a Decimal or a
// Windows-1252 text; a binding reads and writes its target on the procedure's own thread.
//
// bind() takes any variable the program uses: integers, Decimal, PackedDecimal, FixedString, std::string,
// and anything with get() and assignment (record field handles, process-wide shared values).

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "runtime/values/decimal.h"
#include "runtime/values/picture_value.h"
#include "runtime/values/text.h"
#include "runtime/values/value_error.h"

namespace runtime {

using ControlValue = PictureValue;

// Text of a value as a plain (pictureless) display, and the conversions a binding makes when the value
// comes from a picture of another kind than the variable. They raise ValueError when the value does not fit.
std::string plainText(const ControlValue& value);
std::int64_t toWhole(const ControlValue& value);
Decimal toDecimal(const ControlValue& value);
bool isZeroOrBlank(const ControlValue& value);

class Binding {
 public:
  Binding() = default;
  Binding(std::function<ControlValue()> get, std::function<void(const ControlValue&)> set)
      : get_(std::move(get)), set_(std::move(set)) {}
  explicit operator bool() const { return static_cast<bool>(get_); }
  ControlValue get() const { return get_(); }
  void set(const ControlValue& value) const { set_(value); }  // ValueError when the variable cannot hold it

 private:
  std::function<ControlValue()> get_;
  std::function<void(const ControlValue&)> set_;
};

namespace detail {

template <class T>
concept Cell = requires(T& t) {
  t.get();
};

template <class T>
decltype(auto) readTarget(T& target) {
  if constexpr (Cell<T>)
    return target.get();
  else
    return static_cast<const T&>(target);
}

inline ControlValue asValue(const Decimal& d) { return d; }
template <int N>
ControlValue asValue(const PackedDecimal<N>& d) {
  return d.value();
}
template <std::size_t N>
ControlValue asValue(const FixedString<N>& s) {
  return std::string(s.view());
}
inline ControlValue asValue(std::string_view s) { return std::string(s); }
template <std::integral I>
ControlValue asValue(I i) {
  return static_cast<std::int64_t>(i);
}

template <class V>
auto convertFor(const ControlValue& value) {
  using Plain = std::remove_cvref_t<V>;
  if constexpr (std::is_integral_v<Plain>) {
    const std::int64_t whole = toWhole(value);
    if (whole < std::numeric_limits<Plain>::min() || whole > std::numeric_limits<Plain>::max()) {
      throw ValueError("El valor " + std::to_string(whole) + " no entra en la variable.");
    }
    return static_cast<Plain>(whole);
  } else if constexpr (std::is_convertible_v<Decimal, Plain> || std::is_same_v<Plain, Decimal>) {
    return toDecimal(value);
  } else {
    return plainText(value);
  }
}

}  // namespace detail

template <class T>
Binding bind(T& target) {
  return Binding([&target] { return detail::asValue(detail::readTarget(target)); },
                 [&target](const ControlValue& value) {
                   using V = decltype(detail::readTarget(target));
                   auto converted = detail::convertFor<V>(value);
                   if constexpr (std::is_same_v<decltype(converted), std::string>)
                     target = std::string_view(converted);
                   else
                     target = converted;
                 });
}

}  // namespace runtime
