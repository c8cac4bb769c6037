// What a payment slip computes before it prints: the three bar codes with their check digits, the figures
// in the bank's fixed positions, the month, the slip number's caption and the total in words on its lines.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "procedures/bus_letra.h"
#include "procedures/slip_codes.h"
#include "procedures/slip_texts.h"
#include "procedures/valida_digito.h"
#include "runtime/values/decimal.h"
#include "runtime/values/text.h"
#include "runtime/values/value_error.h"

namespace {

using procedures::SlipLine;
using runtime::Decimal;
using runtime::operator""_cp;
using ::testing::ElementsAre;

// Checks the values a payment slip is built from: the three bar codes slipCodes assembles from
// bank code, identifier, period and two lines of figures, the fixed width each amount takes in
// them, the month name, the slip number's caption and title, and how the total in words breaks
// into lines. Expectations are whole literal strings, so any change of width, padding or position
// shows as a mismatch. Each SlipLine holds a number carried in four digits and then two amounts
// given in cents.
const SlipLine kArt100{7, Decimal::cents(123450), Decimal::cents(2469)};
const SlipLine kMembership{3, Decimal::cents(50000), Decimal::cents(1000)};

TEST(SlipCodes, TheWorkedExamplesComeOutWithTheirCheckDigits) {
  // CODBAR is bank code, the digit 1, the 11-character identifier, month "03", year "12" and a
  // check digit between asterisks. CODBAR1 and CODBAR2 are bank code, 2 or 3, the line's number in
  // four digits, both amounts in ten digits of cents, and a check digit.
  const auto codes = procedures::slipCodes("00123", "20123456786", 3, 2012, kArt100, kMembership, 10);
  EXPECT_EQ(codes.CODBAR, "*0012312012345678603127*");
  EXPECT_EQ(codes.CODBAR1, "*0012320007000012345000000024697*");
  EXPECT_EQ(codes.CODBAR2, "*0012330003000005000000000010002*");
}

TEST(SlipCodes, KeepTheirLengthsAndPositionsWhateverTheDataLeavesBlank) {
  struct Case {
    const char* bank;
    const char* cuit;
    SlipLine art100;
    std::string codbar, codbar1;
  };
  const Case cases[] = {
      // a three-character bank code leaves blanks in positions 5-6, which count 0 in the check digit
      {"123", "20123456786", kArt100,
       "*123  1201234567860312" + procedures::Valida_Digito("123  1201234567860312") + "*",
       "*123  20007000012345000000024697*"},
      // no bank and no business: blanks in their places
      {"",
       "",
       {},
       "*     1           0312" + procedures::Valida_Digito("     1           0312") + "*",
       "*     20000000000000000000000008*"},
      // a longer identifier counts on its first 11 characters; a zero remuneration is ten zeros
      {"00123",
       "2012345678699",
       {7, Decimal(0), Decimal::cents(2469)},
       "*0012312012345678603127*",
       "*0012320007000000000000000024690*"},
  };
  // The sizes hold whatever the data: 2 asterisks + 5 + 1 + 11 + 4 + 1 = 24 for CODBAR, 2 + 5 + 1
  // + 4 + 10 + 10 + 1 = 33 for the line codes.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("banco '") + c.bank + "' cuit '" + c.cuit + "'");
    const auto codes = procedures::slipCodes(c.bank, c.cuit, 3, 2012, c.art100, kMembership, 10);
    EXPECT_EQ(codes.CODBAR, c.codbar);
    EXPECT_EQ(codes.CODBAR1, c.codbar1);
    EXPECT_EQ(codes.CODBAR.size(), 24u);
    EXPECT_EQ(codes.CODBAR1.size(), 33u);
    EXPECT_EQ(codes.CODBAR2.size(), 33u);
  }
}

