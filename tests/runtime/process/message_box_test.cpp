/*
 * Exercises the message box service. messageButtons lays out a button set with its default, and
 * messageLines splits a message on bars. MessageBoxRecorder installs itself as messageBoxService()
 * while it lives, records what is shown and answers from a queue. The console service prints boxes
 * on stderr and picks answers by itself. Each recorder puts back the service it found when
 * destroyed, so with no recorder alive the console service answers.
 */
#include "runtime/process/message_box.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "runtime/testing/message_box_recorder.h"
#include "runtime/values/text.h"

namespace runtime {
namespace {

using ::testing::ElementsAre;

TEST(MessageButtons, AreLaidOutFromHelpDownToOkWithTheDefaultMarked) {
  EXPECT_THAT(messageButtons(Button::Yes | Button::No, Button::Yes),
              ElementsAre(MessageButton{Button::No, "&No", false}, MessageButton{Button::Yes, "&Yes", true}));
  EXPECT_THAT(messageButtons(Button::Ok | Button::Help, Button::Ok),
              ElementsAre(MessageButton{Button::Help, "&Help", false}, MessageButton{Button::Ok, "O&k", true}));
  // 0xFF sets all eight bits, so every button appears, each listed by its bit value from 128 down
  // to 1, with only Cancel marked as the default.
  EXPECT_THAT(messageButtons(0xFF, Button::Cancel),
              ElementsAre(MessageButton{128, "&Help", false}, MessageButton{64, "&Cancel", true},
                          MessageButton{32, "&Ignore", false}, MessageButton{16, "&Retry", false},
                          MessageButton{8, "&Abort", false}, MessageButton{4, "&No", false},
                          MessageButton{2, "&Yes", false}, MessageButton{1, "O&k", false}));
}

TEST(MessageButtons, ADefaultOutsideTheSetMarksNoButton) {
  // Yes is not in the set, so the lone Ok button is left unmarked even though it is the only one.
  EXPECT_THAT(messageButtons(Button::Ok, Button::Yes), ElementsAre(MessageButton{Button::Ok, "O&k", false}));
}

TEST(MessageLines, ABarStartsANewLine) {
  // Empty pieces are kept: the double bar gives an empty line, and a trailing bar gives an empty
  // last line.
  EXPECT_THAT(messageLines("uno|dos||tres"), ElementsAre("uno", "dos", "", "tres"));
  EXPECT_THAT(messageLines("sin saltos"), ElementsAre("sin saltos"));
  EXPECT_THAT(messageLines("fin|"), ElementsAre("fin", ""));
}

TEST(MessageBoxRecorder, RecordsBoxesAndAnswersQueuedButtonsThenTheDefault) {
  MessageBoxRecorder boxes;
  // One queued answer: the first box gets No, and once the queue is empty the box's own default,
  // Yes, answers the second.
  boxes.answerNext(Button::No);
  const MessageBoxRequest question{
      "Pregunta", std::string("¿Seguro?"_cp), Icon::Question, Button::Yes | Button::No, Button::Yes, 0};
  EXPECT_EQ(messageBoxService().showMessage(question), Button::No);
  EXPECT_EQ(messageBoxService().showMessage(question), Button::Yes);
  const HistoryWindowRequest history{"Errors History", Icon::Default, Button::Ok, Button::Ok, {{"texto", "APP"}}};
  // Nothing is queued for the history window either, so it returns its default Ok; shownCount
  // counts it along with the two message boxes, giving 3.
  EXPECT_EQ(messageBoxService().showHistory(history), Button::Ok);

  EXPECT_THAT(boxes.messages(), ElementsAre(question, question));
  EXPECT_THAT(boxes.histories(), ElementsAre(history));
  EXPECT_EQ(boxes.shownCount(), 3u);
}

TEST(MessageBoxRecorder, PutsBackTheServiceItReplaced) {
  MessageBoxService& before = messageBoxService();
  {
    // Recorders nest: each one replaces the current service, and its destructor restores the one
    // it found, inner before outer.
    MessageBoxRecorder outer;
    {
      MessageBoxRecorder inner;
      EXPECT_EQ(&messageBoxService(), &inner);
    }
    EXPECT_EQ(&messageBoxService(), &outer);
  }
  EXPECT_EQ(&messageBoxService(), &before);
}

TEST(MessageBoxRecorder, RecordsBoxesShownFromSeveralThreads) {
  MessageBoxRecorder boxes;
  constexpr int kPerThread = 200;
  auto show = [] {
    // Two threads of 200 boxes each must leave 400 records, so no box may be lost when both
    // threads record at the same time.
    for (int i = 0; i < kPerThread; ++i) messageBoxService().showMessage({"Aviso", "texto"});
  };
  std::thread first(show);
  std::thread second(show);
  first.join();
  second.join();
  EXPECT_EQ(boxes.messages().size(), 2u * kPerThread);
}

TEST(ConsoleMessageBox, WritesTheBoxOnStderrInUtf8AndAnswersTheDefaultButton) {
  ::testing::internal::CaptureStderr();
  // The title and text are given through _cp literals, yet the captured stderr must carry them as
  // UTF-8.
  const int answer = messageBoxService().showMessage({std::string("Atención"_cp), std::string("Línea uno|Línea dos"_cp),
                                                      Icon::Exclamation, Button::Yes | Button::No, Button::No, 0});
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(answer, Button::No);
  // The output is the prefix and the title, then each bar-separated line indented by two spaces.
  EXPECT_EQ(printed, "varnobc: Atención\n  Línea uno\n  Línea dos\n");
}

}  // namespace
}  // namespace runtime

namespace runtime {
namespace {

// Without a user, a question whose cause stays would come back for ever: the third time in a row it is answered
// with the choice that gives up, while questions in between start the count again.
TEST(ConsoleMessageBox, TheSameQuestionAskedAgainAndAgainIsAnsweredWithTheChoiceThatGivesUp) {
  const MessageBoxRequest again{"Error", std::string("¿Intentar nuevamente?"_cp), Icon::Question, Button::Yes | Button::No,
                                Button::Yes, 0};
  const MessageBoxRequest retry{"Error", "Disco lleno", Icon::Exclamation, Button::Retry | Button::Cancel,
                                Button::Retry, 0};
  const MessageBoxRequest other{"Aviso", "Otra cosa", Icon::Default, Button::Ok, Button::Ok, 0};
  ::testing::internal::CaptureStderr();
  std::vector<int> answers;
  // Trace: the first three asks of again give Yes, Yes and then No, and a fourth stays No. other
  // answers Ok and breaks the run, so again starts over at Yes. retry gives Retry twice and then
  // Cancel.
  for (const MessageBoxRequest* request : {&again, &again, &again, &again, &other, &again, &retry, &retry, &retry}) {
    answers.push_back(messageBoxService().showMessage(*request));
  }
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(answers, (std::vector<int>{Button::Yes, Button::Yes, Button::No, Button::No, Button::Ok, Button::Yes,
                                       Button::Retry, Button::Retry, Button::Cancel}));
}

}  // namespace
}  // namespace runtime
