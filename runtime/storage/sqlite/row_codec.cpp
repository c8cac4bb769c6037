#include "runtime/storage/sqlite/row_codec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "runtime/values/decimal.h"
#include "runtime/values/number_picture.h"
#include "runtime/values/record_buffer.h"
#include "runtime/values/text.h"

namespace runtime::storage::sqlite {
namespace {

Status doesNotFit(const FieldDef& field, std::string_view why) {
  return Status::failure(ErrorCode::ValueDoesNotFit,
                         "El valor de " + toUtf8(field.name) + " no cabe en el campo: " + std::string(why) + ".");
}

// A stored value as a result column or as a function's argument reads it.
struct ColumnValue {
  sqlite3_stmt* statement;
  int column;
  int type() const { return sqlite3_column_type(statement, column); }
  std::int64_t integer() const { return sqlite3_column_int64(statement, column); }
  const unsigned char* text() const { return sqlite3_column_text(statement, column); }
  int bytes() const { return sqlite3_column_bytes(statement, column); }
};
struct ArgumentValue {
  sqlite3_value* value;
  int type() const { return sqlite3_value_type(value); }
  std::int64_t integer() const { return sqlite3_value_int64(value); }
  const unsigned char* text() const { return sqlite3_value_text(value); }
  int bytes() const { return sqlite3_value_bytes(value); }
};

template <typename Value>
Status readInteger(const Value& stored, const FieldDef& field, char* out) {
  // An integer column keeps a whole number that another program wrote as a text or a real as that, so
  // anything but an integer (or NULL) here is not a number of the field: it is not read as 0.
  if (stored.type() != SQLITE_INTEGER && stored.type() != SQLITE_NULL) {
    return Status::failure(ErrorCode::ValueDoesNotFit,
                           "El valor guardado en " + toUtf8(field.name) + " no se puede leer: no es un número entero.");
  }
  const std::int64_t value = stored.integer();
  switch (field.type) {
    case FieldType::Long:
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
      static constexpr auto kLimits = [] {
        std::array<std::int64_t, 19> limits{};
        std::int64_t limit = 1;
        for (auto& l : limits) {
          l = limit;
          if (limit <= std::numeric_limits<std::int64_t>::max() / 10) limit *= 10;
        }
        return limits;
      }();
      const std::int64_t limit = kLimits[static_cast<std::size_t>(field.digits())];
      if (value <= -limit || value >= limit) {
        return doesNotFit(field, shownNumber(Decimal::cents(value), 2) + " tiene demasiados dígitos");
      }
      packCents(value, std::span<char>(out, field.size));
      return {};
    }
  }
}

template <typename Value>
Status readText(const Value& stored, const FieldDef& field, char* out) {
  const auto* text = reinterpret_cast<const char*>(stored.text());
  const std::string_view utf8(text != nullptr ? text : "", static_cast<std::size_t>(stored.bytes()));
  const std::string_view clipped = clip(utf8);
  // Most stored text is plain ASCII, which is the same in both encodings.
  if (clipped.size() <= field.size &&
      std::all_of(clipped.begin(), clipped.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::copy(clipped.begin(), clipped.end(), out);
    std::fill(out + clipped.size(), out + field.size, ' ');
    return {};
  }
  std::size_t written = 0;
  for (std::size_t i = 0; i < clipped.size();) {
    char c = 0;
    if (!nextCp1252(clipped, i, c)) return doesNotFit(field, "el texto guardado tiene caracteres no admitidos");
    if (written == field.size) return doesNotFit(field, "el texto guardado es más largo que el campo");
    out[written++] = c;
  }
  std::fill(out + written, out + field.size, ' ');
  return {};
}

template <typename Value>
Status readStored(const Value& stored, const FieldDef& field, std::span<char> bytes) {
  // A NULL (written by another program) reads as an empty text or zero, as a cleared field holds.
  char* out = bytes.data() + field.offset;
  return field.type == FieldType::String ? readText(stored, field, out) : readInteger(stored, field, out);
}

}  // namespace

Status bindField(sqlite3_stmt* statement, int index, const FieldDef& field, std::span<const char> bytes) {
  const char* at = bytes.data() + field.offset;
  int rc = SQLITE_OK;
  switch (field.type) {
    case FieldType::Long: rc = sqlite3_bind_int64(statement, index, loadLong(at)); break;
    case FieldType::Byte: rc = sqlite3_bind_int64(statement, index, static_cast<unsigned char>(*at)); break;
    case FieldType::Decimal: {
      Decimal value;
      try {
        value = unpackDecimal(std::span<const char>(at, field.size));
      } catch (const ValueError& e) {
        return doesNotFit(field, e.what());
      }
      rc = sqlite3_bind_int64(statement, index, static_cast<std::int64_t>(value.unitsAt(2)));
      break;
    }
    case FieldType::String: {
      const std::string utf8 = toUtf8(clip({at, field.size}));
      rc = sqlite3_bind_text(statement, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
      break;
    }
  }
  if (rc != SQLITE_OK)
    return Status::failure(ErrorCode::DriverFailure, "No se pudo pasar el campo " + toUtf8(field.name));
  return {};
}

Status bindRecord(sqlite3_stmt* statement, int first, const TableDef& table, std::span<const char> bytes,
                  const std::string& memo) {
  int index = first;
  for (const FieldDef& field : table.fields) {
    if (Status s = bindField(statement, index++, field, bytes); !s.ok()) return s;
  }
  if (table.hasMemo()) {
    const std::string utf8 = toUtf8(memo);
    if (sqlite3_bind_text(statement, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
      return Status::failure(ErrorCode::DriverFailure, "No se pudo pasar el memo " + toUtf8(table.memo));
    }
  }
  return {};
}

Status readField(sqlite3_stmt* statement, int column, const FieldDef& field, std::span<char> bytes) {
  return readStored(ColumnValue{statement, column}, field, bytes);
}

Status readField(sqlite3_value* value, const FieldDef& field, std::span<char> bytes) {
  return readStored(ArgumentValue{value}, field, bytes);
}

Status readRecord(sqlite3_stmt* statement, int first, const TableDef& table, std::span<char> bytes, std::string& memo) {
  int column = first;
  for (const FieldDef& field : table.fields) {
    if (Status status = readField(statement, column++, field, bytes); !status.ok()) return status;
  }
  memo.clear();
  if (table.hasMemo()) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const std::string_view utf8(text != nullptr ? text : "",
                                static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    for (std::size_t i = 0; i < utf8.size();) {
      char c = 0;
      if (!nextCp1252(utf8, i, c) || memo.size() == TableDef::kMemoSize) {
        return Status::failure(
            ErrorCode::ValueDoesNotFit,
            "El memo " + toUtf8(table.memo) + " guardado no cabe en el registro o tiene caracteres no admitidos.");
      }
      memo += c;
    }
  }
  return {};
}

int recordColumns(const TableDef& table) { return static_cast<int>(table.fields.size()) + (table.hasMemo() ? 1 : 0); }

}  // namespace runtime::storage::sqlite
