/*
 * Runs the error manager from several threads at once. Two threads each push their own procedure
 * names and set their own file and field. They wait on a latch so both are ready, then raise the
 * same notify-level error many times. Every message box text is counted afterwards to show that
 * each thread's raises used only its own values, and that the main thread's name and file stayed
 * as they were. Other cases check that procedure names stack and pop, and that the history never
 * grows past its threshold while two threads add to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <latch>
#include <map>
#include <thread>

#include "error_manager_fixture.h"
#include "errors/message_ids.h"

namespace errors {
namespace {

constexpr int kEverything = 800;
constexpr int kRaisesPerThread = 300;

struct ThreadPlan {
  std::string suffix;
  std::string table;
  std::string field;

  // The text the %File/%Field/%Message/%Procedure error should produce on this plan's thread, e.g.
  // COMERCIO/COM1:CUIT/Comercio/UpdateComercio; the trailing spaces the thread passes with its
  // Update name are expected not to appear.
  std::string expectedText() const { return table + "/" + field + "/" + suffix + "/Update" + suffix; }
};

using ErrorThreadsTest = ErrorManagerTest;

TEST_F(ErrorThreadsTest, TwoThreadsRaisingAtOnceKeepTheirOwnPlaceholdersAndProcedureNames) {
  manager.AddError(kEverything, "%File/%Field/%Message/%Procedure", "Todo", Level::Notify);
  manager.SetProcedureName("Main");
  const ThreadPlan plans[] = {{"Comercio", "COMERCIO", "COM1:CUIT"}, {"Bancos", "BANCOS", "BAN:CODIGO"}};
  // Both threads must finish setting their names, file and field before either raises, so that the
  // raises really overlap.
  std::latch ready(2);
  auto run = [&](const ThreadPlan& plan) {
    // The main thread set Main, yet a new thread starts with no procedure name.
    EXPECT_EQ(manager.GetProcedureName(), "");
    manager.SetProcedureName("Browse" + plan.suffix);
    manager.SetProcedureName("Update" + plan.suffix + "   ");
    manager.SetFile(plan.table);
    manager.SetField(plan.field);
    ready.arrive_and_wait();
    for (int i = 0; i < kRaisesPerThread; ++i) {
      EXPECT_EQ(manager.ThrowMessage(kEverything, plan.suffix), Level::Notify);
      EXPECT_EQ(manager.GetAllStatusVariables().FileName, plan.table);
    }
    manager.SetProcedureName();
    EXPECT_EQ(manager.GetProcedureName(), "Browse" + plan.suffix);
    manager.SetProcedureName();
    EXPECT_EQ(manager.GetProcedureName(), "");
  };
  std::thread first(run, std::cref(plans[0]));
  std::thread second(run, std::cref(plans[1]));
  first.join();
  second.join();

  std::map<std::string, int> texts;
  // Boxes are counted by text rather than compared in order, because the two threads' raises
  // interleave unpredictably.
  for (const runtime::MessageBoxRequest& box : boxes.messages()) ++texts[box.text];
  EXPECT_EQ(texts, (std::map<std::string, int>{{plans[0].expectedText(), kRaisesPerThread},
                                               {plans[1].expectedText(), kRaisesPerThread}}));
  EXPECT_EQ(manager.GetProcedureName(), "Main");
  EXPECT_EQ(manager.GetAllStatusVariables().FileName, "");
}

TEST_F(ErrorThreadsTest, ProcedureNamesNestPerThread) {
  EXPECT_EQ(manager.GetProcedureName(), "");
  // Popping with nothing pushed is tolerated, and the two pushes after it still nest.
  manager.SetProcedureName();
  manager.SetProcedureName("BrowseComercio");
  manager.SetProcedureName("UpdateComercio");
  manager.AddError(801, "En %Procedure", "Donde", Level::Notify);
  manager.Throw(801);
  EXPECT_EQ(onlyBox().text, "En UpdateComercio");
  manager.SetProcedureName();
  EXPECT_EQ(manager.GetProcedureName(), "BrowseComercio");
}

TEST_F(ErrorThreadsTest, TheHistoryStaysWithinItsThresholdWhileThreadsAddToIt) {
  manager.SetHistoryThreshold(5);
  auto raise = [this] {
    for (int i = 0; i < kRaisesPerThread; ++i) {
      manager.Throw(msg::NoRecords);
      EXPECT_LE(manager.GetHistory().size(), 5u);
    }
  };
  std::thread first(raise);
  std::thread second(raise);
  first.join();
  second.join();
  // With 600 raises against a threshold of 5, the history ends exactly full.
  EXPECT_EQ(manager.GetHistory().size(), 5u);
}

}  // namespace
}  // namespace errors
