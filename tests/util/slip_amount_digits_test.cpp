// The setting of the width of the amounts in the payment slip's bar codes: 12 only when the settings say so.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "tests/support/scratch_directory.h"
#include "util/ini_mgr.h"
#include "util/program_settings.h"

namespace {

class SlipAmountDigitsTest : public ::testing::Test {
 protected:
  SlipAmountDigitsTest() { INIMgr.Init("radezo.INI"); }
  ~SlipAmountDigitsTest() override { INIMgr.Kill(); }

  testing_support::ScratchDirectory directory;
};

TEST_F(SlipAmountDigitsTest, TwelveOnlyWhenSetAndTenForAnythingElse) {
  struct Case {
    std::optional<std::string_view> value;  // nullopt: no entry
    int digits;
  };
  const Case cases[] = {
      {std::nullopt, 10}, {"10", 10},   {"12", 12},  {"12  ", 12},
      {"11", 10},  // neither layout: the bank's standard one
      {"", 10},           {"doce", 10}, {"120", 10}, {"-12", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? std::string(*c.value) : "(sin entrada)");
    if (c.value) {
      INIMgr.Update(util::kSlipSection, util::kSlipAmountDigitsEntry, *c.value);
    } else {
      INIMgr.Remove(util::kSlipSection, util::kSlipAmountDigitsEntry);
    }
    EXPECT_EQ(util::slipAmountDigits(), c.digits);
  }
}

}  // namespace
