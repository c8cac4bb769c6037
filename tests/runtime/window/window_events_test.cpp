// The window runtime's events beyond the demonstration: lists in page mode, alerted keys, events posted
// between threads, and the frame closing every procedure's windows.

#include <gtest/gtest.h>

#include <atomic>

#include "runtime/process/message_box.h"
#include "runtime/process/threads.h"
#include "runtime/testing/test_driver.h"
#include "runtime/values/text.h"
#include "runtime/window/queue.h"
#include "runtime/window/window.h"
#include "runtime/window/window_runtime.h"

using namespace runtime;

namespace {

// The same ids are reused by the separate windows of each test.
constexpr ControlId kList = 1, kEntry = 2, kButton = 3, kItem = 4;

// Selected and Sized events are dropped. codes() hands back the kept codes and clears them, and
// the mutex guards events because the recording thread and the test thread both use it.
struct Recorder {
  std::mutex mutex;
  std::vector<WindowEvent> events;
  void add(const WindowEvent& e) {
    std::lock_guard lock(mutex);
    if (e.code != Event::Selected && e.code != Event::Sized) events.push_back(e);
  }
  std::vector<int> codes() {
    std::lock_guard lock(mutex);
    std::vector<int> out;
    for (const auto& e : events) out.push_back(e.code);
    events.clear();
    return out;
  }
};

// A page-mode list refilled by the program: it holds rows first..first+4 of 1..100.
void runPagedList(Recorder& rec) {
  // The queue holds just the five rows of the current page. fill empties it and refills it from
  // first.
  Queue<int> page;
  int first = 1;
  const auto fill = [&] {
    page.free();
    for (int i = first; i < first + 5; ++i) page.add(i);
  };
  fill();
  WindowDef def("Paginada");
  def.at(0, 0, 120, 80);
  // pages() leaves scrolling to the program's loop below. alert(Key::Insert) makes Insert arrive
  // as AlertKey.
  def.add(list(kList, listOf(page, [](int n) { return n; }), {column("N", 30, Align::Right, "n3")})
              .at(4, 4, 100, 60)
              .pages()
              .alert(Key::Insert));
  Window w(std::move(def));
  WindowEvent e;
  while (w.accept(e)) {
    rec.add(e);
    // first stops at 96 so the last page is 96..100. PageDown moves by five within the same cap:
    // from 2 it goes to 7.
    if (e.code == Event::ScrollDown && first < 96) ++first, fill();
    if (e.code == Event::PageDown) first = std::min(96, first + 5), fill();
    if (e.code == Event::ScrollTop) first = 1, fill();
  }
}

TEST(PageModeList, ScrollEventsAreLeftToTheProgram) {
  Recorder rec;
  TestDriver driver;
  driver.start([&] { runPagedList(rec); });
  EXPECT_EQ(driver.rowCount(kList), 5);
  // Drops the opening events, so the NewSelection below comes from selectRow.
  rec.codes();
  driver.selectRow(kList, 5);
  // In page mode, Down at the last row shown only reports ScrollDown. The program refills the
  // queue from row 2.
  driver.pressKey(kList, Key::Down);
  EXPECT_EQ(rec.codes(), (std::vector<int>{Event::NewSelection, Event::ScrollDown}));
  EXPECT_EQ(driver.rows(kList).front(), std::vector<std::string>{"2"});
  EXPECT_EQ(driver.choice(kList), 5);  // the program keeps the selection where it wants it
  // The program moves first from 2 to 7.
  driver.pressKey(kList, Key::PageDownKey);
  EXPECT_EQ(rec.codes(), (std::vector<int>{Event::PageDown}));
  EXPECT_EQ(driver.rows(kList).front(), std::vector<std::string>{"7"});
  driver.scroll(kList, Event::ScrollTop);
  EXPECT_EQ(driver.rows(kList).front(), std::vector<std::string>{"1"});

  driver.pressKey(kList, Key::Insert);  // alerted
  driver.pressKey(kList, 'B', 'b');     // not alerted: goes to the program's locator with the key
  std::vector<WindowEvent> events;
  {
    // Copied under the lock, because keyCode and keyChar are needed and codes() would return only
    // the codes.
    std::lock_guard lock(rec.mutex);
    events = rec.events;
  }
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[events.size() - 2].code, Event::AlertKey);
  EXPECT_EQ(events[events.size() - 2].keyCode, Key::Insert);
  EXPECT_EQ(events.back().code, Event::NewSelection);
  EXPECT_EQ(events.back().keyCode, 'B');
  EXPECT_EQ(events.back().keyChar, 'b');
}

