// The demonstration window driven through the test driver: what it shows and which events it receives.

#include <gtest/gtest.h>

#include "demo_window.h"
#include "runtime/process/threads.h"
#include "runtime/testing/test_driver.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"

using namespace runtime;
using Events = std::vector<std::pair<int, ControlId>>;

namespace {

// Converted with fromUtf8 so they compare equal to the captions that driver.caption(),
// driver.captions() and the EventLog hold.
const std::string kDemo = fromUtf8(demo::kCaption);
const std::string kSecond = fromUtf8(demo::kSecondCaption);
const std::string kOwnThread = fromUtf8(demo::kThreadCaption);

// What the demonstration shows when the picture refuses the text: the picture's own reason.
std::string rejected(std::string_view picture, std::string_view typed) {
  // The picture is expected to refuse the typed text, so the variant holds the refusal's reason
  // string; if the text were accepted, std::get would throw std::bad_variant_access.
  const auto read = Picture::parse(picture)->read(typed);
  return "Rechazado: " + std::get<std::string>(read);
}

class DemoWindow : public ::testing::Test {
 protected:
  // The log.take call discards the opening events so that each test's first take sees only what
  // the test caused. take does not empty the log, so log.all() still returns those opening events.
  void SetUp() override {
    driver.start([this] { demo::runDemo(log); });
    log.take(kDemo);
  }
  // The demonstration reports what it did as the text of its ESTADO control.
  std::string estado() { return driver.text(demo::Ctl::ESTADO); }

  demo::EventLog log;
  // Declared after log, so it is destroyed first, while the log that runDemo writes to still
  // exists.
  TestDriver driver;
};

TEST_F(DemoWindow, OpensWithItsVariablesShownAndTheFocusOnTheFirstEntry) {
  EXPECT_EQ(driver.caption(), kDemo);
  EXPECT_EQ(driver.text(demo::Ctl::NOMBRE), "");
  EXPECT_EQ(driver.text(demo::Ctl::IMPORTE), "0,00");
  EXPECT_EQ(driver.text(demo::Ctl::CANTIDAD), "0");
  EXPECT_EQ(driver.focus(), demo::Ctl::NOMBRE);
  // log.all() keeps everything, including what SetUp's take skipped, so the window's first two
  // events are still here in order.
  const auto all = log.all();
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all[0].event.code, Event::OpenWindow);
  EXPECT_EQ(all[1].event.code, Event::Sized);
}

TEST_F(DemoWindow, LeavingAnEntryParsesItWithItsPicture) {
  struct Case {
    ControlId control;
    std::string typed, shown, estado;
    int event;
  };
  // The shown text uses a comma for the decimals and a point for thousands, as "1234,5" becoming
  // "1.234,50", while ESTADO reports the value with a point. Refused text stays as typed. An empty
  // estado means that case does not check ESTADO.
  const Case cases[] = {
      {demo::Ctl::IMPORTE, "1234,5", "1.234,50", "Importe 1234.50", Event::Accepted},
      {demo::Ctl::IMPORTE, "1.234,56", "1.234,56", "Importe 1234.56", Event::Accepted},
      {demo::Ctl::IMPORTE, "-12", "-12,00", "Importe -12.00", Event::Accepted},
      {demo::Ctl::IMPORTE, "12,345", "12,345", rejected("n-17.2", "12,345"), Event::Rejected},
      {demo::Ctl::IMPORTE, "doce", "doce", "", Event::Rejected},
      {demo::Ctl::CANTIDAD, "42", "42", "Cantidad 42", Event::Accepted},
      {demo::Ctl::CANTIDAD, "-3", "-3", rejected("n5", "-3"), Event::Rejected},
      {demo::Ctl::CANTIDAD, "123456", "123456", "", Event::Rejected},
  };
  // Beeps are counted from here, and each refusal must add exactly one.
  int beeps = driver.beeps();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    driver.type(c.control, c.typed);
    EXPECT_EQ(driver.text(c.control), c.shown);
    if (!c.estado.empty()) {
      EXPECT_EQ(estado(), c.estado);
    }
    // take returns only what arrived since the previous take, so each leave must deliver exactly
    // one event for its own control.
    EXPECT_EQ(log.take(kDemo), (Events{{c.event, c.control}}));
    if (c.event == Event::Rejected) {
      EXPECT_EQ(driver.beeps(), ++beeps);
      // After a refusal the focus is held on the refused entry.
      EXPECT_EQ(driver.focus(), c.control);
    }
  }
}

