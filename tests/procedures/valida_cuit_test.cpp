#include "procedures/valida_cuit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using procedures::Valida_CUIT;

struct CuitCase {
  std::string entered;
  std::string expected;
};

void PrintTo(const CuitCase& c, std::ostream* os) { *os << '"' << c.entered << '"'; }

class ValidaCuit : public testing::TestWithParam<CuitCase> {};

TEST_P(ValidaCuit, ReplacesTheLastCharacterWithTheComputedDigit) {
  EXPECT_EQ(Valida_CUIT(GetParam().entered), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Identifiers, ValidaCuit,
    testing::Values(
        // 8x2 + 7x3 + 6x4 + 5x5 + 4x6 + 3x7 + 2x2 + 1x3 + 0x4 + 2x5 = 148; 148 mod 11 = 5; 11 - 5 = 6.
        CuitCase{"20123456786", "20123456786"}, CuitCase{"20123456780", "20123456786"},
        // Weights 5 4 3 2 7 6 5 4 3 2 from the left.
        CuitCase{"10000000000", "10000000006"}, CuitCase{"00000000015", "00000000019"},
        CuitCase{"99999999990", "99999999995"}, CuitCase{"30712345670", "30712345671"},
        CuitCase{"27280335148", "27280335148"},
        // 11 - 0 = 11 and 11 - 1 = 10 both give 0.
        CuitCase{"20123456705", "20123456700"}, CuitCase{"20123456763", "20123456760"},
        // Separators use up no weight and stay where they are.
        CuitCase{"20-12345678-6", "20-12345678-6"}, CuitCase{"20-12345678-0", "20-12345678-6"},
        CuitCase{"20 12345678 9", "20 12345678 6"}, CuitCase{"2-0-1-2-3-4-5-6-7-8-6", "2-0-1-2-3-4-5-6-7-8-6"},
        CuitCase{" 20123456786", " 20123456786"},
        // Trailing blanks are ignored: the last non-blank character is the one replaced.
        CuitCase{"20123456786         ", "20123456786"}, CuitCase{"20-12345678-1   ", "20-12345678-6"},
        // Shorter texts are weighed the same way from the right.
        CuitCase{"1239", "1236"},
        // Nothing to weigh: the sum is 0 and the digit 0.
        CuitCase{"7", "0"}, CuitCase{"7    ", "0"}, CuitCase{"", "0"}, CuitCase{"   ", "0"}));

}  // namespace
