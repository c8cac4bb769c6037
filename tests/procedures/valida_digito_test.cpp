#include "procedures/valida_digito.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using procedures::Valida_Digito;

struct BodyCase {
  std::string body;
  std::string expected;
};

void PrintTo(const BodyCase& c, std::ostream* os) { *os << '"' << c.body << '"'; }

class ValidaDigito : public testing::TestWithParam<BodyCase> {};

TEST_P(ValidaDigito, GivesTheDigitThatCompletesTheWeightedTotal) {
  EXPECT_EQ(Valida_Digito(GetParam().body), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, ValidaDigito,
    testing::Values(
        // (1 + 3 + 5) x 3 + 2 + 4 = 33 -> 7.
        BodyCase{"12345", "7"},
        // A blank counts 0 and keeps its position: (1 + 0 + 5) x 3 + 2 + 4 = 24 -> 6.
        BodyCase{"12 45", "6"}, BodyCase{"19", "8"},
        // Even length weighs from the left as odd length does: (1 + 3 + 5) x 3 + 2 + 4 + 6 = 39 -> 1.
        BodyCase{"123456", "1"},
        // Trailing blanks change nothing; a leading blank shifts the weights of what follows.
        BodyCase{"12345     ", "7"}, BodyCase{" 12345", "3"},
        // A slip body with the blanks of a short bank code.
        BodyCase{"123  2000012340000123456000000789", "1"}, BodyCase{"1234512010203040506", "7"},
        // Totals that are multiples of 10 give 0, the empty body included.
        BodyCase{"55", "0"}, BodyCase{"0", "0"}, BodyCase{"", "0"}, BodyCase{"    ", "0"},
        // A character that is neither digit nor blank counts as a blank does.
        BodyCase{"12A45", "6"}));

TEST(ValidaDigitoField, EveryResultIsOneDigit) {
  for (int n = 0; n < 1000; ++n) {
    const std::string result = Valida_Digito(std::to_string(n));
    ASSERT_EQ(result.size(), 1u) << "body " << n;
    EXPECT_TRUE(result[0] >= '0' && result[0] <= '9') << "body " << n;
  }
}

}  // namespace
