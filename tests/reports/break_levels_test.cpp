// Break levels: groups open on the first record, a change closes its level and the deeper ones (the footer
// seeing the ending group's values), the forced final check closes everything, totals restart where marked,
// and a missing level is reported without changing anything.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "reports/break_manager_class.h"
#include "reports/level_manager_class.h"
#include "runtime/process/message_box.h"
#include "runtime/testing/test_driver.h"

namespace reports {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A record of the report: a province (level 1), a town (level 2) and an amount.
struct Record {
  std::string province;
  std::string town;
  std::int32_t amount = 0;
};

// Levels that log every notification with the buffer's values at that moment and add the amount into two
// totals per level: one restarting after the level's footer, one that never does.
class LoggedLevels : public LevelManagerClass {
 public:
  // Two levels, keyed on province and on town. Each level gets two totals backed by its slots in
  // groupTotal and runningTotal, and only the first is marked to restart after the level's footer.
  LoggedLevels() {
    AddLevel();
    AddLevel();
    AddLevelField(1, province);
    AddLevelField(2, town);
    for (int level : {1, 2}) {
      AddTotal(level, total(groupTotal[level - 1], true));
      AddTotal(level, total(runningTotal[level - 1], false));
    }
  }

  // Copies the record into the fields the levels watch before asking, since the levels compare
  // those fields. force makes the final check that closes every level.
  void take(const Record& r, bool force = false) {
    province = r.province;
    town = r.town;
    amount = r.amount;
    AskLevel(force);
  }
  void OpenLevel(int level) override { log.push_back("abre " + std::to_string(level) + " " + values()); }
  // Logs the buffer at footer time, which still holds the ending group's values, e.g. "BA/Lujan"
  // while Tandil arrives, along with the group total before its restart.
  void CloseLevel(int level) override {
    log.push_back("cierra " + std::to_string(level) + " " + values() + " total " +
                  std::to_string(groupTotal[level - 1]));
  }
  // Adds the amount into both totals of the level. The forced check leaves runningTotal at 17, so
  // it adds nothing.
  void UpdateLevel(int level) override {
    groupTotal[level - 1] += amount;
    runningTotal[level - 1] += amount;
  }

  std::string values() const { return province + "/" + town; }
  // Builds a Total whose Target is set from the given slot and whose restart flag follows
  // resetOnLevel.
  static Total total(std::int32_t& target, bool resetOnLevel) {
    Total t;
    t.Target = target;
    t.ResetOnLevel = resetOnLevel;
    return t;
  }

