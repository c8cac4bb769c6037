// A change or delete through the relation managers is one transaction: a failure of the store on any record
// it writes leaves every table as it was and shows that failure once; only a parent record that cannot be
// deleted brings the question to try again. A store without transactions is refused before anything is written.

#include <string>
#include <vector>

#include "data/data_store.h"
#include "runtime/process/message_box.h"
#include "tests/dictionary_access/proxy_store.h"
#include "tests/dictionary_access/relation_fixture.h"
#include "tests/support/programming_error.h"

namespace access_test {
namespace {

constexpr const char* kInjected = "falla inyectada";
constexpr std::string_view kRetryQuestion = "¿Desea intentar borrar nuevamente?"_cp;

class RelationTransactionTest : public RelationTest {
 protected:
  // The business, its affiliates and its declarations are all stored under the business's number id.
  void expectInPlace(const BusinessWithDependents& business, std::int32_t id) {
    EXPECT_EQ(count(*Access::COMERCIO, &COM1::ID.def(), id), 1);
    EXPECT_EQ(count(*Access::TITULAR, &TIT::COMERCIO.def(), id), static_cast<int>(business.affiliates.size()));
    EXPECT_EQ(count(*Access::CTA_COMERCIO, &CTA2::COMERCIO.def(), id), static_cast<int>(business.declarations.size()));
  }

  std::vector<std::string> shownTexts() const {
    std::vector<std::string> texts;
    for (const runtime::MessageBoxRequest& box : boxes.messages()) texts.push_back(box.text);
    return texts;
  }

  // The one box shown tells the injected failure and names the table where it happened.
  void expectOneFailureShown(Table table, std::size_t shownBefore) {
    const std::vector<std::string> texts = shownTexts();
    ASSERT_EQ(texts.size(), shownBefore + 1) << "the failure alone, no question to try again";
    EXPECT_NE(texts.back().find(kInjected), std::string::npos) << texts.back();
    EXPECT_NE(texts.back().find(accessOf(table).GetName()), std::string::npos) << texts.back();
  }
};

TEST_F(RelationTransactionTest, AFailureOnAnyDependentOfADeletedBusinessLeavesEverythingInPlace) {
  const BusinessWithDependents business = businessWithDependents(3, 12);
  const BusinessWithDependents other = businessWithDependents(1, 1);
  struct Case {
    Table table;
    std::int32_t record;
  };
  // The first, a middle and the last dependent of each kind: the later ones fail after earlier deletes.
  const Case cases[] = {
      {Table::TITULAR, business.affiliates.front()},        {Table::TITULAR, business.affiliates.back()},
      {Table::CTA_COMERCIO, business.declarations.front()}, {Table::CTA_COMERCIO, business.declarations[6]},
      {Table::CTA_COMERCIO, business.declarations.back()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(dictionary::tableDef(c.table).name) + " " + std::to_string(c.record));
    const std::size_t shown = boxes.messages().size();
    failOn("DELETE", c.table, c.record);
    EXPECT_EQ(deleteBusiness(business.id), Level::Notify);
    expectOneFailureShown(c.table, shown);
    expectInPlace(business, business.id);
  }
  stopFailing();
  EXPECT_EQ(deleteBusiness(business.id), Level::Benign) << "nothing was left half done";
  EXPECT_EQ(count(*Access::COMERCIO), 1);
  expectInPlace(other, other.id);
}

TEST_F(RelationTransactionTest, ABusinessThatCannotBeDeletedKeepsItsDependentsAndAsksToTryAgain) {
  const BusinessWithDependents business = businessWithDependents(3, 12);

  // Every attempt fails: after the failure the question, and No leaves everything as it was.
  failOn("DELETE", Table::COMERCIO, business.id);
  boxes.answerNext(Button::Ok);
  boxes.answerNext(Button::No);
  EXPECT_EQ(deleteBusiness(business.id), Level::Notify);
  std::vector<std::string> texts = shownTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find(kInjected), std::string::npos) << texts[0];
  EXPECT_NE(texts[0].find(Access::COMERCIO->GetName()), std::string::npos) << texts[0];
  EXPECT_NE(texts[1].find(kRetryQuestion), std::string::npos) << texts[1];
  expectInPlace(business, business.id);

  // The first attempt fails and the second, asked for with Yes, deletes the business and its dependents.
  failOn("DELETE", Table::COMERCIO, business.id, 1);
  boxes.answerNext(Button::Ok);
  boxes.answerNext(Button::Yes);
  EXPECT_EQ(deleteBusiness(business.id), Level::Benign) << runtime::lastErrorText();
  texts = shownTexts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_NE(texts[3].find(kRetryQuestion), std::string::npos) << texts[3];
  EXPECT_EQ(count(*Access::COMERCIO), 0);
  EXPECT_EQ(count(*Access::TITULAR), 0);
  EXPECT_EQ(count(*Access::CTA_COMERCIO), 0);
}

TEST_F(RelationTransactionTest, AFailureOnAnyDependentOfAChangedBusinessNumberRollsTheChangeBack) {
  const BusinessWithDependents business = businessWithDependents(3, 12);
  struct Case {
    Table table;
    std::int32_t record;
  };
  const Case cases[] = {
      {Table::TITULAR, business.affiliates.front()},
      {Table::TITULAR, business.affiliates.back()},
      {Table::CTA_COMERCIO, business.declarations.front()},
      {Table::CTA_COMERCIO, business.declarations.back()},
  };
  constexpr std::int32_t kNewNumber = 500;
  Access::COMERCIO->Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(dictionary::tableDef(c.table).name) + " " + std::to_string(c.record));
    const std::size_t shown = boxes.messages().size();
    failOn("UPDATE", c.table, c.record);
    fetch(*Access::COMERCIO, business.id);
    Relate::COMERCIO->Save();
    COM1::ID = kNewNumber;
    EXPECT_EQ(Relate::COMERCIO->Update(), Level::Notify);
    EXPECT_EQ(COM1::ID.get(), business.id) << "the number is set back";
    expectOneFailureShown(c.table, shown);
    expectInPlace(business, business.id);
    EXPECT_EQ(count(*Access::COMERCIO, &COM1::ID.def(), kNewNumber), 0);
    EXPECT_EQ(count(*Access::TITULAR, &TIT::COMERCIO.def(), kNewNumber), 0);
  }
  stopFailing();
  fetch(*Access::COMERCIO, business.id);
  Relate::COMERCIO->Save();
  COM1::ID = kNewNumber;
  EXPECT_EQ(Relate::COMERCIO->Update(), Level::Benign) << runtime::lastErrorText();
  Access::COMERCIO->Close();
  expectInPlace(business, kNewNumber);
}

TEST_F(RelationTransactionTest, AStoreWithoutTransactionsIsAProgrammingErrorBeforeAnythingIsWritten) {
  const BusinessWithDependents business = businessWithDependents(2, 3);
  ProxyStore store(dir.location());
  store.transactions = false;
  {
    data::ThreadSessionScope scope(store);
    Access::COMERCIO->Open();
    fetch(*Access::COMERCIO, business.id);
    const std::string error =
        testing_support::programmingErrorOf(runtime::Module::FILEMGR, [&] { Relate::COMERCIO->Delete(false); });
    EXPECT_EQ(error, "Driver does not support transaction framing.");
    EXPECT_FALSE(Relate::COMERCIO->GetUseLogout());
  }
  expectInPlace(business, business.id);
}

}  // namespace
}  // namespace access_test
