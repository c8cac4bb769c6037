/*
 * Implements number/text conversion between field values and the read and write closures behind
 * each kind of field reference. Each FieldRef constructor wraps three things: a getter that builds
 * a FieldValue from the field, a setter that converts the incoming value through asNumber, asText
 * or longOf, and a flag saying whether the field is text, which emptyValue uses. Dictionary
 * handles are captured by value. Plain variables and record buffers are captured by reference, so
 * they must outlive the reference.
 */
#include "util/field_ref.h"

#include "runtime/expressions/expression_value.h"

namespace util {
namespace {

// Takes the integer part through truncated and narrows it to 32 bits; a text holding no number
// gives 0 through asNumber.
std::int32_t longOf(const FieldValue& value) { return static_cast<std::int32_t>(value.asNumber().truncated()); }

}  // namespace

runtime::Decimal FieldValue::asNumber() const {
  if (!isText) return number;
  // A text that holds no number reads as 0, so "abc" becomes 0; numberInText decides what counts
  // as a number.
  return runtime::numberInText(text).value_or(runtime::Decimal(0));
}

std::string FieldValue::asText() const {
  if (isText) return text;
  return std::string(runtime::NumberText(number).view());
}

bool equalValues(const FieldValue& a, const FieldValue& b, bool exact) {
  // Inexact comparison ignores kinds: both sides become text and are upper-cased, so "abc" equals
  // "ABC" and a number compares by its digits.
  if (!exact) return runtime::upper(a.asText()) == runtime::upper(b.asText());
  if (a.isText && b.isText) return runtime::equalText(a.text, b.text);
  if (!a.isText && !b.isText) return a.number == b.number;
  // For mixed kinds, pick out the text side and the number side so that the result does not depend
  // on argument order.
  const FieldValue& text = a.isText ? a : b;
  const FieldValue& number = a.isText ? b : a;
  // A text holding a number compares numerically with the other side; any other text compares as
  // text against the number's digits.
  if (const auto held = runtime::numberInText(text.text)) return *held == number.number;
  return runtime::equalText(text.text, number.asText());
}

FieldRef::FieldRef(const dictionary::LongField& field)
    : FieldRef([field] { return FieldValue::ofNumber(field.get()); },
               [field](const FieldValue& v) { field = longOf(v); }, false) {}

FieldRef::FieldRef(const dictionary::ByteField& field)
    : FieldRef([field] { return FieldValue::ofNumber(field.get()); },
               [field](const FieldValue& v) { field = static_cast<int>(longOf(v)); }, false) {}

FieldRef::FieldRef(const dictionary::StringField& field)
    : FieldRef([field] { return FieldValue::ofText(field.get()); },
               [field](const FieldValue& v) { field = v.asText(); }, true) {}

FieldRef::FieldRef(const dictionary::DecimalField& field)
    : FieldRef([field] { return FieldValue::ofNumber(field.get()); },
               [field](const FieldValue& v) { field = v.asNumber(); }, false) {}

FieldRef::FieldRef(const dictionary::MemoField& field)
    : FieldRef([field] { return FieldValue::ofText(field.get()); },
               [field](const FieldValue& v) { field = v.asText(); }, true) {}

FieldRef::FieldRef(std::int32_t& variable)
    : FieldRef([&variable] { return FieldValue::ofNumber(variable); },
               [&variable](const FieldValue& v) { variable = longOf(v); }, false) {}

FieldRef::FieldRef(runtime::Decimal& variable)
    : FieldRef([&variable] { return FieldValue::ofNumber(variable); },
               [&variable](const FieldValue& v) { variable = v.asNumber(); }, false) {}

FieldRef::FieldRef(std::string& variable)
    : FieldRef([&variable] { return FieldValue::ofText(variable); },
               [&variable](const FieldValue& v) { variable = v.asText(); }, true) {}

// The getter and setter are chosen once, by the layout's type. Both closures keep references to
// record and field, so these must outlive the returned reference.
FieldRef FieldRef::ofRecord(runtime::RecordBuffer& record, const runtime::FieldDef& field) {
  using runtime::FieldType;
  switch (field.type) {
    case FieldType::Long:
      return FieldRef([&record, &field] { return FieldValue::ofNumber(record.getLong(field)); },
                      [&record, &field](const FieldValue& v) { record.setLong(field, longOf(v)); }, false);
    case FieldType::Byte:
      return FieldRef(
          [&record, &field] { return FieldValue::ofNumber(record.getByte(field)); },
          [&record, &field](const FieldValue& v) { record.setByte(field, static_cast<std::uint8_t>(longOf(v))); },
          false);
    case FieldType::Decimal:
      return FieldRef([&record, &field] { return FieldValue::ofNumber(record.getDecimal(field)); },
                      [&record, &field](const FieldValue& v) { record.setDecimal(field, v.asNumber()); }, false);
    // String, and any type not listed in the switch, falls through to the text accessors below.
    case FieldType::String: break;
  }
  return FieldRef([&record, &field] { return FieldValue::ofText(record.getString(field)); },
                  [&record, &field](const FieldValue& v) { record.setString(field, v.asText()); }, true);
}

}  // namespace util
