/*
 * Exercises the error history of ErrorClass. A threshold of 0 keeps nothing, a negative one keeps
 * everything, and a positive one caps the list by dropping the oldest entry. Raised errors at or
 * above the view level show the whole history in a window instead of a message box; those below it
 * are only recorded. Reset-on-view empties the list after each window. The fixture adds a Notify
 * entry whose %Message is filled by ThrowMessage, so each raise(n) gives a distinct text to track.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "error_manager_fixture.h"
#include "errors/message_ids.h"
#include "runtime/process/message_box.h"

namespace errors {
namespace {

using runtime::HistoryRow;
using runtime::HistoryWindowRequest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An id not used by the built-in table, added in the fixture constructor.
constexpr int kNumbered = 700;

class ErrorHistoryTest : public ErrorManagerTest {
 protected:
  ErrorHistoryTest() { manager.AddError(kNumbered, "Error número %Message"_cp, "Numerado", Level::Notify); }

  void raise(int n) { manager.ThrowMessage(kNumbered, std::to_string(n)); }

  // Mirrors the entry text after %Message is replaced; _cp gives the Windows-1252 bytes the
  // manager stores.
  static std::string numbered(int n) { return std::string("Error número "_cp) + std::to_string(n); }

  std::vector<std::string> historyTexts() const {
    std::vector<std::string> texts;
    for (const HistoryEntry& entry : manager.GetHistory()) texts.push_back(entry.Txt);
    return texts;
  }
};

TEST_F(ErrorHistoryTest, IsOffUntilAThresholdIsSet) {
  EXPECT_EQ(manager.GetHistoryThreshold(), 0);
  EXPECT_EQ(manager.GetHistoryViewLevel(), Level::Fatal);
  EXPECT_FALSE(manager.GetHistoryResetOnView());
  raise(1);
  EXPECT_THAT(manager.GetHistory(), IsEmpty());
  // With the history off, the error goes to an ordinary message box and nothing is kept.
  EXPECT_EQ(boxes.messages().size(), 1u);
}

TEST_F(ErrorHistoryTest, TheFourthOfThreeDropsTheFirstAndNothingBelowTheViewLevelIsShown) {
  manager.SetHistoryThreshold(3);
  for (int n = 1; n <= 4; ++n) raise(n);
  EXPECT_THAT(historyTexts(), ElementsAre(numbered(2), numbered(3), numbered(4)));
  // Once a history is kept, Notify errors below the default Fatal view level are recorded without
  // any box or window.
  EXPECT_EQ(boxes.shownCount(), 0u);
  for (int n = 5; n <= 9; ++n) raise(n);
  // Five more raises still leave exactly three entries.
  EXPECT_EQ(manager.GetHistory().size(), 3u);
}

TEST_F(ErrorHistoryTest, ANegativeThresholdKeepsEveryError) {
  manager.SetHistoryThreshold(-1);
  for (int n = 1; n <= 50; ++n) raise(n);
  const std::vector<std::string> texts = historyTexts();
  ASSERT_EQ(texts.size(), 50u);
  EXPECT_EQ(texts.front(), numbered(1));
  EXPECT_EQ(texts.back(), numbered(50));
}

TEST_F(ErrorHistoryTest, EntriesKeepTheShownTextTheIdentifierAndTheCategory) {
  manager.SetHistoryThreshold(5);
  manager.SetCategory(kNumbered, "DATOS");
  raise(1);
  manager.SetFile("BANCOS");
  manager.Throw(msg::NoWriteAccess);
  // The first entry keeps its own category; the second falls back to the default "APP" and stores
  // the text after %File was replaced.
  EXPECT_THAT(
      manager.GetHistory(),
      ElementsAre(HistoryEntry{"DATOS", numbered(1), kNumbered},
                  HistoryEntry{"APP", "No pudo obtener acceso de escritura en Tabla BANCOS", msg::NoWriteAccess}));
}

TEST_F(ErrorHistoryTest, AnErrorAtTheViewLevelShowsTheHistoryWindowAndItsAnswerStands) {
  manager.SetHistoryThreshold(10);
  manager.SetHistoryViewLevel(Level::User);
  raise(1);
  // The answer goes to the history window, which stands in for the box, and No maps to Cancel just
  // as in a message box.
  boxes.answerNext(Button::No);
  EXPECT_EQ(manager.TakeError(msg::SaveChanges), Level::Cancel);
  EXPECT_THAT(boxes.messages(), IsEmpty());
  EXPECT_THAT(boxes.histories(), ElementsAre(HistoryWindowRequest{
                                     "Guardar Registro",
                                     Icon::Exclamation,
                                     Button::Yes | Button::No,
                                     Button::Yes,
                                     {{numbered(1), "APP"}, {std::string("¿ Desea guardar los cambios?"_cp), "APP"}}}));
  EXPECT_EQ(manager.GetHistory().size(), 2u);
}

TEST_F(ErrorHistoryTest, AQuestionBelowTheViewLevelIsAnsweredWithItsDefault) {
  manager.SetHistoryThreshold(10);
  // Below the view level the question is not asked; its default Yes is taken and maps to Benign.
  EXPECT_EQ(manager.TakeError(msg::SaveChanges), Level::Benign);
  EXPECT_EQ(boxes.shownCount(), 0u);
}

TEST_F(ErrorHistoryTest, AFatalErrorShowsTheHistoryAtTheDefaultViewLevelBeforeTheProgramEnds) {
  manager.SetHistoryThreshold(10);
  raise(1);
  EXPECT_THROW(manager.Throw(msg::OpenFailed), runtime::ProgramHalted);
  const std::vector<HistoryWindowRequest> windows = boxes.histories();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].caption, "Error de Acceso");
  ASSERT_EQ(windows[0].rows.size(), 2u);
  // The halting error's row carries the suffix that ends the program, so it is recorded after the
  // suffix is added.
  EXPECT_THAT(windows[0].rows[1].text, ::testing::EndsWith("  Press OK to end this application"));
}

TEST_F(ErrorHistoryTest, ResetOnViewEmptiesTheHistoryAfterShowingIt) {
  manager.SetHistoryThreshold(10);
  manager.SetHistoryViewLevel(Level::Notify);
  manager.SetHistoryResetOnView(true);
  raise(1);
  raise(2);
  // Notify is now at the view level, so each raise shows a window and then empties the list; the
  // second window holds only raise 2.
  EXPECT_THAT(manager.GetHistory(), IsEmpty());
  const std::vector<HistoryWindowRequest> windows = boxes.histories();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_THAT(windows[1].rows, ElementsAre(HistoryRow{numbered(2), "APP"}));
}

TEST_F(ErrorHistoryTest, SilentRecordsWithoutShowingAndMessageQuestionsAreNotRecorded) {
  manager.SetHistoryThreshold(10);
  manager.SetHistoryViewLevel(Level::Notify);
  manager.SetSilent(true);
  raise(1);
  manager.SetSilent(false);
  manager.Message(msg::SaveChanges, Button::Yes | Button::No, Button::Yes);
  // Silent mode still records raise 1. The Message question is neither recorded nor shown in a
  // window; it goes to a plain box.
  EXPECT_THAT(historyTexts(), ElementsAre(numbered(1)));
  EXPECT_THAT(boxes.histories(), IsEmpty());
  EXPECT_EQ(boxes.messages().size(), 1u);
}

TEST_F(ErrorHistoryTest, TextsAreKeptUpTo1024Characters) {
  manager.SetHistoryThreshold(1);
  // With a threshold of 1, only the last text survives. The 1500-character text is kept as its
  // first 1024 characters.
  manager.ThrowMessage(kNumbered, std::string(255, 'x'));
  manager.AddError(701, std::string(1500, 'y'), "Largo", Level::Notify);
  manager.Throw(701);
  EXPECT_THAT(historyTexts(), ElementsAre(std::string(1024, 'y')));
}

TEST_F(ErrorHistoryTest, ViewHistoryShowsEveryEntryWithHelpAndOkOkBeingTheDefault) {
  manager.SetHistoryThreshold(5);
  raise(1);
  raise(2);
  boxes.answerNext(Button::Help);
  // ViewHistory returns the pressed button. It leaves the list intact; only ResetHistory clears
  // it.
  EXPECT_EQ(manager.ViewHistory(), Button::Help);
  const std::vector<HistoryWindowRequest> windows = boxes.histories();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].caption, "Errors History");
  EXPECT_EQ(windows[0].icon, Icon::Default);
  EXPECT_THAT(runtime::messageButtons(windows[0].buttons, windows[0].defaultButton),
              ElementsAre(runtime::MessageButton{Button::Help, "&Help", false},
                          runtime::MessageButton{Button::Ok, "O&k", true}));
  EXPECT_THAT(windows[0].rows, ElementsAre(HistoryRow{numbered(1), "APP"}, HistoryRow{numbered(2), "APP"}));
  EXPECT_EQ(manager.GetHistory().size(), 2u);
  manager.ResetHistory();
  EXPECT_THAT(manager.GetHistory(), IsEmpty());
}

}  // namespace
}  // namespace errors
