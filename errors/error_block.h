#pragma once
// The stored form of a message table (an "error block"), little-endian, no alignment:
//
//   offset  size  content
//   0       2     number of entries n
//   then n times:
//   +0      2     identifier
//   +2      1     level
//   +3      1     title length t
//   +4      t     title (Windows-1252)
//   +4+t    1     message length m
//   +5+t    m     message
//
// Titles and messages therefore hold at most 255 characters. Blocks are written at compile time from
// tables of ErrorText, so a text that does not fit stops the build.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "errors/error_entry.h"
#include "runtime/process/level.h"

namespace errors {

// An entry as the source writes it (texts in Windows-1252, e.g. with the _cp literal).
struct ErrorText {
  std::uint16_t id;
  Level level;
  std::string_view title;
  std::string_view message;
};

constexpr std::size_t kMaxBlockText = 255;

constexpr std::size_t errorBlockSize(std::span<const ErrorText> texts) {
  std::size_t size = 2;
  for (const ErrorText& t : texts) size += 5 + t.title.size() + t.message.size();
  return size;
}

template <std::size_t Size>
consteval std::array<char, Size> makeErrorBlock(std::span<const ErrorText> texts) {
  std::array<char, Size> block{};
  std::size_t at = 0;
  auto put = [&](std::size_t byte) { block[at++] = static_cast<char>(byte & 0xFF); };
  auto putText = [&](std::string_view text) {
    if (text.size() > kMaxBlockText) throw "a title or message of an error block is longer than 255 characters";
    put(text.size());
    for (char c : text) block[at++] = c;
  };
  if (texts.size() > 0xFFFF) throw "an error block holds at most 65535 entries";
  put(texts.size());
  put(texts.size() >> 8);
  for (const ErrorText& t : texts) {
    put(t.id);
    put(t.id >> 8u);
    put(static_cast<std::size_t>(t.level));
    putText(t.title);
    putText(t.message);
  }
  if (at != Size) throw "the block size does not match its entries";
  return block;
}

// The entries of a block, in stored order, with empty categories; nullopt when the block is cut short
// or has bytes after its last entry.
std::optional<std::vector<ErrorEntry>> readErrorBlock(std::span<const char> block);

}  // namespace errors
