/*
 * Converts a field of a fixed-size record buffer to and from the value its SQL column holds,
 * checking every stored value against the field instead of cutting it. columnValue reads a
 * record's field into a ColumnValue, and storeInteger, storeText and storeMemo write a column's
 * value back into the record bytes or memo. A failed check becomes a ValueDoesNotFit status that
 * names the field.
 */
#include "runtime/storage/field_codec.h"

#include <algorithm>
#include <array>
#include <limits>

#include "runtime/values/decimal.h"
#include "runtime/values/number_picture.h"
#include "runtime/values/record_buffer.h"
#include "runtime/values/text.h"

namespace runtime::storage {
namespace {

// 10^digits, up to the largest power of ten an int64 holds.
constexpr auto kLimits = [] {
  // Entry i holds 10^i for i from 0 to 18, so there are 19 entries.
  std::array<std::int64_t, 19> limits{};
  std::int64_t limit = 1;
  for (auto& l : limits) {
    l = limit;
    // The guard stops at 10^18: multiplying it by 10 would overflow an int64, so the loop ends
    // without multiplying again.
    if (limit <= std::numeric_limits<std::int64_t>::max() / 10) limit *= 10;
  }
  return limits;
}();

}  // namespace

Status doesNotFit(const FieldDef& field, std::string_view why) {
  return Status::failure(ErrorCode::ValueDoesNotFit,
                         "El valor de " + toUtf8(field.name) + " no cabe en el campo: " + std::string(why) + ".");
}

Status notAnInteger(const FieldDef& field) {
  return Status::failure(ErrorCode::ValueDoesNotFit,
                         "El valor guardado en " + toUtf8(field.name) + " no se puede leer: no es un número entero.");
}

Status columnValue(const FieldDef& field, std::span<const char> bytes, ColumnValue& value) {
  const char* at = bytes.data() + field.offset;
  // Only STRING fields give text; the other types give integer and leave text as it was.
  value.isText = field.type == FieldType::String;
  switch (field.type) {
    case FieldType::Long: value.integer = loadLong(at); break;
    case FieldType::Byte: value.integer = static_cast<unsigned char>(*at); break;
    case FieldType::Decimal: {
      try {
        // The packed decimal is read as hundredths, so the column holds cents.
        value.integer = static_cast<std::int64_t>(unpackDecimal(std::span<const char>(at, field.size)).unitsAt(2));
      } catch (const ValueError& e) {
        return doesNotFit(field, e.what());
      }
      break;
    }
    // Trailing blanks are clipped before the text is converted to UTF-8.
    case FieldType::String: value.text = toUtf8(clip({at, field.size})); break;
  }
  return {};
}

std::string memoColumn(const std::string& memo) { return toUtf8(memo); }

Status storeInteger(std::int64_t value, const FieldDef& field, char* out) {
  switch (field.type) {
    case FieldType::Long:
      // A LONG is stored as a 32-bit integer, so any int64 outside that range is refused.
      if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return doesNotFit(field, std::to_string(value) + " está fuera del rango de un LONG");
      }
      storeLong(out, static_cast<std::int32_t>(value));
      return {};
    case FieldType::Byte:
      if (value < 0 || value > 255) return doesNotFit(field, std::to_string(value) + " está fuera de 0..255");
      *out = static_cast<char>(value);
      return {};
    default: {
      // The magnitude must stay below 10^digits, with digits capped at 18. For example, with
      // digits() 5 the limit is 100000: 99999 and -99999 fit, while 100000 and -100000 are
      // refused.
      const std::int64_t limit = kLimits[static_cast<std::size_t>(std::min(field.digits(), 18))];
      if (value <= -limit || value >= limit) {
        return doesNotFit(field, shownNumber(Decimal::cents(value), 2) + " tiene demasiados dígitos");
      }
      packCents(value, std::span<char>(out, field.size));
      return {};
    }
  }
}

Status storeText(std::string_view utf8, const FieldDef& field, char* out) {
  const std::string_view clipped = clip(utf8);
  // Most stored text is plain ASCII, which is the same in both encodings.
  if (clipped.size() <= field.size &&
      std::all_of(clipped.begin(), clipped.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    // Text that is all ASCII and fits is copied byte for byte and filled with blanks to the
    // field's size.
    std::copy(clipped.begin(), clipped.end(), out);
    std::fill(out + clipped.size(), out + field.size, ' ');
    return {};
  }
  std::size_t written = 0;
  for (std::size_t i = 0; i < clipped.size();) {
    char c = 0;
    // nextCp1252 converts one code point starting at i and moves i past it. A character that has
    // no single byte in that encoding fails the whole store.
    if (!nextCp1252(clipped, i, c)) return doesNotFit(field, "el texto guardado tiene caracteres no admitidos");
    // The check comes before each byte is written, so text of exactly field.size characters still
    // fits.
    if (written == field.size) return doesNotFit(field, "el texto guardado es más largo que el campo");
    out[written++] = c;
  }
  std::fill(out + written, out + field.size, ' ');
  return {};
}

Status storeMemo(std::string_view utf8, const TableDef& table, std::string& memo) {
  memo.clear();
  for (std::size_t i = 0; i < utf8.size();) {
    char c = 0;
    // The memo is cleared first, so a failure leaves it holding only the characters converted so
    // far. The size check comes before each append, so at most kMemoSize characters are accepted.
    if (!nextCp1252(utf8, i, c) || memo.size() == TableDef::kMemoSize) {
      return Status::failure(ErrorCode::ValueDoesNotFit, "El memo " + toUtf8(table.memo) +
                                                             " guardado no cabe en el registro o tiene caracteres no "
                                                             "admitidos.");
    }
    memo += c;
  }
  return {};
}

}  // namespace runtime::storage
