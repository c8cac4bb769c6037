/*
 * Checks the program's global variables. resetBusinessVariables blanks the business globals to
 * zero, spaces or kNoDate. Those globals are shared by every thread. A Money global throws
 * ValueError for a value it cannot hold. A procedure started with startProcedure sees
 * GlobalRequest and VCRRequest at zero on its own thread, while the caller's values stay
 * unchanged.
 */
#include "app_state/globals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "runtime/process/threads.h"

using runtime::Decimal;

TEST(Globals, StartUpClearsTheBusinessVariables) {
  G_EMPRESA = 12;
  G_TOTAL = Money(*Decimal::parse("15.5"));
  G_BOLETA = runtime::FixedString<13>("0000012345");
  app::resetBusinessVariables();
  EXPECT_EQ(G_EMPRESA.get(), 0);
  EXPECT_TRUE(G_TOTAL.get().value().isZero());
  EXPECT_EQ(G_BOLETA.get().view(), std::string(13, ' '));
  EXPECT_EQ(G_ACTAS.get().view(), std::string(40, ' '));
  EXPECT_EQ(GLO_FECINI.get(), runtime::kNoDate);
}

TEST(Globals, BusinessVariablesAreSharedByAllThreads) {
  app::resetBusinessVariables();
  std::thread writer([] {
    G_EMPRESA = 31;
    G_BOLETA = runtime::FixedString<13>("77");
  });
  writer.join();
  EXPECT_EQ(G_EMPRESA.get(), 31);
  EXPECT_TRUE(G_BOLETA.get() == "77");
}

TEST(Globals, AMoneyVariableRefusesWhatItCannotHold) {
  EXPECT_THROW(G_TOTAL = Money(*Decimal::parse("123456789012")), runtime::ValueError);
}

TEST(Globals, EveryProcedureThreadStartsWithItsOwnRequestAtZero) {
  GlobalRequest = 2;  // a caller on this thread hands a change request to its next procedure
  VCRRequest = 5;
  std::atomic<int> seenRequest{-1};
  std::atomic<int> seenVcr{-1};
  // The procedure runs on another thread; the GlobalResponse it sets there does not reach this
  // thread's copy, which stays 0 as checked below.
  app::startProcedure([&] {
    seenRequest = GlobalRequest;
    seenVcr = VCRRequest;
    GlobalResponse = 1;
  });
  // Waits for the procedure's thread, so the atomics hold what it saw before the checks run.
  runtime::joinAllThreads();
  EXPECT_EQ(seenRequest, 0);
  EXPECT_EQ(seenVcr, 0);
  EXPECT_EQ(GlobalRequest, 2);
  EXPECT_EQ(GlobalResponse, 0);
}
