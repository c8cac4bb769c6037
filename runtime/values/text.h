#pragma once
// Text as the program keeps it: one byte per character in Windows-1252, fixed-width fields padded with
// blanks, compared and concatenated without their trailing blanks. UTF-8 appears only at the edges
// (screen, storage columns, PDF, command line) and is converted there with toUtf8/fromUtf8.

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace runtime {

// The text without its trailing blanks.
constexpr std::string_view clip(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

// Byte order of the two texts without their trailing blanks ("AB" == "AB  ").
std::strong_ordering compareText(std::string_view a, std::string_view b);
inline bool equalText(std::string_view a, std::string_view b) { return clip(a) == clip(b); }

// Windows-1252 case mapping: covers a-z, the accented letters, ñ, š, œ, ž and ÿ.
char upperChar(char c);
char lowerChar(char c);
std::string upper(std::string_view text);
std::string lower(std::string_view text);

// Writes text into a fixed-width field: cut to the width, padded with blanks.
void assignFixed(std::span<char> field, std::string_view text);

// Conversions at the edges. Characters that Windows-1252 cannot hold become '?', as does malformed UTF-8;
// representableInCp1252 tells beforehand whether that would happen.
std::string toUtf8(std::string_view cp1252);
std::string fromUtf8(std::string_view utf8);
bool representableInCp1252(std::string_view utf8);
// True when the bytes are well-formed UTF-8 (plain ASCII is).
bool isUtf8(std::string_view bytes);
// Strict conversion for stored data: decodes the character of utf8 at i into out and advances i; false when
// the bytes are not UTF-8 or the character has no Windows-1252 byte (nothing is replaced by '?').
bool nextCp1252(std::string_view utf8, std::size_t& i, char& out);

namespace detail {
// UTF-8 to Windows-1252 at compile time, for literals in the source (which is UTF-8).
constexpr char cp1252ForCodePoint(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  switch (cp) {
    case 0x20AC: return '\x80';
    case 0x201A: return '\x82';
    case 0x0192: return '\x83';
    case 0x201E: return '\x84';
    case 0x2026: return '\x85';
    case 0x2020: return '\x86';
    case 0x2021: return '\x87';
    case 0x02C6: return '\x88';
    case 0x2030: return '\x89';
    case 0x0160: return '\x8A';
    case 0x2039: return '\x8B';
    case 0x0152: return '\x8C';
    case 0x017D: return '\x8E';
    case 0x2018: return '\x91';
    case 0x2019: return '\x92';
    case 0x201C: return '\x93';
    case 0x201D: return '\x94';
    case 0x2022: return '\x95';
    case 0x2013: return '\x96';
    case 0x2014: return '\x97';
    case 0x02DC: return '\x98';
    case 0x2122: return '\x99';
    case 0x0161: return '\x9A';
    case 0x203A: return '\x9B';
    case 0x0153: return '\x9C';
    case 0x017E: return '\x9E';
    case 0x0178: return '\x9F';
    case 0x81:
    case 0x8D:
    case 0x8F:
    case 0x90:
    case 0x9D: return static_cast<char>(cp);
    default: return '?';
  }
}

template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  consteval Utf8Literal(const char (&s)[N]) { std::copy_n(s, N, text); }
};

template <std::size_t N>
struct Cp1252Literal {
  std::array<char, N> text{};
  std::size_t size = 0;
};

template <std::size_t N>
consteval Cp1252Literal<N> toCp1252(const Utf8Literal<N>& in) {
  Cp1252Literal<N> out;
  for (std::size_t i = 0; i + 1 < N;) {
    const auto b = static_cast<unsigned char>(in.text[i]);
    char32_t cp = b;
    std::size_t len = 1;
    if (b >= 0xF0) {
      cp = b & 0x07u;
      len = 4;
    } else if (b >= 0xE0) {
      cp = b & 0x0Fu;
      len = 3;
    } else if (b >= 0xC0) {
      cp = b & 0x1Fu;
      len = 2;
    }
    for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(in.text[i + k]) & 0x3Fu);
    out.text[out.size++] = cp1252ForCodePoint(cp);
    i += len;
  }
  return out;
}

template <Utf8Literal S>
struct Cp1252Store {
  static constexpr auto value = toCp1252(S);
};
}  // namespace detail

// "Depósito"_cp is the Windows-1252 text of a UTF-8 literal, converted at compile time.
template <detail::Utf8Literal S>
constexpr std::string_view operator""_cp() {
  const auto& stored = detail::Cp1252Store<S>::value;
  return {stored.text.data(), stored.size};
}

// A fixed-width text variable (STRING(N)): always N bytes, blank-padded.
template <std::size_t N>
class FixedString {
 public:
  FixedString() { bytes_.fill(' '); }
  FixedString(std::string_view text) { assign(text); }  // NOLINT: assignment from text is the natural use
  FixedString& operator=(std::string_view text) {
    assign(text);
    return *this;
  }

  void assign(std::string_view text) { assignFixed(bytes_, text); }
  std::string_view view() const { return {bytes_.data(), N}; }  // all N bytes
  std::string_view clipped() const { return clip(view()); }
  std::string str() const { return std::string(clipped()); }
  static constexpr std::size_t width() { return N; }

  friend bool operator==(const FixedString& a, std::string_view b) { return equalText(a.view(), b); }
  friend std::strong_ordering operator<=>(const FixedString& a, std::string_view b) { return compareText(a.view(), b); }
  template <std::size_t M>
  friend bool operator==(const FixedString& a, const FixedString<M>& b) {
    return equalText(a.view(), b.view());
  }
  // Concatenation drops the trailing blanks of the left side, as with any text of the program.
  friend std::string operator+(const FixedString& a, std::string_view b) { return std::string(a.clipped()).append(b); }

 private:
  std::array<char, N> bytes_{};
};

}  // namespace runtime
