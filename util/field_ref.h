#pragma once
// A reference to a record field of any type (a dictionary field handle) or to a plain variable (LONG number,
// Decimal, text), read and written as a FieldValue. Writing converts the way the runtime's assignment does: a
// text into a number field takes the number it holds (0 when none, the integer part for a LONG), a number
// into a text field takes its digits.

#include <cstdint>
#include <functional>
#include <string>

#include "dictionary/field_handles.h"
#include "runtime/values/decimal.h"
#include "runtime/values/record_buffer.h"
#include "runtime/values/text.h"

namespace util {

struct FieldValue {
  bool isText = false;
  runtime::Decimal number;
  std::string text;  // Windows-1252, trailing blanks dropped

  static FieldValue ofNumber(const runtime::Decimal& value) { return {false, value, {}}; }
  static FieldValue ofText(std::string_view value) { return {true, {}, std::string(runtime::clip(value))}; }
  runtime::Decimal asNumber() const;
  std::string asText() const;
};

// Equal as the runtime compares: texts without trailing blanks, a text against a number as a number when it
// holds one. With exact false both sides compare as upper-case text.
bool equalValues(const FieldValue& a, const FieldValue& b, bool exact = true);

class FieldRef {
 public:
  FieldRef(const dictionary::LongField& field);     // NOLINT: any field converts to a reference
  FieldRef(const dictionary::ByteField& field);     // NOLINT
  FieldRef(const dictionary::StringField& field);   // NOLINT
  FieldRef(const dictionary::DecimalField& field);  // NOLINT
  FieldRef(const dictionary::MemoField& field);     // NOLINT
  FieldRef(std::int32_t& variable);                 // NOLINT
  FieldRef(runtime::Decimal& variable);             // NOLINT
  FieldRef(std::string& variable);                  // NOLINT
  template <std::size_t N>
  FieldRef(runtime::FixedString<N>& variable)  // NOLINT
      : get_([&variable] { return FieldValue::ofText(variable.view()); }),
        set_([&variable](const FieldValue& v) { variable = v.asText(); }),
        isText_(true) {}

  // A field of a record buffer given by its layout (a key component the program has no handle for).
  static FieldRef ofRecord(runtime::RecordBuffer& record, const runtime::FieldDef& field);

  FieldValue get() const { return get_(); }
  void set(const FieldValue& value) const { set_(value); }
  // Blank text or zero, as the field's type has it.
  FieldValue emptyValue() const { return isText_ ? FieldValue::ofText({}) : FieldValue::ofNumber(0); }
  void clear() const { set(emptyValue()); }

 private:
  FieldRef(std::function<FieldValue()> get, std::function<void(const FieldValue&)> set, bool isText)
      : get_(std::move(get)), set_(std::move(set)), isText_(isText) {}

  std::function<FieldValue()> get_;
  std::function<void(const FieldValue&)> set_;
  bool isText_;
};

}  // namespace util
