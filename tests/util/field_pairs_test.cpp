// Field pairs over record fields and plain variables: copying, clearing and comparing as a group.

#include <gtest/gtest.h>

#include <string>

#include "dictionary/fields.h"
#include "runtime/testing/halt_trap.h"
#include "runtime/testing/message_box_recorder.h"
#include "tests/support/programming_error.h"
#include "util/field_pairs.h"

namespace {

using runtime::Decimal;

TEST(FieldPairs, CopyAndCompareAcrossTypes) {
  util::FieldPairsClass pairs;
  pairs.Init();
  std::int32_t business = 7;
  std::string name = "Almacen";
  Decimal amount = Decimal::cents(12345);
  // Each pair has a local on the left and a record field on the right, and the three pairs differ
  // in type.
  pairs.AddPair(business, CTA2::COMERCIO);
  pairs.AddPair(name, COM1::RAZONSOCIAL);
  pairs.AddPair(amount, CTA2::REMUNART100);
  // Not equal yet, because the record fields do not hold these values.
  EXPECT_FALSE(pairs.EqualLeftRight());
  pairs.AssignLeftToRight();
  EXPECT_EQ(CTA2::COMERCIO.get(), 7);
  EXPECT_EQ(COM1::RAZONSOCIAL.clipped(), "Almacen");
  EXPECT_EQ(CTA2::REMUNART100.get(), amount);
  EXPECT_TRUE(pairs.Equal());

  // ClearRight blanks the record fields to 0 and empty text; AssignRightToLeft then carries those
  // blanks back to the locals.
  pairs.ClearRight();
  EXPECT_EQ(CTA2::COMERCIO.get(), 0);
  EXPECT_EQ(COM1::RAZONSOCIAL.clipped(), "");
  pairs.AssignRightToLeft();
  EXPECT_EQ(business, 0);
  EXPECT_EQ(name, "");
  EXPECT_TRUE(amount.isZero());
}

TEST(FieldPairs, AssignmentConvertsBetweenTextAndNumbers) {
  util::FieldPairsClass pairs;
  pairs.Init();
  std::string text = "42";
  std::int32_t number = 0;
  pairs.AddPair(text, number);
  pairs.AssignLeftToRight();
  EXPECT_EQ(number, 42);
  EXPECT_TRUE(pairs.EqualLeftRight());  // "42" and 42 are equal as numbers
  // Text that is not numeric converts to 0.
  text = "no es numero";
  pairs.AssignLeftToRight();
  EXPECT_EQ(number, 0);
  number = 15;
  // The number goes back to the text as "15".
  pairs.AssignRightToLeft();
  EXPECT_EQ(text, "15");
}

TEST(FieldPairs, InitDropsPairsAndAnEmptyListIsEqual) {
  util::FieldPairsClass pairs;
  // Before Init, a list with no pairs still compares as equal.
  EXPECT_TRUE(pairs.EqualLeftRight());
  pairs.Init();
  std::int32_t a = 1;
  std::int32_t b = 2;
  pairs.AddPair(a, b);
  EXPECT_FALSE(pairs.EqualLeftRight());
  // Init drops the pair, leaving a count of 0.
  pairs.Init();
  EXPECT_EQ(pairs.Count(), 0u);
  EXPECT_TRUE(pairs.EqualLeftRight());
  // Kill is called twice, the second time on a list that has already been killed.
  pairs.Kill();
  pairs.Kill();
}

TEST(FieldPairs, AddingBeforeInitIsAProgrammingError) {
  runtime::MessageBoxRecorder boxes;
  runtime::HaltTrap trap;
  util::FieldPairsClass pairs;
  std::int32_t a = 1;
  // The exact error text is checked, not just that an error was raised.
  EXPECT_EQ(testing_support::programmingErrorOf(runtime::Module::UTILMGR, [&] { pairs.AddPair(a, a); }),
            "Field pairs used before Init");
}

TEST(BufferedPairs, TheBufferStartsEmptyAndComparesWithoutCaseUnlessExact) {
  util::BufferedPairsClass pairs;
  pairs.Init();
  std::string live = "Perez";
  COM1::RAZONSOCIAL = "Limite";
  // Adding a pair leaves the right field alone, and the buffer starts blank.
  pairs.AddPair(live, COM1::RAZONSOCIAL);
  EXPECT_EQ(COM1::RAZONSOCIAL.clipped(), "Limite");  // adding leaves the right field alone
  EXPECT_FALSE(pairs.EqualRightBuffer());            // the buffer is blank
  pairs.AssignLeftToBuffer();
  live = "PEREZ";
  // The default comparison ignores case, so "PEREZ" matches the buffered "Perez"; passing true
  // asks for an exact match.
  EXPECT_TRUE(pairs.EqualLeftBuffer());
  EXPECT_FALSE(pairs.EqualLeftBuffer(true));
  // The buffer still holds "Perez" from before the change.
  pairs.AssignBufferToRight();
  EXPECT_EQ(COM1::RAZONSOCIAL.clipped(), "Perez");
  EXPECT_TRUE(pairs.EqualRightBuffer(true));
  pairs.AssignRightToBuffer();
  pairs.AssignBufferToLeft();
  EXPECT_EQ(live, "Perez");
  // Init drops the pairs; with none left, both comparisons report equal, even the exact one.
  pairs.Init();
  EXPECT_TRUE(pairs.EqualLeftBuffer(true));
  EXPECT_TRUE(pairs.EqualRightBuffer());
}

}  // namespace
