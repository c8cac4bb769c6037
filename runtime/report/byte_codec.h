#pragma once
// Little-endian writing and strict reading of the fixed-size values and length-prefixed byte strings that
// page files are made of. The reader never reads past its end: a short or malformed input raises
// DamagedBytes with a Spanish reason.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace runtime::report {

class DamagedBytes : public std::runtime_error {
 public:
  explicit DamagedBytes(std::string_view reason) : std::runtime_error(std::string(reason)) {}
};

class ByteWriter {
 public:
  void u8(std::uint8_t value) { out_.push_back(static_cast<char>(value)); }
  void u16(std::uint16_t value) { unsignedBytes(value, 2); }
  void u32(std::uint32_t value) { unsignedBytes(value, 4); }
  void i32(std::int32_t value) { unsignedBytes(static_cast<std::uint32_t>(value), 4); }
  void raw(std::string_view bytes) { out_.append(bytes); }
  // A length of 2 bytes (short = true) or 4 bytes, then the bytes; ReportError when the length does not fit.
  void sized(std::string_view bytes, bool shortLength);

  std::string& bytes() { return out_; }

 private:
  void unsignedBytes(std::uint32_t value, int count);
  std::string out_;
};

class ByteReader {
 public:
  explicit ByteReader(std::string_view in) : in_(in) {}

  std::uint8_t u8() { return static_cast<std::uint8_t>(take(1)[0]); }
  std::uint16_t u16() { return static_cast<std::uint16_t>(unsignedBytes(2)); }
  std::uint32_t u32() { return unsignedBytes(4); }
  std::int32_t i32() { return static_cast<std::int32_t>(unsignedBytes(4)); }
  std::string_view take(std::size_t count);
  std::string sized(bool shortLength);

  bool atEnd() const { return in_.empty(); }
  std::size_t remaining() const { return in_.size(); }

 private:
  std::uint32_t unsignedBytes(int count);
  std::string_view in_;
};

}  // namespace runtime::report