TEST_F(DemoWindow, LeavingAnEntryUnchangedDeliversNothing) {
  driver.type(demo::Ctl::CANTIDAD, "7");
  log.take(kDemo);
  // Same text as before: leaving the entry delivers no event.
  driver.type(demo::Ctl::CANTIDAD, "7");
  EXPECT_TRUE(log.take(kDemo).empty());
}

TEST_F(DemoWindow, AcceptAllStopsAtAnEmptyRequiredEntryThenCompletes) {
  // NOMBRE is still empty, so the accept-all pass delivers only the button's Accepted. The focus
  // goes back to NOMBRE and no box appears.
  driver.press(demo::Ctl::ACEPTAR);
  EXPECT_EQ(log.take(kDemo), (Events{{Event::Accepted, demo::Ctl::ACEPTAR}}));
  EXPECT_EQ(driver.focus(), demo::Ctl::NOMBRE);
  EXPECT_TRUE(driver.messages().empty());

  driver.type(demo::Ctl::NOMBRE, "Ana");
  // Announced before the action that shows the box, because an unannounced box fails the action.
  driver.answerNext(Button::Ok);
  driver.pressKey(demo::Ctl::NOMBRE, Key::Enter);  // Enter presses the default button
  // Leaving NOMBRE accepts it first. Then comes the default button, then Completed with no control
  // (0).
  EXPECT_EQ(
      log.take(kDemo),
      (Events{{Event::Accepted, demo::Ctl::NOMBRE}, {Event::Accepted, demo::Ctl::ACEPTAR}, {Event::Completed, 0}}));
  ASSERT_EQ(driver.messages().size(), 1u);
  EXPECT_EQ(driver.messages()[0].text, "Datos guardados de Ana");
}

TEST_F(DemoWindow, AcceptAllStopsAtTextThePictureRefuses) {
  driver.type(demo::Ctl::NOMBRE, "Ana");
  driver.type(demo::Ctl::IMPORTE, "1,2,3x");
  // Drops whatever leaving IMPORTE with that text produced, so that only the accept-all pass is
  // checked.
  log.take(kDemo);
  driver.press(demo::Ctl::ACEPTAR);
  // The pass checks IMPORTE again and stops there, so no message box appears.
  EXPECT_EQ(log.take(kDemo), (Events{{Event::Accepted, demo::Ctl::ACEPTAR}, {Event::Rejected, demo::Ctl::IMPORTE}}));
  EXPECT_EQ(driver.focus(), demo::Ctl::IMPORTE);
  EXPECT_TRUE(driver.messages().empty());
}

TEST_F(DemoWindow, CheckBoxAndMenuItem) {
  // Each press flips the check box between 1 and 0, and ESTADO follows.
  driver.press(demo::Ctl::ACTIVO);
  EXPECT_EQ(driver.value(demo::Ctl::ACTIVO), 1);
  EXPECT_EQ(estado(), "Activo");
  driver.press(demo::Ctl::ACTIVO);
  EXPECT_EQ(driver.value(demo::Ctl::ACTIVO), 0);
  EXPECT_EQ(estado(), "Inactivo");

  driver.type(demo::Ctl::NOMBRE, "Beto");
  driver.type(demo::Ctl::IMPORTE, "99");
  // The menu item puts the entries back to the values the window opened with.
  driver.press(demo::Ctl::LIMPIAR);
  EXPECT_EQ(driver.text(demo::Ctl::NOMBRE), "");
  EXPECT_EQ(driver.text(demo::Ctl::IMPORTE), "0,00");
}

TEST_F(DemoWindow, TabsShowTheirOwnControlsOnly) {
  // Tabs are numbered from 1. Only the selected tab's controls are visible, and typing into a
  // hidden one throws DriverError.
  EXPECT_EQ(driver.value(demo::Ctl::TABS), 1);
  EXPECT_TRUE(driver.visible(demo::Ctl::OBS));
  EXPECT_FALSE(driver.visible(demo::Ctl::FILAS));
  driver.selectTab(demo::Ctl::TABS, 2);
  EXPECT_EQ(log.take(kDemo), (Events{{Event::NewSelection, demo::Ctl::TABS}}));
  EXPECT_FALSE(driver.visible(demo::Ctl::OBS));
  EXPECT_TRUE(driver.visible(demo::Ctl::FILAS));
  EXPECT_THROW(driver.type(demo::Ctl::OBS, "oculto"), DriverError);
}

