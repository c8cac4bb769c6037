/*
 * Implements the Windows-1252 text rules: blank-insensitive ordering, case mapping for the
 * single-byte letters, fixed-width assignment, and conversion to and from UTF-8. On the way out,
 * bytes 0x80-0x9F go through a lookup table and every other byte is its own code point; on the way
 * in, cp1252ForCodePoint picks the byte. decodeUtf8 is the strict decoder shared by fromUtf8,
 * nextCp1252, representableInCp1252 and isUtf8. It moves i forward on every call, so each of their
 * loops ends.
 */
#include "runtime/values/text.h"

namespace runtime {
namespace {

// Code points of the bytes 0x80-0x9F; the five bytes Windows-1252 leaves undefined map to themselves.
constexpr char32_t kHighControls[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t codePointOf(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

void appendUtf8(std::string& out, char32_t cp) {
  // Every code point codePointOf returns is below 0x10000, so at most three bytes are written;
  // 0xE9 becomes C3 A9.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[i]; returns false (and advances one byte) on malformed input.
bool decodeUtf8(std::string_view text, std::size_t& i, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t len = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    cp = lead;
    ++i;
    return true;
  }
  if ((lead & 0xE0) == 0xC0) {
    len = 2;
    cp = lead & 0x1F;
    min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    len = 3;
    cp = lead & 0x0F;
    min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    len = 4;
    cp = lead & 0x07;
    min = 0x10000;
  } else {
    ++i;
    return false;
  }
  // A sequence cut off by the end of the text is malformed; only one byte is skipped, so the
  // following bytes are tried again as new sequences.
  if (i + len > text.size()) {
    ++i;
    return false;
  }
  for (std::size_t k = 1; k < len; ++k) {
    const auto cont = static_cast<unsigned char>(text[i + k]);
    if ((cont & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    cp = (cp << 6) | (cont & 0x3F);
  }
  // Rejects overlong forms (C0 80 for 0 is under min 0x80), values past U+10FFFF, and surrogates.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return false;
  }
  i += len;
  return true;
}

}  // namespace

std::strong_ordering compareText(std::string_view a, std::string_view b) {
  // Trailing blanks are dropped first, so "AB" equals "AB  ". Bytes compare unsigned, and on a
  // common prefix the shorter text is less ("A" < "AB").
  a = clip(a);
  b = clip(b);
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x <=> y;
  }
  return a.size() <=> b.size();
}

char upperChar(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
  // Accented lower-case letters sit 0x20 above their capitals (0xF1 gives 0xD1); 0xF7 is excluded,
  // and 0xFF, whose capital lies outside this block, is handled below.
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 0x20);
  switch (b) {
    case 0x9A: return '\x8A';  // š
    case 0x9C: return '\x8C';  // œ
    case 0x9E: return '\x8E';  // ž
    case 0xFF: return '\x9F';  // ÿ
    default: return c;
  }
}

char lowerChar(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 0x20);
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 0x20);
  switch (b) {
    case 0x8A: return '\x9A';
    case 0x8C: return '\x9C';
    case 0x8E: return '\x9E';
    case 0x9F: return '\xFF';
    default: return c;
  }
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upperChar(c);
  return out;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lowerChar(c);
  return out;
}

void assignFixed(std::span<char> field, std::string_view text) {
  // Text longer than the field is cut at the byte width, and the rest of the field is filled with
  // blanks.
  const std::size_t n = std::min(field.size(), text.size());
  std::copy_n(text.data(), n, field.data());
  std::fill(field.begin() + static_cast<std::ptrdiff_t>(n), field.end(), ' ');
}

std::string toUtf8(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size() + cp1252.size() / 4);
  for (char c : cp1252) appendUtf8(out, codePointOf(static_cast<unsigned char>(c)));
  return out;
}

std::string fromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    // Each malformed byte becomes one '?', since decodeUtf8 skips one byte per failure.
    out += decodeUtf8(utf8, i, cp) ? detail::cp1252ForCodePoint(cp) : '?';
  }
  return out;
}

bool nextCp1252(std::string_view utf8, std::size_t& i, char& out) {
  const auto lead = static_cast<unsigned char>(utf8[i]);
  if (lead < 0x80) {
    out = static_cast<char>(lead);
    ++i;
    return true;
  }
  char32_t cp = 0;
  if (!decodeUtf8(utf8, i, cp)) return false;
  out = detail::cp1252ForCodePoint(cp);
  // A multibyte character maps to '?' only when Windows-1252 has no byte for it, since a real '?'
  // is ASCII and was returned above.
  return out != '?';
}

bool representableInCp1252(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    if (!decodeUtf8(utf8, i, cp)) return false;
    // A literal '?' is allowed; only a character that would turn into '?' counts as not
    // representable.
    if (cp != '?' && detail::cp1252ForCodePoint(cp) == '?') return false;
  }
  return true;
}

bool isUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t cp = 0;
    if (!decodeUtf8(bytes, i, cp)) return false;
  }
  return true;
}

}  // namespace runtime
