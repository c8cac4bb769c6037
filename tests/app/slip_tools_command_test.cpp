// The slip tools as the office and scripts use them: values as arguments or lines of standard input, one line
// of output per value, and the exit status that tells a script the outcome.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/app/varnobc_process.h"

namespace {

using testing::HasSubstr;
using testing_support::runVarnobc;

// One run: the arguments (the tool's name first), the text fed to standard input, and the output
// and exit status expected.
struct ToolRun {
  std::vector<std::string> arguments;
  std::string input;  // standard input
  std::string out;    // expected standard output
  int status;
};

// Shows a failing case as a command line, with PrintToString quoting each argument after the first
// so that an empty one or trailing spaces stay visible; every case has at least the tool's name,
// which front() needs.
void PrintTo(const ToolRun& c, std::ostream* os) {
  *os << c.arguments.front();
  for (std::size_t i = 1; i < c.arguments.size(); ++i) *os << ' ' << testing::PrintToString(c.arguments[i]);
  if (!c.input.empty()) *os << " < " << testing::PrintToString(c.input);
}

class SlipTool : public testing::TestWithParam<ToolRun> {};

TEST_P(SlipTool, PrintsOneLinePerValueAndExitsWithTheOutcome) {
  const auto run = runVarnobc(GetParam().arguments, GetParam().input);
  EXPECT_EQ(run.out, GetParam().out);
  // Even invalid values put nothing on standard error: the verdict is in the output and the
  // status.
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, GetParam().status);
}

// Each line holds the value as given, the identifier as the tool reads it, and the verdict.
// Trailing spaces are dropped and dashes kept; for an invalid value the middle column holds
// another check digit, as 20123456780 gives 20123456786. From standard input a CR before the
// newline is dropped, and no input gives no output and status 0.
INSTANTIATE_TEST_SUITE_P(CheckCuit, SlipTool,
                         testing::Values(ToolRun{{"check-cuit", "20123456786", "20-12345678-6", "20123456786   "},
                                                 "",
                                                 "20123456786\t20123456786\tok\n"
                                                 "20-12345678-6\t20-12345678-6\tok\n"
                                                 "20123456786   \t20123456786\tok\n",
                                                 0},
                                         // Every identifier is checked, and one invalid among them gives status 1.
                                         ToolRun{{"check-cuit", "20123456780", "20123456786", "7"},
                                                 "",
                                                 "20123456780\t20123456786\tinvalid\n"
                                                 "20123456786\t20123456786\tok\n"
                                                 "7\t0\tinvalid\n",
                                                 1},
                                         ToolRun{{"check-cuit"},
                                                 "20-12345678-6\r\n30712345671\n30712345670\n",
                                                 "20-12345678-6\t20-12345678-6\tok\n"
                                                 "30712345671\t30712345671\tok\n"
                                                 "30712345670\t30712345671\tinvalid\n",
                                                 1},
                                         ToolRun{{"check-cuit"}, "20123456786\n", "20123456786\t20123456786\tok\n", 0},
                                         ToolRun{{"check-cuit"}, "", "", 0}));

// One check digit per value, and a space counts: "12345" gives 7, but " 12345" from standard input
// gives 3, and an empty argument gives 0.
INSTANTIATE_TEST_SUITE_P(
    CheckDigit, SlipTool,
    testing::Values(ToolRun{{"check-digit", "12345", "12 45", "19", "55", ""}, "", "7\n6\n8\n0\n0\n", 0},
                    ToolRun{{"check-digit"}, "12 45\n 12345\n123  2000012340000123456000000789\n", "6\n3\n1\n", 0},
                    ToolRun{{"check-digit"}, "", "", 0}));

// Zero gives an empty line, an amount under one starts at "CON", and a whole amount has no cents
// part ("100" gives CIEN); trailing zeros past two decimals are accepted, as in 1.5000.
INSTANTIATE_TEST_SUITE_P(
    AmountWords, SlipTool,
    testing::Values(
        ToolRun{{"amount-words", "1234567.89", "21001.01", "0", "0.29", "999999999.99", "1.5000"},
                "",
                "UN MILLON DOSCIENTOS TREINTA Y CUATRO MIL QUINIENTOS SESENTA Y SIETE CON OCHENTA Y NUEVE CENTAVOS\n"
                "VEINTIUNO MIL UNO CON UN CENTAVO\n"
                "\n"
                "CON VEINTINUEVE CENTAVOS\n"
                "NOVECIENTOS NOVENTA Y NUEVE MILLONES NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE "
                "CON NOVENTA Y NUEVE CENTAVOS\n"
                "UNO CON CINCUENTA CENTAVOS\n",
                0},
        ToolRun{{"amount-words"}, "5.10\r\n 100 \n0.01\n", "CINCO CON DIEZ CENTAVOS\nCIEN\nCON UN CENTAVO\n", 0},
        ToolRun{{"amount-words"}, "", "", 0}));

// A refused case: the arguments and input, and the text that standard error must contain.
struct RefusedAmount {
  std::vector<std::string> arguments;
  std::string input;
  std::string reason;
};

// Printed as a ToolRun; the empty output and the status 2 given there are not printed.
void PrintTo(const RefusedAmount& c, std::ostream* os) { PrintTo(ToolRun{c.arguments, c.input, "", 2}, os); }

class AmountWordsRefuses : public testing::TestWithParam<RefusedAmount> {};

// The words of the amounts before the refused one are printed; the reason goes to standard error and the
// tool stops with status 2.
TEST_P(AmountWordsRefuses, WithTheReasonAndStatusTwo) {
  const auto run = runVarnobc(GetParam().arguments, GetParam().input);
  // Every case puts 1 before the refused value, and the value after it is never printed, so the
  // tool stops at the first refusal.
  EXPECT_EQ(run.out, "UNO\n");
  EXPECT_THAT(run.err, HasSubstr(GetParam().reason));
  EXPECT_EQ(run.status, 2);
}

// Refused: a negative amount, one above the range, a word, a comma as the decimal sign, an empty
// line of input, and a third decimal digit that is not zero.
INSTANTIATE_TEST_SUITE_P(
    Amounts, AmountWordsRefuses,
    testing::Values(
        RefusedAmount{{"amount-words", "1", "-5", "2"}, "", "\"-5\": El importe no se puede escribir en letras"},
        RefusedAmount{{"amount-words", "1", "1000000000", "2"}, "", "debe estar entre 0,00 y 999.999.999,99"},
        RefusedAmount{{"amount-words"}, "1\n1000000000.00\n2\n", "debe estar entre 0,00 y 999.999.999,99"},
        RefusedAmount{{"amount-words", "1", "doce", "2"}, "", "\"doce\" no es un importe"},
        RefusedAmount{{"amount-words", "1", "1.234,56"}, "", "\"1.234,56\" no es un importe"},
        RefusedAmount{{"amount-words"}, "1\n\n2\n", "\"\" no es un importe"},
        RefusedAmount{{"amount-words", "1", "1.159"}, "", "\"1.159\" tiene más de dos decimales"}));

}  // namespace
