/*
 * Checks Bus_Letra, which spells a peso amount in capitalised Spanish words and adds the cents as
 * "CON ... CENTAVOS". A table of amounts and their expected words feeds one parameterised test,
 * split into suites by magnitude. A loop then checks every cent of a few peso amounts, building
 * each expected text from Bus_Letra's own spelling of the pesos and of the cents. Negative
 * amounts, amounts of 1e9 and more, infinities and NaN must throw a ValueError whose message names
 * the upper bound.
 */
#include "procedures/bus_letra.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <ostream>
#include <string>

#include "runtime/values/value_error.h"

namespace {

using procedures::Bus_Letra;

struct AmountCase {
  double amount;
  std::string words;
};

void PrintTo(const AmountCase& c, std::ostream* os) { *os << std::setprecision(12) << c.amount; }

class BusLetra : public testing::TestWithParam<AmountCase> {};

// The words are compared exactly, so spaces and the connective "Y" count.
TEST_P(BusLetra, SpellsTheAmount) { EXPECT_EQ(Bus_Letra(GetParam().amount), GetParam().words); }

// Zero gives an empty string, not "CERO"; 21 to 29 are single words such as "VEINTIUNO", while
// from 31 up the tens and units are joined by "Y".
INSTANTIATE_TEST_SUITE_P(
    UnitsAndTens, BusLetra,
    testing::Values(AmountCase{0.00, ""}, AmountCase{1, "UNO"}, AmountCase{7, "SIETE"}, AmountCase{15, "QUINCE"},
                    AmountCase{16, "DIECISEIS"}, AmountCase{17, "DIECISIETE"}, AmountCase{19, "DIECINUEVE"},
                    AmountCase{20, "VEINTE"}, AmountCase{21, "VEINTIUNO"}, AmountCase{22, "VEINTIDOS"},
                    AmountCase{29, "VEINTINUEVE"}, AmountCase{30, "TREINTA"}, AmountCase{31, "TREINTA Y UNO"},
                    AmountCase{45, "CUARENTA Y CINCO"}, AmountCase{50, "CINCUENTA"}, AmountCase{66, "SESENTA Y SEIS"},
                    AmountCase{70, "SETENTA"}, AmountCase{88, "OCHENTA Y OCHO"}, AmountCase{99, "NOVENTA Y NUEVE"}));

// 100 on its own is "CIEN"; with anything after it, it becomes "CIENTO".
INSTANTIATE_TEST_SUITE_P(Hundreds, BusLetra,
                         testing::Values(AmountCase{100, "CIEN"}, AmountCase{101, "CIENTO UNO"},
                                         AmountCase{110, "CIENTO DIEZ"}, AmountCase{116, "CIENTO DIECISEIS"},
                                         AmountCase{120, "CIENTO VEINTE"}, AmountCase{200, "DOSCIENTOS"},
                                         AmountCase{321, "TRESCIENTOS VEINTIUNO"}, AmountCase{400, "CUATROCIENTOS"},
                                         AmountCase{567, "QUINIENTOS SESENTA Y SIETE"}, AmountCase{600, "SEISCIENTOS"},
                                         AmountCase{707, "SETECIENTOS SIETE"}, AmountCase{830, "OCHOCIENTOS TREINTA"},
                                         AmountCase{999, "NOVECIENTOS NOVENTA Y NUEVE"}));

// A lone thousand or million takes "UN", but a larger multiplier ending in one keeps "UNO", e.g.
// 21000 is "VEINTIUNO MIL".
INSTANTIATE_TEST_SUITE_P(ThousandsAndMillions, BusLetra,
                         testing::Values(AmountCase{1000, "UN MIL"}, AmountCase{1001, "UN MIL UNO"},
                                         AmountCase{1100, "UN MIL CIEN"}, AmountCase{2000, "DOS MIL"},
                                         AmountCase{21000, "VEINTIUNO MIL"}, AmountCase{100000, "CIEN MIL"},
                                         AmountCase{101000, "CIENTO UNO MIL"}, AmountCase{1000000, "UN MILLON"},
                                         AmountCase{1001000, "UN MILLON UN MIL"}, AmountCase{1000001, "UN MILLON UNO"},
                                         AmountCase{2000000, "DOS MILLONES"},
                                         AmountCase{31000000, "TREINTA Y UNO MILLONES"},
                                         AmountCase{100000100, "CIEN MILLONES CIEN"}));

// Zero pesos leave no peso words, so a bare fraction starts with "CON"; exactly one cent is the
// singular "UN CENTAVO".
INSTANTIATE_TEST_SUITE_P(
    WithCents, BusLetra,
    testing::Values(AmountCase{0.01, "CON UN CENTAVO"}, AmountCase{0.21, "CON VEINTIUNO CENTAVOS"},
                    AmountCase{0.29, "CON VEINTINUEVE CENTAVOS"}, AmountCase{0.50, "CON CINCUENTA CENTAVOS"},
                    AmountCase{0.57, "CON CINCUENTA Y SIETE CENTAVOS"}, AmountCase{1.15, "UNO CON QUINCE CENTAVOS"},
                    AmountCase{5.10, "CINCO CON DIEZ CENTAVOS"}, AmountCase{100.50, "CIEN CON CINCUENTA CENTAVOS"},
                    AmountCase{21001.01, "VEINTIUNO MIL UNO CON UN CENTAVO"},
                    AmountCase{1234.56, "UN MIL DOSCIENTOS TREINTA Y CUATRO CON CINCUENTA Y SEIS CENTAVOS"},
                    AmountCase{1234567.89,
                               "UN MILLON DOSCIENTOS TREINTA Y CUATRO MIL QUINIENTOS SESENTA Y SIETE CON OCHENTA Y "
                               "NUEVE CENTAVOS"},
                    AmountCase{999999999.99,
                               "NOVECIENTOS NOVENTA Y NUEVE MILLONES NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS "
                               "NOVENTA Y NUEVE CON NOVENTA Y NUEVE CENTAVOS"},
                    // Fractions beyond the cent are cut, not rounded.
                    AmountCase{0.299, "CON VEINTINUEVE CENTAVOS"},
                    // A fraction within the 0.01 allowance of the next peso is that peso, never "CERO CENTAVOS".
                    AmountCase{5.99999999, "SEIS"}, AmountCase{999.99995, "UN MIL"}));

// Every cent of an amount given to the cent comes out right, also where a double holds the fraction least exactly.
TEST(BusLetraCents, EveryCentAtEveryMagnitude) {
  // Peso counts from zero up to the largest one accepted.
  for (const std::int64_t pesos : {0LL, 1LL, 21001LL, 12345678LL, 999999999LL}) {
    const std::string pesosWords = Bus_Letra(static_cast<double>(pesos));
    for (int cents = 0; cents < 100; ++cents) {
      std::string expected = pesosWords;
      if (cents == 1) {
        expected += (expected.empty() ? "" : " ") + std::string("CON UN CENTAVO");
      } else if (cents > 1) {
        // The cents are spelled by Bus_Letra itself, so they follow the same rules as the pesos.
        expected += (expected.empty() ? "" : " ") + ("CON " + Bus_Letra(cents) + " CENTAVOS");
      }
      // The amount comes from whole cents divided by 100, e.g. 1234567807 / 100 for 12345678 pesos
      // and 7 cents; that double is not exactly ...78.07, yet the cents must still come out as 7.
      const double amount = static_cast<double>(pesos * 100 + cents) / 100.0;
      EXPECT_EQ(Bus_Letra(amount), expected) << pesos << " pesos " << cents << " centavos";
    }
  }
}

TEST(BusLetraRange, RefusesAmountsItHasNoWordsFor) {
  const double inf = std::numeric_limits<double>::infinity();
  // 999999999.99999 is refused because, like 999.99995 rounding up to "UN MIL", it would round up
  // to 1e9, which is out of range.
  for (const double amount : {-0.01, -1.0, -1000.0, 1e9, 1e9 + 0.5, 1e12, 999999999.99999, inf, -inf, std::nan("")}) {
    try {
      Bus_Letra(amount);
      ADD_FAILURE() << "accepted " << amount;
    } catch (const runtime::ValueError& e) {
      // Only the message is checked, for the bound written with dots for thousands and a comma for
      // the decimals.
      EXPECT_NE(std::string(e.what()).find("999.999.999,99"), std::string::npos) << e.what();
    }
  }
}

// -0.0 compares equal to zero, so it is not refused as negative and spells like zero, as an empty
// string.
TEST(BusLetraRange, NegativeZeroIsZero) { EXPECT_EQ(Bus_Letra(-0.0), ""); }

}  // namespace
