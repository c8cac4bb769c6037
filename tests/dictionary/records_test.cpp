/*
 * Exercises the typed field accessors over per-table record buffers. Assignments store values at
 * their layout offsets, and text is cut or padded to the field width. Clearing leaves blanks,
 * zeros and kNoDate. A value that does not fit throws ValueError and leaves the field unchanged.
 * Each thread has its own buffers.
 */
#include <gtest/gtest.h>

#include <thread>

#include "dictionary/fields.h"
#include "runtime/values/date.h"

using runtime::Decimal;
using runtime::operator""_cp;

namespace {
// Parses and dereferences at once; every string passed in these tests is a valid decimal.
Decimal dec(std::string_view s) { return *Decimal::parse(s); }
}  // namespace

TEST(Records, FieldsAreWrittenAndReadByName) {
  // The buffer keeps values between tests on this thread, so it is cleared first to make the
  // expected bytes predictable.
  dictionary::record(dictionary::Table::COMERCIO).clear();
  COM1::ID = 42;
  COM1::RAZONSOCIAL = "Almacén Ñandú"_cp;
  COM1::REMUNART100 = dec("1234567.89");
  COM1::Observaciones = "nota";
  EXPECT_EQ(static_cast<std::int32_t>(COM1::ID), 42);
  EXPECT_TRUE(COM1::RAZONSOCIAL == "Almacén Ñandú"_cp);
  // get returns the whole padded field, 50 characters whatever the length of the name.
  EXPECT_EQ(COM1::RAZONSOCIAL.get().size(), 50u);
  EXPECT_EQ(static_cast<Decimal>(COM1::REMUNART100), dec("1234567.89"));
  EXPECT_EQ(COM1::Observaciones.get(), "nota");
  // The bytes sit where the layout says: ID little-endian at 0, the name at 4.
  const auto& bytes = dictionary::record(dictionary::Table::COMERCIO).bytes();
  // 42 sits in the low byte and the next byte is zero, so the integer is stored low byte first.
  EXPECT_EQ(bytes[0], 42);
  EXPECT_EQ(bytes[1], 0);
  // The name begins right after the 4-byte ID, one byte per character in the program's code page.
  EXPECT_EQ(std::string_view(bytes.data() + 4, 7), "Almac\xE9n");
}

TEST(Records, TextIsCutOrPaddedToTheFieldWidth) {
  // The field is 13 wide: 17 characters are cut to the first 13, and "77" is padded with 11
  // spaces. clipped drops the padding.
  CTA2::BOLETA = "12345678901234567";
  EXPECT_EQ(CTA2::BOLETA.get(), "1234567890123");
  CTA2::BOLETA = "77";
  EXPECT_EQ(CTA2::BOLETA.get(), "77           ");
  EXPECT_EQ(CTA2::BOLETA.clipped(), "77");
}

TEST(Records, AClearedRecordHasBlanksAndZeros) {
  dictionary::record(dictionary::Table::CTA_COMERCIO).clear();
  EXPECT_EQ(static_cast<runtime::Date>(CTA2::FECHAPAGO), runtime::kNoDate);
  EXPECT_EQ(CTA2::DETALLE.clipped(), "");
  EXPECT_TRUE(static_cast<Decimal>(CTA2::IMPORTEACTAS).isZero());
}

TEST(Records, ValuesThatDoNotFitAreRefusedAndTheFieldKeepsItsValue) {
  // A 4-byte decimal: 99999.99 fits, but 100000 throws and the earlier value stays.
  NRO::IMPORTE_CIE = dec("99999.99");
  EXPECT_THROW(NRO::IMPORTE_CIE = dec("100000"), runtime::ValueError);
  EXPECT_EQ(static_cast<Decimal>(NRO::IMPORTE_CIE), dec("99999.99"));
  // The 6-byte decimal takes a negative value of this size.
  NRO::IMPORTE_APE = dec("-999999999.99");  // 6 bytes hold 11 digits
  EXPECT_EQ(static_cast<Decimal>(NRO::IMPORTE_APE), dec("-999999999.99"));

  // The one-byte field holds 0 to 255; both 256 and -1 throw, and 255 is kept.
  FAM::EDAD = 255;
  EXPECT_EQ(static_cast<int>(FAM::EDAD), 255);
  EXPECT_THROW(FAM::EDAD = 256, runtime::ValueError);
  EXPECT_THROW(FAM::EDAD = -1, runtime::ValueError);
  EXPECT_EQ(static_cast<int>(FAM::EDAD), 255);
}

TEST(Records, MemoIsCutToItsThousandCharacters) {
  // 1200 characters are stored as 1000.
  TIT::Memo = std::string(1200, 'x');
  EXPECT_EQ(TIT::Memo.get().size(), 1000u);
}

TEST(Records, ASecondThreadSeesItsOwnEmptyBuffers) {
  dictionary::record(dictionary::Table::COMERCIO).clear();
  COM1::ID = 7;
  COM1::RAZONSOCIAL = "Ferretería Central"_cp;
  std::int32_t otherId = -1;
  std::string otherName;
  // The thread reads before writing and sees a cleared record, not 7. Its write of 99 never
  // reaches the main thread's buffer.
  std::thread other([&] {
    otherId = COM1::ID;
    otherName = std::string(COM1::RAZONSOCIAL.clipped());
    COM1::ID = 99;  // writes only this thread's buffer
  });
  other.join();
  EXPECT_EQ(otherId, 0);
  EXPECT_EQ(otherName, "");
  EXPECT_EQ(static_cast<std::int32_t>(COM1::ID), 7);
  EXPECT_TRUE(COM1::RAZONSOCIAL == "Ferretería Central"_cp);
}
