/*
 * Reads an error block back into entries. BlockReader moves one cursor through the bytes, and each
 * read reports failure instead of going past the end. readErrorBlock reads the count, then each
 * entry's identifier, level byte and two length-prefixed texts. It returns nullopt for a short
 * block or for trailing bytes. Categories are left empty.
 */
#include "errors/error_block.h"

namespace errors {
namespace {

class BlockReader {
 public:
  explicit BlockReader(std::span<const char> block) : block_(block) {}

  bool byte(std::uint8_t& out) {
    if (at_ >= block_.size()) return false;
    out = static_cast<std::uint8_t>(block_[at_++]);
    return true;
  }

  bool word(std::uint16_t& out) {
    std::uint8_t low = 0;
    std::uint8_t high = 0;
    if (!byte(low) || !byte(high)) return false;
    // Little-endian: the bytes 0x34 then 0x12 give 0x1234.
    out = static_cast<std::uint16_t>(low | (high << 8));
    return true;
  }

  bool text(std::string& out) {
    std::uint8_t length = 0;
    // Checks the remaining size instead of at_ + length, which cannot overflow because at_ never
    // passes the block size.
    if (!byte(length) || block_.size() - at_ < length) return false;
    out.assign(block_.data() + at_, length);
    at_ += length;
    return true;
  }

  bool atEnd() const { return at_ == block_.size(); }

 private:
  std::span<const char> block_;
  std::size_t at_ = 0;
};

}  // namespace

std::optional<std::vector<ErrorEntry>> readErrorBlock(std::span<const char> block) {
  BlockReader reader(block);
  std::uint16_t count = 0;
  if (!reader.word(count)) return std::nullopt;
  // All count entries are allocated up front from the stored count; a count larger than the data
  // fails on the first missing read.
  std::vector<ErrorEntry> entries(count);
  for (ErrorEntry& entry : entries) {
    std::uint8_t level = 0;
    if (!reader.word(entry.Id) || !reader.byte(level) || !reader.text(entry.Title) || !reader.text(entry.Message)) {
      return std::nullopt;
    }
    entry.Fatality = static_cast<Level>(level);
  }
  // Trailing bytes mean the count and the data disagree, so the whole block is rejected.
  if (!reader.atEnd()) return std::nullopt;
  return entries;
}

}  // namespace errors
