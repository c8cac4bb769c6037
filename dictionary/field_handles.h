#pragma once
// Typed handles on a field of the calling thread's record buffer. A handle is a constant (see fields.h);
// reading converts it to the field's value, assigning writes the field:
//   COM1::RAZONSOCIAL = "Almacén"_cp;   std::int32_t id = COM1::ID;   Decimal d = CTA2::DEPOSIART100;
// Text is Windows-1252, cut or blank-padded to the width; a decimal that does not fit raises ValueError.

#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/records.h"
#include "runtime/values/decimal.h"
#include "runtime/values/text.h"
#include "runtime/values/value_error.h"

namespace dictionary {

class FieldHandle {
 public:
  constexpr FieldHandle(Table table, const runtime::FieldDef* def) : table_(table), def_(def) {}
  constexpr Table table() const { return table_; }
  constexpr const runtime::FieldDef& def() const { return *def_; }
  runtime::RecordBuffer& buffer() const { return record(table_); }

 private:
  Table table_;
  const runtime::FieldDef* def_;
};

class LongField : public FieldHandle {
 public:
  static constexpr runtime::FieldType kType = runtime::FieldType::Long;
  using FieldHandle::FieldHandle;
  std::int32_t get() const { return buffer().getLong(def()); }
  operator std::int32_t() const { return get(); }  // NOLINT: a field reads as its value
  const LongField& operator=(std::int32_t value) const {
    buffer().setLong(def(), value);
    return *this;
  }
};

class ByteField : public FieldHandle {
 public:
  static constexpr runtime::FieldType kType = runtime::FieldType::Byte;
  using FieldHandle::FieldHandle;
  std::uint8_t get() const { return buffer().getByte(def()); }
  operator std::uint8_t() const { return get(); }  // NOLINT
  const ByteField& operator=(int value) const {
    if (value < 0 || value > 255) {
      throw runtime::ValueError("El valor " + std::to_string(value) + " no entra en un campo de 0 a 255.");
    }
    buffer().setByte(def(), static_cast<std::uint8_t>(value));
    return *this;
  }
};

class StringField : public FieldHandle {
 public:
  static constexpr runtime::FieldType kType = runtime::FieldType::String;
  using FieldHandle::FieldHandle;
  std::string_view get() const { return buffer().getString(def()); }  // the full width, blanks included
  std::string_view clipped() const { return runtime::clip(get()); }
  operator std::string_view() const { return get(); }  // NOLINT
  const StringField& operator=(std::string_view cp1252) const {
    buffer().setString(def(), cp1252);
    return *this;
  }
  friend bool operator==(const StringField& f, std::string_view text) { return runtime::equalText(f.get(), text); }
};

class DecimalField : public FieldHandle {
 public:
  static constexpr runtime::FieldType kType = runtime::FieldType::Decimal;
  using FieldHandle::FieldHandle;
  runtime::Decimal get() const { return buffer().getDecimal(def()); }
  operator runtime::Decimal() const { return get(); }  // NOLINT
  const DecimalField& operator=(const runtime::Decimal& value) const {
    buffer().setDecimal(def(), value);
    return *this;
  }
};

class MemoField {
 public:
  constexpr explicit MemoField(Table table) : table_(table) {}
  constexpr Table table() const { return table_; }
  const std::string& get() const { return record(table_).memo(); }
  operator std::string_view() const { return get(); }  // NOLINT
  const MemoField& operator=(std::string_view cp1252) const {
    record(table_).setMemo(cp1252);
    return *this;
  }

 private:
  Table table_;
};

namespace detail {
consteval const runtime::FieldDef* lookup(Table table, std::string_view name, runtime::FieldType type) {
  for (const runtime::FieldDef& f : tableDef(table).fields) {
    if (f.name == name) {
      if (f.type != type) throw "field handle of the wrong type";  // fails compilation
      return &f;
    }
  }
  throw "no such field in the table";  // fails compilation
}
}  // namespace detail

template <class Handle>
consteval Handle field(Table table, std::string_view name) {
  return Handle(table, detail::lookup(table, name, Handle::kType));
}

}  // namespace dictionary