  std::string province, town;
  std::int32_t amount = 0;
  std::int32_t groupTotal[2] = {0, 0};
  std::int32_t runningTotal[2] = {0, 0};
  std::vector<std::string> log;
};

TEST(BreakLevels, FirstRecordOpensEveryLevelAndClosesNone) {
  LoggedLevels levels;
  levels.take({"BA", "Lujan", 10});
  EXPECT_THAT(levels.log, ElementsAre("abre 1 BA/Lujan", "abre 2 BA/Lujan"));
}

TEST(BreakLevels, ChangeOfTheInnerFieldClosesAndReopensOnlyTheInnerLevel) {
  LoggedLevels levels;
  levels.take({"BA", "Lujan", 10});
  levels.take({"BA", "Lujan", 5});
  levels.log.clear();
  levels.take({"BA", "Tandil", 7});
  EXPECT_THAT(levels.log, ElementsAre("cierra 2 BA/Lujan total 15", "abre 2 BA/Tandil"));
  EXPECT_EQ(levels.values(), "BA/Tandil") << "after the footer the buffer holds the new record again";
}

// Level 1 changes from BA to CBA, so both levels close, inner first: level 2 with 7 and level 1
// with 10 + 7 = 17. Then both reopen, outer first.
TEST(BreakLevels, ChangeOfTheOuterFieldClosesInnermostFirstAndReopensBoth) {
  LoggedLevels levels;
  levels.take({"BA", "Lujan", 10});
  levels.take({"BA", "Tandil", 7});
  levels.log.clear();
  levels.take({"CBA", "Tandil", 3});  // same town name, other province: level 1 breaks, and so level 2 too
  EXPECT_THAT(levels.log, ElementsAre("cierra 2 BA/Tandil total 7", "cierra 1 BA/Tandil total 17", "abre 1 CBA/Tandil",
                                      "abre 2 CBA/Tandil"));
  EXPECT_EQ(levels.values(), "CBA/Tandil");
}

TEST(BreakLevels, ForcedCheckClosesEveryLevelInnermostFirstOpensNoneAndCountsNothingTwice) {
  LoggedLevels levels;
  levels.take({"BA", "Lujan", 10});
  levels.take({"BA", "Tandil", 7});
  levels.log.clear();
  levels.take({"BA", "Tandil", 7}, /*force=*/true);
  EXPECT_THAT(levels.log, ElementsAre("cierra 2 BA/Tandil total 7", "cierra 1 BA/Tandil total 17"));
  EXPECT_EQ(levels.runningTotal[0], 17) << "the final check takes no record";
}

// After CBA both group totals restart and then take 4. The running totals keep 10 + 7 + 4 = 21.
TEST(BreakLevels, TotalsMarkedToResetRestartAfterTheirFooterOthersKeepAdding) {
  LoggedLevels levels;
  levels.take({"BA", "Lujan", 10});
  levels.take({"BA", "Tandil", 7});
  levels.take({"CBA", "Cosquin", 4});
  EXPECT_EQ(levels.groupTotal[0], 4);
  EXPECT_EQ(levels.groupTotal[1], 4);
  EXPECT_EQ(levels.runningTotal[0], 21);
  EXPECT_EQ(levels.runningTotal[1], 21);
}

// After Reset the next record opens both levels with no footer, and both totals start again from
// its amount, 1.
TEST(BreakLevels, ResetForgetsTheGroupsSoTheNextRecordOpensAgainWithoutFooters) {
  LoggedLevels levels;
  levels.take({"BA", "Lujan", 10});
  levels.Reset();
  levels.log.clear();
  levels.take({"BA", "Lujan", 1});
  EXPECT_THAT(levels.log, ElementsAre("abre 1 BA/Lujan", "abre 2 BA/Lujan"));
  EXPECT_EQ(levels.groupTotal[0], 1);
  EXPECT_EQ(levels.runningTotal[0], 1) << "Reset zeroes every total";
}

// Refreshing level 3 of two brings one message. The province changed to CBA is not taken, so level
// 1 keeps BA, and the record count stays at 1.
TEST(BreakLevels, RefreshingAMissingLevelSaysSoAndChangesNothing) {
  runtime::TestDriver driver;
  driver.answerNext(Button::Ok);
  LoggedLevels levels;
  driver.start([&] {
    levels.take({"BA", "Lujan", 10});
    levels.province = "CBA";
    levels.RefreshFields(3);
  });
  ASSERT_EQ(driver.messages().size(), 1u);
  EXPECT_THAT(driver.messages()[0].text, HasSubstr("Error Trying to Fetch the LevelId=3|This LevelId does not exist "
                                                   "on the this Level manager.|Error:"));
  EXPECT_THAT(driver.messages()[0].text, HasSubstr("|Errorcode="));
  EXPECT_TRUE(levels.EvaluateLevel(1)) << "level 1 still remembers BA";
  EXPECT_EQ(levels.Q[0].Records, 1) << "no level counted the refresh";
}

// A break manager receives the notifications of its breaks under their ids.
class LoggedBreaks : public BreakManagerClass {
 public:
  void OpenLevel(int id, int level) override { log.push_back(std::to_string(id) + " abre " + std::to_string(level)); }
  void CloseLevel(int id, int level) override {
    log.push_back(std::to_string(id) + " cierra " + std::to_string(level));
  }
  std::vector<std::string> log;
};

// Breaks registered under ids 4 and 9. The first ask opens both. Changing only second closes and
// reopens only break 9, and BreakId reads 9 afterwards. After Reset, a forced ask logs nothing.
TEST(BreakManager, ChecksEveryBreakInOrderUnderItsId) {
  std::string first, second;
  LevelManagerClass a, b;
  a.AddLevel();
  a.AddLevelField(1, first);
  b.AddLevel();
  b.AddLevelField(1, second);
  LoggedBreaks breaks;
  breaks.AddBreak(4, a);
  breaks.AddBreak(9, b);
  first = "x";
  second = "y";
  breaks.AskBreak(false);
  second = "z";
  breaks.AskBreak(false);
  EXPECT_THAT(breaks.log, ElementsAre("4 abre 1", "9 abre 1", "9 cierra 1", "9 abre 1"));
  EXPECT_EQ(breaks.BreakId, 9);
  breaks.log.clear();
  breaks.Reset();
  breaks.AskBreak(true);
  EXPECT_THAT(breaks.log, IsEmpty()) << "after Reset nothing is open, so the forced check has nothing to close";
}

}  // namespace
}  // namespace reports