// A page-mode list whose program adds a row and chooses it in one go, as a browse does after an insert.
void runGrowingList() {
  Queue<int> rows;
  for (int i = 1; i <= 3; ++i) rows.add(i);
  WindowDef def("Creciente");
  def.at(0, 0, 120, 100);
  def.add(list(kList, listOf(rows, [](int n) { return n; }), {column("N", 30, Align::Right, "n3")})
              .at(4, 4, 100, 60)
              .pages());
  def.add(button(kButton, "&Agregar").at(4, 70, 40, 14));
  Window w(std::move(def));
  WindowEvent e;
  while (w.accept(e)) {
    if (e.code == Event::Accepted && e.control == kButton) {
      // The new row is appended and then chosen right away. The test checks that the choice lands
      // on the new row's number.
      rows.add(static_cast<int>(rows.count()) + 1);
      w.setChoice(kList, static_cast<int>(rows.count()));
    }
  }
}

TEST(PageModeList, ARowAddedAndChosenAtOnceIsTheOneChosenNotTheLastOneBefore) {
  TestDriver driver;
  driver.start(runGrowingList);
  // Row 2 is chosen first, so that the check proves the choice moved to the added row.
  driver.selectRow(kList, 2);
  driver.press(kButton);
  EXPECT_EQ(driver.rowCount(kList), 4);
  EXPECT_EQ(driver.choice(kList), 4);
  driver.press(kButton);
  EXPECT_EQ(driver.choice(kList), 5);
  // Closing the window ends accept's loop, which finishes the procedure.
  driver.closeWindow();
  EXPECT_TRUE(driver.finished());
}

// A procedure that closes when asked, or refuses once when `refuse` is set.
void runProcedure(Recorder& rec, std::atomic<bool>& refuse) {
  WindowDef def("Procedimiento");
  def.add(button(kButton, "&Nada").at(4, 4, 40, 14));
  Window w(std::move(def));
  WindowEvent e;
  while (w.accept(e)) {
    rec.add(e);
    // exchange clears the flag, so only the first CloseDown across all procedures is refused.
    // skipDefault keeps that window open.
    if (e.code == Event::CloseDown && refuse.exchange(false)) w.skipDefault();
  }
}

void runFrame(Recorder& procedures, std::atomic<bool>& refuse) {
  WindowDef def("Marco");
  def.frame().menuBar({item(kItem, "&Abrir")});
  Window frame(std::move(def));
  WindowEvent e;
  while (frame.accept(e)) {
    if (e.code == Event::Accepted && e.control == kItem) {
      // Each Abrir starts one procedure on a new thread. The lambda holds references to the test's
      // recorder and flag.
      startThread([&] { runProcedure(procedures, refuse); });
    }
  }
}

TEST(Frame, ClosingItClosesTheProceduresOfEveryThreadUnlessOneRefuses) {
  Recorder procedures;
  std::atomic<bool> refuse{true};
  TestDriver driver;
  driver.start([&] { runFrame(procedures, refuse); });
  driver.use("Marco");
  driver.press(kItem);
  driver.press(kItem);
  // The frame's thread plus the two procedures' threads.
  EXPECT_EQ(runningThreads(), 3u);

  // Both procedures get CloseDown. One refuses, the other closes, and the frame stays open.
  driver.closeWindow();  // one procedure refuses: everything stays
  EXPECT_EQ(driver.captions().size(), 2u);
  EXPECT_EQ(driver.captions().front(), "Marco");
  EXPECT_EQ(runningThreads(), 2u);

  driver.closeWindow();
  EXPECT_TRUE(driver.finished());
  int closeDowns = 0;
  for (int code : procedures.codes()) closeDowns += code == Event::CloseDown;
  EXPECT_EQ(closeDowns, 3);  // two in the first round, the survivor again in the second
}

