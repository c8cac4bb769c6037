/*
 * Encodes and decodes little-endian integers and length-prefixed strings. The writer appends to
 * one string, and the reader consumes a view from its front.
 */
#include "runtime/report/byte_codec.h"

#include <limits>

#include "runtime/report/report_error.h"
#include "runtime/values/text.h"

namespace runtime::report {

void ByteWriter::sized(std::string_view bytes, bool shortLength) {
  if (shortLength) {
    // The length is checked before the cast, so an oversize string raises instead of writing a
    // truncated length.
    if (bytes.size() > std::numeric_limits<std::uint16_t>::max()) {
      throw ReportError(std::string("Un nombre de la página es demasiado largo."_cp));
    }
    u16(static_cast<std::uint16_t>(bytes.size()));
  } else {
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
      throw ReportError(std::string("Un dato de la página es demasiado largo."_cp));
    }
    u32(static_cast<std::uint32_t>(bytes.size()));
  }
  raw(bytes);
}

void ByteWriter::unsignedBytes(std::uint32_t value, int count) {
  // Least significant byte first: 0x1234 with count 2 writes 0x34, then 0x12.
  for (int i = 0; i < count; ++i) u8(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::string_view ByteReader::take(std::size_t count) {
  // A short input raises without consuming anything. The returned view points into the reader's
  // input, which must outlive it.
  if (count > in_.size()) throw DamagedBytes("termina antes de tiempo"_cp);
  const std::string_view piece = in_.substr(0, count);
  in_.remove_prefix(count);
  return piece;
}

std::string ByteReader::sized(bool shortLength) {
  const std::uint32_t length = shortLength ? u16() : u32();
  return std::string(take(length));
}

std::uint32_t ByteReader::unsignedBytes(int count) {
  const std::string_view bytes = take(static_cast<std::size_t>(count));
  std::uint32_t value = 0;
  // Walks from the last byte back to the first: the bytes 34 12 give 0x12, then 0x1234.
  for (std::size_t i = bytes.size(); i > 0; --i) value = (value << 8) | static_cast<std::uint8_t>(bytes[i - 1]);
  return value;
}

}  // namespace runtime::report
