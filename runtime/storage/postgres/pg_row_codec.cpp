#include "runtime/storage/postgres/pg_row_codec.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "runtime/values/decimal.h"
#include "runtime/values/number_picture.h"
#include "runtime/values/record_buffer.h"
#include "runtime/values/text.h"

namespace runtime::storage::postgres {
namespace {

Status doesNotFit(const FieldDef& field, std::string_view why) {
  return Status::failure(ErrorCode::ValueDoesNotFit,
                         "El valor de " + toUtf8(field.name) + " no cabe en el campo: " + std::string(why) + ".");
}

std::int64_t powerOfTen(int digits) {
  std::int64_t limit = 1;
  for (int i = 0; i < digits && limit <= std::numeric_limits<std::int64_t>::max() / 10; ++i) limit *= 10;
  return limit;
}

Status readInteger(std::string_view stored, const FieldDef& field, char* out) {
  std::int64_t value = 0;
  if (!stored.empty()) {
    const auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
    if (ec != std::errc() || end != stored.data() + stored.size()) {
      return Status::failure(ErrorCode::ValueDoesNotFit, "El valor guardado en " + toUtf8(field.name) +
                                                              " no se puede leer: no es un número entero.");
    }
  }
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
      const std::int64_t limit = powerOfTen(field.digits());
      if (value <= -limit || value >= limit) {
        return doesNotFit(field, shownNumber(Decimal::cents(value), 2) + " tiene demasiados dígitos");
      }
      packCents(value, std::span<char>(out, field.size));
      return {};
    }
  }
}

Status readText(std::string_view utf8, const FieldDef& field, char* out) {
  const std::string_view clipped = clip(utf8);
  std::size_t written = 0;
  for (std::size_t i = 0; i < clipped.size();) {
    char c = 0;
    if (static_cast<unsigned char>(clipped[i]) < 0x80) {
      c = clipped[i++];
    } else if (!nextCp1252(clipped, i, c)) {
      return doesNotFit(field, "el texto guardado tiene caracteres no admitidos");
    }
    if (written == field.size) return doesNotFit(field, "el texto guardado es más largo que el campo");
    out[written++] = c;
  }
  std::fill(out + written, out + field.size, ' ');
  return {};
}

}  // namespace

Status bindField(std::vector<std::string>& params, const FieldDef& field, std::span<const char> bytes) {
  const char* at = bytes.data() + field.offset;
  switch (field.type) {
    case FieldType::Long: params.push_back(std::to_string(loadLong(at))); break;
    case FieldType::Byte: params.push_back(std::to_string(static_cast<unsigned char>(*at))); break;
    case FieldType::Decimal: {
      Decimal value;
      try {
        value = unpackDecimal(std::span<const char>(at, field.size));
      } catch (const ValueError& e) {
        return doesNotFit(field, e.what());
      }
      params.push_back(std::to_string(static_cast<std::int64_t>(value.unitsAt(2))));
      break;
    }
    case FieldType::String: params.push_back(toUtf8(clip({at, field.size}))); break;
  }
  return {};
}

Status bindRecord(std::vector<std::string>& params, const TableDef& table, std::span<const char> bytes,
                  const std::string& memo) {
  for (const FieldDef& field : table.fields) {
    if (Status s = bindField(params, field, bytes); !s.ok()) return s;
  }
  if (table.hasMemo()) params.push_back(toUtf8(memo));
  return {};
}

Status readField(const PGresult* result, int row, int column, const FieldDef& field, std::span<char> bytes) {
  // A NULL (written by another program) reads as an empty text or zero, as a cleared field holds.
  const std::string_view stored(PQgetvalue(result, row, column), static_cast<std::size_t>(PQgetlength(result, row, column)));
  char* out = bytes.data() + field.offset;
  return field.type == FieldType::String ? readText(stored, field, out) : readInteger(stored, field, out);
}

Status readRecord(const PGresult* result, int row, int first, const TableDef& table, std::span<char> bytes,
                  std::string& memo) {
  int column = first;
  for (const FieldDef& field : table.fields) {
    if (Status status = readField(result, row, column++, field, bytes); !status.ok()) return status;
  }
  memo.clear();
  if (table.hasMemo()) {
    const std::string_view utf8(PQgetvalue(result, row, column),
                                static_cast<std::size_t>(PQgetlength(result, row, column)));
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

}  // namespace runtime::storage::postgres