TEST_F(DemoWindow, AListOfHundredsOfRowsScrollsAndPages) {
  driver.selectTab(demo::Ctl::TABS, 2);
  log.take(kDemo);
  constexpr ControlId L = demo::Ctl::FILAS;
  EXPECT_EQ(driver.rowCount(L), demo::kRows);
  auto rows = driver.rows(L);
  ASSERT_EQ(rows.size(), 9u);  // 116 dialog units: two heading lines, nine rows
  EXPECT_EQ(rows[0], (std::vector<std::string>{"1", std::string("Artículo 1"_cp), "1,50"}));
  EXPECT_EQ(driver.choice(L), 1);

  // Row 9 is the last row shown. Down from there scrolls by one, so the top row becomes 2 and the
  // choice becomes 10.
  driver.selectRow(L, 9);
  EXPECT_EQ(estado(), "Fila 9");
  log.take(kDemo);
  driver.pressKey(L, Key::Down);  // past the last row shown: the list scrolls by one
  EXPECT_EQ(log.take(kDemo), (Events{{Event::ScrollDown, L}, {Event::NewSelection, L}}));
  EXPECT_EQ(driver.rows(L).front()[0], "2");
  EXPECT_EQ(driver.choice(L), 10);

  // A page is the nine rows shown. The top row moves from 2 to 11 and the choice from 10 to 19.
  driver.pressKey(L, Key::PageDownKey);
  EXPECT_EQ(log.take(kDemo), (Events{{Event::PageDown, L}, {Event::NewSelection, L}}));
  EXPECT_EQ(driver.rows(L).front()[0], "11");
  EXPECT_EQ(driver.choice(L), 19);

  driver.pressKey(L, Key::CtrlEnd);
  EXPECT_EQ(driver.rows(L).back()[0], "300");
  EXPECT_EQ(driver.choice(L), 300);
  // Down at row 300 leaves the choice at 300.
  driver.pressKey(L, Key::Down);  // nothing below the last row
  EXPECT_EQ(driver.choice(L), 300);
  log.take(kDemo);

  // With 300 rows and nine shown, the last page starts at row 292. Half of 292 is 146.
  driver.scroll(L, Event::ScrollDrag, 50);
  EXPECT_EQ(log.take(kDemo), (Events{{Event::ScrollDrag, L}, {Event::NewSelection, L}}));
  EXPECT_EQ(driver.rows(L).front()[0], "146");  // halfway through the 292 first rows a page can start at

  driver.pressKey(L, Key::CtrlHome);
  EXPECT_EQ(driver.rows(L).front()[0], "1");
  EXPECT_EQ(driver.choice(L), 1);
  EXPECT_EQ(estado(), "Fila 1");
  log.take(kDemo);

  // A double click selects row 4 and then accepts it. The accepting event carries MouseLeft2 as
  // its key.
  driver.doubleClick(L, 4);
  EXPECT_EQ(log.take(kDemo), (Events{{Event::NewSelection, L}, {Event::Accepted, L}}));
  EXPECT_EQ(log.all().back().event.keyCode, Key::MouseLeft2);
}

TEST_F(DemoWindow, MessageBoxesAreAnsweredWithTheAnnouncedButton) {
  // The answer is the button's number, 1 for "&SI", and ESTADO reports it.
  driver.answerNext(1);
  driver.press(demo::Ctl::PREGUNTAR);
  EXPECT_EQ(estado(), "Respuesta 1");
  ASSERT_EQ(driver.messages().size(), 1u);
  const ShownMessage shown = driver.messages()[0];
  EXPECT_EQ(shown.caption, "Pregunta");
  EXPECT_EQ(shown.text, "¿Continúa?|Segunda línea"_cp);
  EXPECT_EQ(shown.icon, Icon::Question);
  EXPECT_EQ(shown.buttons, (std::vector<std::string>{"&SI", "&No"}));

  driver.answerNext(2);
  driver.press(demo::Ctl::PREGUNTAR);
  EXPECT_EQ(estado(), "Respuesta 2");
}