void runPoster(int target) {
  WindowDef def("Remitente");
  def.add(button(kButton, "&Enviar").at(4, 4, 40, 14));
  Window w(std::move(def));
  WindowEvent e;
  while (w.accept(e)) {
    // Every Accepted in this window is posted to the target thread as Accepted for kEntry.
    if (e.code == Event::Accepted) postToThread(target, Event::Accepted, kEntry);
  }
}

TEST(Posting, AnEventPostedFromAnotherThreadReachesTheWindowOnTop) {
  Recorder rec;
  TestDriver driver;
  std::atomic<int> receiver{0};
  driver.start([&] {
    // Stored in an atomic because the poster's thread reads it.
    receiver = threadNumber();
    WindowDef def("Receptor");
    def.add(entry(kEntry, Binding(), "s10").at(4, 4, 40, 10));
    Window w(std::move(def));
    WindowEvent e;
    while (w.accept(e)) rec.add(e);
  });
  driver.start([&] { runPoster(receiver); });
  // A thread number with no running thread is refused and posts nothing.
  EXPECT_FALSE(postToThread(9999, Event::Accepted));
  rec.codes();
  driver.use("Remitente");
  driver.press(kButton);
  // Held until the end of the test so the receiver cannot append while the events are read.
  std::lock_guard lock(rec.mutex);
  ASSERT_EQ(rec.events.size(), 1u);
  EXPECT_EQ(rec.events[0].code, Event::Accepted);
  EXPECT_EQ(rec.events[0].control, kEntry);
}

}  // namespace

namespace {

TEST(MessageBoxService, TheErrorManagersBoxesComeThroughTheWindowRuntime) {
  TestDriver driver;
  std::atomic<int> answer{0};
  // Announced before start, because the box appears as soon as the procedure runs.
  driver.answerNext(Button::No);
  driver.start([&] {
    answer = messageBoxService().showMessage(
        {"Error en Valor", "Mal|dato", Icon::Exclamation, Button::Yes | Button::No, Button::Yes});
  });
  EXPECT_EQ(answer, Button::No);
  ASSERT_EQ(driver.messages().size(), 1u);
  EXPECT_EQ(driver.messages()[0].caption, "Error en Valor");
  EXPECT_EQ(driver.messages()[0].text, "Mal|dato");
  EXPECT_EQ(driver.messages()[0].icon, Icon::Exclamation);
}

}  // namespace

TEST(PageImages, ATextNamesThePageItsLookAndThePartShownWhateverTheFileName) {
  const PageImage cases[] = {
      {"/tmp/varnobc-reporte-1/p1.vrp", PageImage::Look::Page, false, {}},
      {"/tmp/a:b,c/p 2.vrp", PageImage::Look::Frame, true, {}},
      {"p3", PageImage::Look::Page, false, {0, 146, 440, 574}},
  };
  // Each page survives the trip through its text, even with ':', ',' or spaces in the file name,
  // and its text is never read as a standard icon.
  for (const PageImage& page : cases) {
    const std::string text = pageImageText(page);
    EXPECT_EQ(pageImageOf(text), page) << text;
    EXPECT_EQ(standardIconOf(text), Icon::Default) << text;
  }
  // Malformed or unrelated texts give no page.
  for (const char* other : {"", "logo.png", "*page:", "*page:X-:0,0,0,0:f", "*page:P-:0,0,0:f"}) {
    EXPECT_FALSE(pageImageOf(other)) << other;
  }
  EXPECT_FALSE(pageImageOf(standardIconImage(Icon::Question)));
}

TEST(Clicks, AClickOnAnImageComesAsMouseDownWithItsKeyAndPoint) {
  TestDriver driver;
  std::atomic<int> code{0}, key{0}, x{0}, y{0};
  driver.start([&] {
    WindowDef def("Imagen");
    def.at(0, 0, 100, 100);
    def.add(image(kItem, {}).at(10, 10, 50, 50));
    Window w(def);
    WindowEvent e;
    while (w.accept(e)) {
      // Atomics are used because the window's thread writes these and the test thread reads them.
      if (e.code == Event::MouseDown) code = e.code, key = e.keyCode, x = e.x, y = e.y;
    }
  });
  driver.click(kItem, Key::MouseRight, 12, 34);
  EXPECT_EQ(code, Event::MouseDown);
  EXPECT_EQ(key, Key::MouseRight);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 34);
  // Closes the window so that the procedure's loop ends.
  driver.closeWindow();
}
