// Amounts typed on the command line: the screens' form and the plain form read to the same value, and every
// text whose marks could be read two ways is refused with the reason, never guessed.

#include "runtime/values/amount_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/values/text.h"

namespace {

using namespace runtime;
using ::testing::HasSubstr;

// Judging by the reasons the cases expect, kAmount allows 2 decimal places, 11 whole digits and a
// minus sign, while kCount allows no decimals, 5 whole digits and no sign. The reasons quote these
// limits back, as in "admite como máximo 11 cifras enteras".
const AmountRules kAmount{2, 11, true};
const AmountRules kCount{0, 5, false};

struct Accepted {
  const char* text;
  const char* value;  // Decimal::toString(2)
};

// A dot counts as a thousands mark only when the text settles it. That happens when a comma
// follows it, so "1.234,5" reads as 1234.50, or when there is more than one dot, as in
// "1.234.567". A lone dot or comma with one or two digits after it, as in "12.5" or "999,99", is
// the decimal mark. Leading zeros and surrounding spaces are dropped, and "-0" reads as zero.
TEST(AmountText, TheScreensFormAndThePlainFormReadToTheSameValue) {
  for (const Accepted& c : std::initializer_list<Accepted>{
           {"1.234.567,89", "1234567.89"},
           {"1234567.89", "1234567.89"},
           {"1234567,89", "1234567.89"},
           {"1234567", "1234567.00"},
           {"1.234.567", "1234567.00"},
           {"1.234,5", "1234.50"},
           {"1.234,00", "1234.00"},
           {"999,99", "999.99"},
           {"12.5", "12.50"},
           {"0,05", "0.05"},
           {"0.5", "0.50"},
           {"-1.234,56", "-1234.56"},
           {"-0", "0.00"},
           {"  42  ", "42.00"},
           {"00012", "12.00"},
           {"99.999.999.999,99", "99999999999.99"},
       }) {
    const AmountEntry entry = readAmount(c.text, kAmount);
    // The assertion stops the case before std::get<Decimal> on the next line could throw, and on
    // failure it prints the reason the reader gave instead.
    ASSERT_TRUE(std::holds_alternative<Decimal>(entry)) << c.text << ": " << toUtf8(std::get<std::string>(entry));
    // Printing with two places makes "1234567" compare as "1234567.00".
    EXPECT_EQ(std::get<Decimal>(entry).toString(2), c.value) << c.text;
  }
}

struct Refused {
  const char* text;
  const char* reason;  // part of the reason, UTF-8
};

TEST(AmountText, WhatCouldBeReadTwoWaysOrDoesNotFitIsRefusedWithItsReason) {
  for (const Refused& c : std::initializer_list<Refused>{
           {"1.234", "ese punto puede separar miles o decimales"},
           {"12.345", "ese punto puede separar miles o decimales"},
           {"1,234", "esa coma puede separar miles o decimales"},
           {"-999,000", "esa coma puede separar miles o decimales"},
           {"1,234.5", "mezcla los separadores"},
           {"1,234,567.00", "tiene más de una coma"},
           {"1,234,567", "tiene más de una coma"},
           {"1.2345,00", "los puntos de miles están mal ubicados"},
           {"12.34.567", "los puntos de miles están mal ubicados"},
           {"1.234.567.89", "los puntos de miles están mal ubicados"},
           {"0.234.567", "los puntos de miles están mal ubicados"},
           {"1.234,567", "admite como máximo 2 decimales"},
           {"1234.567", "admite como máximo 2 decimales"},
           {"0.500", "admite como máximo 2 decimales"},
           {"1,5678", "admite como máximo 2 decimales"},
           {"5.", "le falta una cifra después del punto"},
           {",5", "le falta una cifra antes de la coma"},
           {"1-", "signo fuera de lugar"},
           {"--1", "signo fuera de lugar"},
           {"+1", "signo fuera de lugar"},
           {"1 000", "no es un número"},
           {"12a", "no es un número"},
           {"1e5", "no es un número"},
           {"-", "no es un número"},
           {".", "no es un número"},
           {"", "está vacío"},
           {"   ", "está vacío"},
           {"123.456.789.012", "admite como máximo 11 cifras enteras"},
           {"100000000000", "admite como máximo 11 cifras enteras"},
       }) {
    const AmountEntry entry = readAmount(c.text, kAmount);
    // The streamed message is evaluated only when the assertion fails, that is when entry holds a
    // Decimal, so its std::get<Decimal> cannot throw.
    ASSERT_TRUE(std::holds_alternative<std::string>(entry))
        << c.text << " was read as " << std::get<Decimal>(entry).toString(2);
    EXPECT_THAT(toUtf8(std::get<std::string>(entry)), HasSubstr(c.reason)) << c.text;
  }
}

// The same text can get a different answer under kCount. "-0" is accepted as zero by kAmount but
// refused here as negative, and "12.345" still gets the ambiguity reason rather than the
// no-decimals one.
TEST(AmountText, ACountTakesNoSignNoDecimalsAndNoMoreDigitsThanItsField) {
  EXPECT_EQ(std::get<Decimal>(readAmount("17", kCount)), Decimal(17));
  EXPECT_EQ(std::get<Decimal>(readAmount("99999", kCount)), Decimal(99999));
  EXPECT_EQ(std::get<Decimal>(readAmount("0", kCount)), Decimal(0));
  for (const Refused& c : std::initializer_list<Refused>{
           {"-3", "no puede ser negativo"},
           {"-0", "no puede ser negativo"},
           {"+3", "no admite signo"},
           {"3,5", "no admite decimales"},
           {"3.0", "no admite decimales"},
           {"12.345", "ese punto puede separar miles o decimales"},
           {"100000", "admite como máximo 5 cifras enteras"},
       }) {
    const AmountEntry entry = readAmount(c.text, kCount);
    ASSERT_TRUE(std::holds_alternative<std::string>(entry)) << c.text;
    EXPECT_THAT(toUtf8(std::get<std::string>(entry)), HasSubstr(c.reason)) << c.text;
  }
}

}  // namespace