// The width is the number of cent digits: with 10 the largest accepted is 9,999,999,999 cents,
// that is 99,999,999.99. Larger or negative amounts throw ValueError, whose text writes the amount
// and the range with dots for thousands and a comma for decimals.
TEST(SlipCodes, AmountsTakeTheWidthGivenAndWhatDoesNotFitIsRefusedNotShifted) {
  struct Case {
    int digits;
    std::int64_t cents;
    const char* carried;  // empty: refused
    const char* refusal;  // UTF-8
  };
  const Case cases[] = {
      {10, 123450, "0000123450", ""},
      {10, 9'999'999'999, "9999999999", ""},
      {10, 10'000'000'000, "",
       "El importe 100.000.000,00 no cabe en el código de barras de la boleta (de 0,00 a 99.999.999,99)."},
      {10, 12'345'678'901, "",
       "El importe 123.456.789,01 no cabe en el código de barras de la boleta (de 0,00 a 99.999.999,99)."},
      {10, -1, "", "El importe -0,01 no cabe en el código de barras de la boleta (de 0,00 a 99.999.999,99)."},
      {12, 123450, "000000123450", ""},
      {12, 10'000'000'000, "010000000000", ""},
      {12, 999'999'999'999, "999999999999", ""},
      {12, 1'000'000'000'000, "",
       "El importe 10.000.000.000,00 no cabe en el código de barras de la boleta (de 0,00 a 9.999.999.999,99)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.digits) + " " + std::to_string(c.cents));
    // A non-empty expected string means the amount fits and comes back zero-padded to the width;
    // otherwise the call must throw.
    if (*c.carried) {
      EXPECT_EQ(procedures::slipAmountCents(Decimal::cents(c.cents), c.digits), c.carried);
      continue;
    }
    try {
      procedures::slipAmountCents(Decimal::cents(c.cents), c.digits);
      ADD_FAILURE() << "no error";
    } catch (const runtime::ValueError& e) {
      // fromUtf8 puts the UTF-8 expectation into the runtime's text encoding before comparing,
      // since the message has accented letters.
      EXPECT_EQ(std::string_view(e.what()), runtime::fromUtf8(c.refusal));  // the amount as the screens write it
    }
  }
  // The line's number takes four digits, so 0 to 9999 fit and 10000 or a negative number throw.
  EXPECT_EQ(procedures::slipStaffDigits(9999), "9999");
  EXPECT_THROW(procedures::slipStaffDigits(10000), runtime::ValueError);
  EXPECT_THROW(procedures::slipStaffDigits(-1), runtime::ValueError);
  // An amount that does not fit makes slipCodes throw as a whole rather than build a code with a
  // shifted field.
  EXPECT_THROW(
      procedures::slipCodes("00123", "20123456786", 3, 2012, {7, Decimal(100'000'000), Decimal(0)}, kMembership, 10),
      runtime::ValueError);
}

TEST(SlipCodes, WithTwelveDigitsTheLineCodesAre37CharactersWithTheCheckDigitOverTheLongerBody) {
  // With width 12 each amount gains two digits, so the line codes grow by four to 37 characters
  // while CODBAR, which carries no amounts, stays at 24.
  const auto codes = procedures::slipCodes("00123", "20123456786", 3, 2012, kArt100, kMembership, 12);
  EXPECT_EQ(codes.CODBAR, "*0012312012345678603127*") << "the first code has no amounts";
  // 00123 2 0007 000000123450 000000002469: odd positions 21 x 3, even 30, total 93, check 7.
  EXPECT_EQ(codes.CODBAR1, "*00123200070000001234500000000024697*");
  EXPECT_EQ(codes.CODBAR2, "*00123300030000000500000000000010002*");
  const auto wide =
      procedures::slipCodes("123", "20123456786", 3, 2012,
                            {12, Decimal::cents(123'456'789'012), Decimal::cents(2'469'135'780)}, kMembership, 12);
  EXPECT_EQ(wide.CODBAR1, "*123  200121234567890120024691357800*");
  EXPECT_EQ(wide.CODBAR1.size(), 37u);
}

TEST(SlipTexts, MonthNamesAndTheSlipNumbersCaption) {
  EXPECT_EQ(procedures::slipMonthName(1), "Enero");
  EXPECT_EQ(procedures::slipMonthName(3), "Marzo");
  EXPECT_EQ(procedures::slipMonthName(12), "Diciembre");
  // Months outside 1 to 12 give an empty name, not an error.
  EXPECT_EQ(procedures::slipMonthName(0), "");
  EXPECT_EQ(procedures::slipMonthName(13), "");

  // Trailing blanks and leading zeros are dropped and the number is padded back to eight digits; a
  // longer number is shown whole, and an all-blank one gives no caption.
  EXPECT_EQ(procedures::slipNumberCaption("42           "), "Boleta Nro: 00000042");
  EXPECT_EQ(procedures::slipNumberCaption("7"), "Boleta Nro: 00000007");
  EXPECT_EQ(procedures::slipNumberCaption("000000000042"), "Boleta Nro: 00000042");
  EXPECT_EQ(procedures::slipNumberCaption("123456789"), "Boleta Nro: 123456789");
  EXPECT_EQ(procedures::slipNumberCaption("0"), "Boleta Nro: 00000000");
  EXPECT_EQ(procedures::slipNumberCaption("             "), "");
}

TEST(SlipTexts, TheTitleNamesTheSlipsNumberBusinessAndPeriodLeavingOutWhatIsBlank) {
  const struct {
    const char* boleta;
    std::string_view business;  // Windows-1252 as the record holds it
    std::int32_t month, year;
    std::string_view title;
  } cases[] = {
      {"42           ", "Panadería Ñandú                    "_cp, 11, 2026,
       "Boleta 00000042 - Panadería Ñandú - 11-2026"_cp},
      {"123456789", "  Kiosco Sur", 3, 2012, "Boleta 123456789 - Kiosco Sur - 03-2012"},
      {"             ", "Kiosco Sur", 3, 2012, "Boleta - Kiosco Sur - 03-2012"},
      {"7", "          ", 3, 2012, "Boleta 00000007 - 03-2012"},
      {"7", "Kiosco Sur", 0, 2012, "Boleta 00000007 - Kiosco Sur"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(procedures::slipTitle(c.boleta, c.business, c.month, c.year), c.title) << c.boleta << c.business;
  }
}

// Rejoins the lines with one blank between them, so the result equals the original only if the
// breaks lost or added nothing.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += (out.empty() ? "" : " ") + line;
  return out;
}

TEST(SlipTexts, TheWordsBreakAtBlanksIntoLinesOfFiftyAndNoneIsLost) {
  // The first line is exactly 50 characters, so the break falls on the blank after the second "Y".
  EXPECT_THAT(procedures::slipWordLines("UN MIL DOSCIENTOS TREINTA Y CUATRO CON CINCUENTA Y SEIS CENTAVOS", 50),
              ElementsAre("UN MIL DOSCIENTOS TREINTA Y CUATRO CON CINCUENTA Y", "SEIS CENTAVOS"));
  EXPECT_THAT(procedures::slipWordLines("CIEN MIL", 50), ElementsAre("CIEN MIL"));
  // Empty text gives no lines, not one empty line.
  EXPECT_THAT(procedures::slipWordLines("", 50), ElementsAre());
  for (double amount : {999'999'999.99, 777'777'777.77, 1'234'567.89, 317'377'777.77}) {
    SCOPED_TRACE(amount);
    const std::string words = procedures::Bus_Letra(amount);
    const auto lines = procedures::slipWordLines(words, 50);
    EXPECT_EQ(joined(lines), words);
    for (const auto& line : lines) EXPECT_LE(line.size(), 50u) << line;
  }
  EXPECT_EQ(procedures::slipWordLines(procedures::Bus_Letra(999'999'999.99), 50).size(), 3u);
}

}  // namespace