TEST_F(DemoWindow, AnUnannouncedMessageBoxFailsWithItsText) {
  try {
    // With no answer announced, the press throws DriverError whose message quotes the box's text.
    driver.press(demo::Ctl::PREGUNTAR);
    FAIL() << "the box went unnoticed";
  } catch (const DriverError& e) {
    EXPECT_NE(std::string(e.what()).find("¿Continúa?"_cp), std::string::npos) << e.what();
  }
  driver.answerNext(Button::Cancel);  // not one of "&SI|&No"
  EXPECT_THROW(driver.press(demo::Ctl::PREGUNTAR), DriverError);
}

TEST_F(DemoWindow, ASecondWindowOnTheSameThreadStandsOverTheFirst) {
  // The second window runs on the same thread and becomes the driver's current window.
  driver.press(demo::Ctl::SEGUNDA);
  EXPECT_EQ(driver.captions(), (std::vector<std::string>{kDemo, kSecond}));
  EXPECT_EQ(driver.caption(), kSecond);
  EXPECT_EQ(driver.text(demo::Ctl::TEXTO), "inicial");

  driver.use(kDemo);
  // While the second window is open, the first takes no input, so pressing in it throws.
  EXPECT_FALSE(driver.interactive());
  EXPECT_THROW(driver.press(demo::Ctl::PREGUNTAR), DriverError);
  driver.use(kSecond);

  driver.type(demo::Ctl::TEXTO, "hola");
  driver.press(demo::Ctl::CERRAR);
  EXPECT_EQ(driver.captions(), (std::vector<std::string>{kDemo}));
  EXPECT_TRUE(driver.interactive());
  EXPECT_EQ(estado(), "Segunda: hola");
  EXPECT_EQ(log.take(kSecond), (Events{{Event::OpenWindow, 0},
                                       {Event::Sized, 0},
                                       {Event::Accepted, demo::Ctl::TEXTO},
                                       {Event::Accepted, demo::Ctl::CERRAR},
                                       {Event::CloseWindow, 0}}));
  // When the second window closes, the first gets GainFocus with no control.
  EXPECT_EQ(log.take(kDemo), (Events{{Event::Accepted, demo::Ctl::SEGUNDA}, {Event::GainFocus, 0}}));
}

TEST_F(DemoWindow, AProcedureOnASecondThreadRunsBesideTheFirst) {
  // HILO starts a procedure on a thread of its own, so two threads are running.
  driver.press(demo::Ctl::HILO);
  EXPECT_EQ(runningThreads(), 2u);
  driver.use(kOwnThread);
  EXPECT_EQ(driver.value(demo::Ctl::PROGRESO), 100);  // four timer ticks of 25
  int ticks = 0;
  // The thread window's Timer events are counted over the whole log, which take does not empty.
  for (const auto& r : log.all()) ticks += r.window == kOwnThread && r.event.code == Event::Timer;
  EXPECT_EQ(ticks, 4);

  driver.press(demo::Ctl::AVISAR);
  // AVISAR's notification reaches the first window as Notify, and that window writes it to ESTADO.
  driver.use(kDemo);
  EXPECT_EQ(estado(), "Aviso 7/42");
  EXPECT_EQ(log.take(kDemo), (Events{{Event::Accepted, demo::Ctl::HILO}, {Event::Notify, 0}}));

  driver.use(kOwnThread);
  driver.press(demo::Ctl::TERMINAR);
  // TERMINAR ends the other thread's procedure and closes its window.
  EXPECT_EQ(runningThreads(), 1u);
  EXPECT_EQ(driver.captions(), (std::vector<std::string>{kDemo}));
}

TEST_F(DemoWindow, ClosingAsksFirstAndCanBeRefused) {
  // Answer 2 refuses the closing, and the window stays.
  driver.answerNext(2);
  driver.closeWindow();
  EXPECT_EQ(driver.captions(), (std::vector<std::string>{kDemo}));
  driver.answerNext(1);
  driver.pressKey(0, Key::Escape);  // Escape presses the cancel button, which closes
  // Answer 1 confirms the closing, so the procedure returns and no window is left.
  EXPECT_TRUE(driver.finished());
  EXPECT_TRUE(driver.captions().empty());
}

}  // namespace
