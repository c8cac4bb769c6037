/*
 * Checks the packed error-block format in both directions. makeErrorBlock builds a constexpr byte
 * array from ErrorText rows, at a size errorBlockSize computes from the same rows. readErrorBlock
 * parses bytes back into ErrorEntry values, or returns an empty optional when the bytes do not fit
 * the format exactly. The tests pin the exact bytes, the round trip, the rejection of cut or
 * overlong input, the longest texts and the empty table.
 */
#include "errors/error_block.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "runtime/values/text.h"

namespace errors {
namespace {

using runtime::operator""_cp;
using ::testing::ElementsAre;

// The second row uses the top two-byte id and empty texts, so the layout test also covers zero
// lengths.
constexpr ErrorText kSample[] = {
    {0x0107, Level::User, "Título"_cp, "Texto %File"_cp},
    {0xFFFF, Level::Notify, "", ""},
};
// The size argument has to be the errorBlockSize of the same rows that are passed in.
constexpr auto kSampleBlock = makeErrorBlock<errorBlockSize(kSample)>(kSample);

TEST(ErrorBlock, IsLaidOutLittleEndianWithOneByteLengths) {
  // Two-byte entry count, then for each entry a two-byte id with the low byte first, one level
  // byte, and title and message each preceded by a one-byte length: 6 for the Windows-1252 title
  // and 11 for "Texto %File". The trailer is the second entry's id, its level byte and two zero
  // lengths.
  const std::string expected = std::string("\x02\x00", 2) + "\x07\x01\x01" + "\x06" + "T\xEDtulo" + "\x0B" +
                               "Texto %File" + std::string("\xFF\xFF\x05\x00\x00", 5);
  EXPECT_EQ(std::string(kSampleBlock.begin(), kSampleBlock.end()), expected);
}

TEST(ErrorBlock, ReadsBackEveryEntryInOrderWithEmptyCategories) {
  const auto entries = readErrorBlock(kSampleBlock);
  ASSERT_TRUE(entries.has_value());
  EXPECT_THAT(*entries, ElementsAre(ErrorEntry{0x0107, "Texto %File", "T\xEDtulo", Level::User, ""},
                                    ErrorEntry{0xFFFF, "", "", Level::Notify, ""}));
}

TEST(ErrorBlock, RefusesABlockCutShortOrWithBytesLeftOver) {
  const std::string whole(kSampleBlock.begin(), kSampleBlock.end());
  // Every proper prefix is rejected, from zero bytes up to one short of the whole; below, a single
  // extra byte is rejected too.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    EXPECT_FALSE(readErrorBlock(std::string_view(whole).substr(0, size)).has_value()) << "cut at " << size;
  }
  EXPECT_FALSE(readErrorBlock(whole + '\0').has_value());
}

TEST(ErrorBlock, ReadsTextsOfTheFullLengthAndAnyLevelByte) {
  // Count 1, id 42 and level byte 9, which is no named Level. The parser passes it through
  // unchanged. Each text has length 255, the most a one-byte length holds.
  std::string block("\x01\x00\x2A\x00\x09", 5);
  block += static_cast<char>(255);
  block += std::string(255, 't');
  block += static_cast<char>(255);
  block += std::string(255, 'm');
  const auto entries = readErrorBlock(block);
  ASSERT_TRUE(entries.has_value());
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ((*entries)[0].Id, 42);
  EXPECT_EQ((*entries)[0].Fatality, static_cast<Level>(9));
  EXPECT_EQ((*entries)[0].Title, std::string(255, 't'));
  EXPECT_EQ((*entries)[0].Message, std::string(255, 'm'));
}

TEST(ErrorBlock, AnEmptyTableIsTwoZeroBytes) {
  // With no rows, the block is only the zero count, and it reads back as an empty list rather than
  // a failure.
  constexpr std::span<const ErrorText> none;
  constexpr auto block = makeErrorBlock<errorBlockSize(none)>(none);
  EXPECT_EQ(std::string(block.begin(), block.end()), std::string(2, '\0'));
  const auto entries = readErrorBlock(block);
  ASSERT_TRUE(entries.has_value());
  EXPECT_TRUE(entries->empty());
}

}  // namespace
}  // namespace errors
