// The window manager's life cycle and dispatch on a small window without tables, driven as a user would.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "dictionary/fields.h"
#include "runtime/process/threads.h"
#include "runtime/testing/halt_trap.h"
#include "runtime/values/text.h"
#include "runtime/window/window_runtime.h"
#include "tests/support/programming_error.h"
#include "tests/support/window_framework_test.h"
#include "ui/toolbar_buttons.h"
#include "ui/toolbar_class.h"
#include "ui/toolbar_update_class.h"
#include "ui/window_browse.h"
#include "ui/window_resizer.h"

namespace {

using namespace runtime;
using ui::WindowManager;

namespace Ctl {
// Control ids for Dialog, starting at 1; the toolbar's history button is addressed by
// ToolbarButton::History instead.
enum : ControlId { NOMBRE = 1, CANTIDAD, DESCRIPCION, DOMICILIO, OK, CANCELAR, TERMINAR, GUARDAR };
}

// Ctrl+H serves as the history key; the ditto test presses it in a field to bring that field back
// from the history record.
constexpr int kDitto = Key::CtrlH;

// Sees every event after the window's handlers, as a browse does; it may answer one event code with a level
// of its own and ask for a reset after an accepted entry.
class Recorder : public ui::WindowComponent {
 public:
  // Records every code first. It then runs onNombre after NOMBRE is accepted, removes itself on
  // leaveOnCode, and answers answeredCode with answer. Any other event gets Benign.
  Level TakeEvent() override {
    codes.push_back(owner->event().code);
    if (owner->event().code == Event::Accepted && owner->accepted() == Ctl::NOMBRE && onNombre) onNombre();
    // It removes itself from inside its own TakeEvent; the removal test expects no later event to
    // reach it, and Kill not to be called on it.
    if (owner->event().code == leaveOnCode) owner->RemoveItem(*this);
    return owner->event().code == answeredCode ? answer : Level::Benign;
  }
  // Returns the flag and clears it in one step, so one request yields one reset.
  bool ResetRequired() override { return std::exchange(resetWanted, false); }
  void UpdateWindow() override { ++windowUpdates; }
  // Counted so that tests can check Kill reaches the component once per window, even when Init
  // fails.
  void Kill() override { ++kills; }

  WindowManager* owner = nullptr;
  std::vector<int> codes;
  int answeredCode = 0;
  Level answer = Level::Benign;
  int leaveOnCode = 0;  // the component takes itself out of the window on this event
  bool resetWanted = false;
  std::function<void()> onNombre;
  std::atomic<int> windowUpdates{0};
  std::atomic<int> kills{0};
};

// A dialog with a required name, a quantity, two fields of the BANCOS record and the usual buttons. What it
// does on completion is the test's: it counts completions and notes the request in force.
class Dialog : public WindowManager {
 public:
  Level Init() override {
    Request = request;
    const Level level = WindowManager::Init();
    if (level != Level::Benign) return level;
    recorder.owner = this;
    AddItem(recorder);
    // Returns after the recorder has been added, so the Run test still sees one Kill reach it,
    // together with a cancelled response.
    if (failInit) return Level::Notify;  // say, a table that would not open
    OKControl = Ctl::OK;
    SaveControl = Ctl::GUARDAR;
    FirstField = Ctl::NOMBRE;
    DisableCancelButton = disableCancel;
    AutoRefresh = autoRefresh;
    HistoryKey = historyKey;
    // The toolbar's pending move is written to vcr; the ending test reads what is left there after
    // the window has ended.
    VCRRequest = &vcr;
    // Pressing either button ends the window with the response given here.
    AddItem(Ctl::CANCELAR, RequestCancelled);
    AddItem(Ctl::TERMINAR, RequestCompleted);
    if (withToolbar) AddItem(toolbar);
    // AddHistoryFile comes before AddHistoryField; the misuse test expects a history field with no
    // record to be a programming error.
    AddHistoryFile(dictionary::record(dictionary::Table::BANCOS), history);
    AddHistoryField(Ctl::DOMICILIO, 3);
    AddHistoryField(Ctl::DESCRIPCION, 2);
    Open(definition());
    SetAlerts();
    return Level::Benign;
  }

  // Runs on each completion; requestAtCompletion records, for example, SaveRecord when the save
  // button triggered the completion.
  Level TakeCompleted() override {
    ++completions;
    requestAtCompletion = Request;
    // Only when asked; the cancel test then checks that the cancel button is off after a save only
    // if DisableCancelButton was set.
    if (disableOnCompletion) DisableCancelControls();
    // Saved at every completion; this is what the ditto test restores from, so the values typed
    // before OK come back, not later edits.
    SaveHistory();
    return Level::Benign;
  }

  // Keeps the three values for the notification test to read.
  Level TakeNotify(int code, int thread, int parameter) override {
    notified = {code, thread, parameter};
    return Level::Benign;
  }

  WindowDef definition() {
    WindowDef w("Ficha de prueba");
    w.at(0, 0, 200, 120);
    // The toolbar holds only the history button, which the ditto test presses.
    w.toolbar({button(ToolbarButton::History, "Ditto")});
    // Required, so an empty name stops the validation pass under a change or an insert.
    w.add(entry(Ctl::NOMBRE, bind(nombre), "s20").at(8, 8, 100, 10).required());
    w.add(entry(Ctl::CANTIDAD, bind(cantidad), "n5").at(8, 22, 40, 10));
    // DESCRIPCION and DOMICILIO are bound to BANCOS record fields; these are the two fields the
    // history restores.
    w.add(entry(Ctl::DESCRIPCION, bind(BAN::DESCRIPCION), "s40").at(8, 36, 150, 10));
    w.add(entry(Ctl::DOMICILIO, bind(BAN::DOMICILIO), "s40").at(8, 50, 150, 10));
    w.add(button(Ctl::OK, "&Aceptar").at(8, 100, 40, 14));
    w.add(button(Ctl::CANCELAR, "&Cancelar").at(52, 100, 40, 14));
    w.add(button(Ctl::TERMINAR, "&Terminar").at(96, 100, 40, 14));
    w.add(button(Ctl::GUARDAR, "&Guardar").at(140, 100, 40, 14));
    return w;
  }

  // Set by the test before the dialog runs.
  std::uint8_t request = 0;
  bool failInit = false;
  bool disableCancel = false;
  bool disableOnCompletion = false;
  // On by default; the reset test turns it off to see that the screen is left alone.
  bool autoRefresh = true;
  bool withToolbar = false;
  int historyKey = 0;
  std::int32_t vcr = 0;

  FixedString<20> nombre;
  std::int32_t cantidad = 0;
  RecordBuffer history{dictionary::tableDef(dictionary::Table::BANCOS)};
  Recorder recorder;
  ui::ToolbarClass toolbar;
  std::atomic<int> completions{0};
  // −1 until the first completion, so a test can tell whether any completion ran.
  std::atomic<int> requestAtCompletion{-1};
  Notification notified;
};

namespace Lay {
// Start at 20, clear of the dialog's ids.
enum : ControlId { HOJA = 20, PAGINA, NOMBRE, ACEPTAR };
}

// A browse as the window sees it: it notes the events it gets and whether it was set selecting.
class BrowseStandIn : public ui::WindowBrowse {
 public:
  Level TakeEvent() override {
    ++events;
    return Level::Benign;
  }
  // Records only the call itself; the browse test expects it to happen under SelectRecord alone.
  void SetSelecting() override { selecting = true; }

  std::atomic<int> events{0};
  std::atomic<bool> selecting{false};
};

// A window with a sheet, an entry on its tab and a button, a browse and the resizer, under a given request.
class LaidOutWindow : public WindowManager {
 public:
  Level Init() override {
    Request = request;
    if (const Level level = WindowManager::Init(); level != Level::Benign) return level;
    WindowDef w("Redimensionable");
    w.at(0, 0, 200, 120);
    w.add(sheet(Lay::HOJA)
              .at(4, 4, 192, 80)
              .with({tab(Lay::PAGINA, "General").with({entry(Lay::NOMBRE, bind(nombre), "s20").at(8, 20, 100, 10)})}));
    w.add(button(Lay::ACEPTAR, "&Aceptar").at(8, 100, 40, 14));
    Open(std::move(w));
    // The browse and the resizer are added after Open; the misuse test expects a resizer added
    // before the window is open to be a programming error.
    AddItem(browse);
    AddItem(resizer);
    AddItem(Lay::ACEPTAR, RequestCompleted);
    return Level::Benign;
  }

  std::uint8_t request = 0;
  FixedString<20> nombre;
  BrowseStandIn browse;
  ui::WindowResizer resizer;
};

class WindowManagerTest : public testing_support::WindowFrameworkTest {
 protected:
  // A dialog that lives as long as the test, so that a test failing half-way never leaves a procedure on it.
  Dialog& newDialog() { return *dialogs.emplace_back(std::make_unique<Dialog>()); }
  ~WindowManagerTest() override { driver.endProcedures(); }

  // The unique_ptr keeps each window at a fixed address while these vectors grow, because tests
  // hold references to them and lambdas capture them.
  std::vector<std::unique_ptr<Dialog>> dialogs;
  std::vector<std::unique_ptr<LaidOutWindow>> laidOut;
  LaidOutWindow& newLaidOutWindow() { return *laidOut.emplace_back(std::make_unique<LaidOutWindow>()); }

  void open(Dialog& dialog) {
    run([&dialog] { return dialog.Run(); });
  }
};

TEST_F(WindowManagerTest, RunAnswersCancelledWhenInitFailsAndKillRunsOnceWhateverHappens) {
  Dialog& dialog = newDialog();
  dialog.failInit = true;
  Level secondKill = Level::Benign;
  // Runs directly under the driver, so that a second Kill and an Ask can be tried on the window
  // after Run has returned.
  driver.start([&] {
    response = dialog.Run();
    // A second Kill on a dead window answers Notify and does not reach the recorder again, so
    // kills stays at 1.
    secondKill = dialog.Kill();
    dialog.Ask();  // a dead window has no event loop left
  });
  EXPECT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCancelled);
  EXPECT_EQ(dialog.recorder.kills, 1);
  EXPECT_EQ(secondKill, Level::Notify);
  EXPECT_TRUE(dialog.Dead);
  EXPECT_EQ(dialog.window(), nullptr);
}

TEST_F(WindowManagerTest, ButtonsAndTheCloseBoxEndTheWindowWithTheirResponse) {
  struct Case {
    const char* name;
    std::function<void(runtime::TestDriver&)> end;
    std::uint8_t response;
    std::int32_t moveLeft;  // the toolbar's pending move after the window ended
  };
  const Case cases[] = {
      // Cancelling drops a move the toolbar asked for; completing leaves it for the caller's browse.
      {"cancel button", [](auto& d) { d.press(Ctl::CANCELAR); }, RequestCancelled, 0},
      {"button answering completed", [](auto& d) { d.press(Ctl::TERMINAR); }, RequestCompleted, ToolbarButton::Down},
      {"close box with no response yet", [](auto& d) { d.closeWindow(); }, RequestCancelled, ToolbarButton::Down},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog& dialog = newDialog();
    // vcr is set to Down before the run; of the three endings, only the cancel button is expected
    // to clear it.
    dialog.withToolbar = true;
    dialog.vcr = ToolbarButton::Down;
    open(dialog);
    c.end(driver);
    ASSERT_TRUE(driver.finished());
    EXPECT_EQ(response, c.response);
    // Whatever ends the window, Kill is expected to reach the recorder once.
    EXPECT_EQ(dialog.recorder.kills, 1);
    EXPECT_EQ(dialog.vcr, c.moveLeft);
  }
}

TEST_F(WindowManagerTest, OkValidatesTheEntriesFirstWhenTheFormEditsOrShowsARecord) {
  struct Case {
    std::uint8_t request;
    const char* nombre;
    int completions;
    ControlId focus;
  };
  const Case cases[] = {
      {0, "", 1, Ctl::OK},                 // a plain dialog completes at once
      {ChangeRecord, "", 0, Ctl::NOMBRE},  // the required name stops the pass
      {ChangeRecord, "Ana", 1, Ctl::OK},
      {InsertRecord, "", 0, Ctl::NOMBRE},
      {ViewRecord, "", 1, Ctl::NOMBRE},  // viewing completes anyway; the pass still stops at the name
      {ViewRecord, "Ana", 2, Ctl::OK},   // once directly, once after the pass
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.request) + " " + c.nombre);
    Dialog& dialog = newDialog();
    dialog.request = c.request;
    open(dialog);
    // An empty name is left untyped, so the required entry stays blank.
    if (*c.nombre) driver.type(Ctl::NOMBRE, c.nombre);
    driver.press(Ctl::OK);
    EXPECT_EQ(dialog.completions, c.completions);
    // Focus ends on NOMBRE where the validation pass stopped, or stays on OK when the pass went
    // through.
    EXPECT_EQ(driver.focus(), c.focus);
    // Cancel ends each window before the next case opens a new one.
    driver.press(Ctl::CANCELAR);
  }
}

TEST_F(WindowManagerTest, TheSaveButtonDoesNothingUnderViewAndSavesUnderAChange) {
  Dialog& viewing = newDialog();
  viewing.request = ViewRecord;
  open(viewing);
  // Under view, save neither completes nor changes Request.
  driver.press(Ctl::GUARDAR);
  EXPECT_EQ(viewing.completions, 0);
  EXPECT_EQ(viewing.Request, ViewRecord);
  driver.press(Ctl::CANCELAR);

  Dialog& changing = newDialog();
  changing.request = ChangeRecord;
  open(changing);
  driver.type(Ctl::NOMBRE, "Ana");
  // Under a change, save completes with Request set to SaveRecord, while BeforeSaveRequest keeps
  // ChangeRecord; the window stays open.
  driver.press(Ctl::GUARDAR);
  EXPECT_EQ(changing.completions, 1);
  EXPECT_EQ(changing.requestAtCompletion, SaveRecord);
  EXPECT_EQ(changing.BeforeSaveRequest, ChangeRecord);
  EXPECT_FALSE(driver.finished());
  driver.press(Ctl::CANCELAR);
}

TEST_F(WindowManagerTest, CancelButtonsAreDisabledAfterASaveUntilTheNextAcceptedControlWhenAsked) {
  // With disable false, DisableCancelControls is still called on completion, yet the cancel button
  // is expected to stay on.
  for (const bool disable : {true, false}) {
    SCOPED_TRACE(disable);
    Dialog& dialog = newDialog();
    dialog.request = ChangeRecord;
    dialog.disableCancel = disable;
    dialog.disableOnCompletion = true;
    open(dialog);
    driver.type(Ctl::NOMBRE, "Ana");
    driver.press(Ctl::GUARDAR);
    EXPECT_EQ(driver.enabled(Ctl::CANCELAR), !disable);
    EXPECT_TRUE(driver.enabled(Ctl::TERMINAR)) << "a button that completes is never disabled";
    // Accepting another control turns cancel back on in both cases.
    driver.type(Ctl::CANTIDAD, "3");
    EXPECT_TRUE(driver.enabled(Ctl::CANCELAR));
    driver.press(Ctl::CANCELAR);
  }
}

TEST_F(WindowManagerTest, ComponentsSeeEveryEventCanRefuseOneAndSeeNothingOnceRemoved) {
  Dialog& dialog = newDialog();
  // Answering CloseWindow with Notify keeps the window open against the close box.
  dialog.recorder.answeredCode = Event::CloseWindow;
  dialog.recorder.answer = Level::Notify;
  open(dialog);
  EXPECT_EQ(dialog.recorder.codes.front(), Event::OpenWindow);
  driver.closeWindow();
  EXPECT_FALSE(driver.finished()) << "the component kept the window open";
  EXPECT_EQ(dialog.recorder.codes.back(), Event::CloseWindow);

  // The recorder still sees the next Accepted, then takes itself out of the window.
  dialog.recorder.leaveOnCode = Event::Accepted;
  driver.type(Ctl::CANTIDAD, "7");
  EXPECT_EQ(dialog.recorder.codes.back(), Event::Accepted);
  // With the recorder gone, nothing refuses the close, and its last recorded code stays Accepted.
  driver.closeWindow();
  EXPECT_TRUE(driver.finished()) << "removed, it no longer refuses";
  EXPECT_EQ(dialog.recorder.codes.back(), Event::Accepted);
  EXPECT_EQ(dialog.recorder.kills, 0) << "Kill is for the components still in the window";
}

TEST_F(WindowManagerTest, AComponentThatNeedsAResetGetsItWhenAutoRefreshIsOn) {
  for (const bool autoRefresh : {true, false}) {
    SCOPED_TRACE(autoRefresh);
    Dialog& dialog = newDialog();
    dialog.autoRefresh = autoRefresh;
    // Runs inside the recorder's TakeEvent once NOMBRE is accepted: it changes cantidad without
    // going through the screen and asks for a reset.
    dialog.recorder.onNombre = [&dialog] {
      dialog.cantidad = 99;
      dialog.recorder.resetWanted = true;
    };
    open(dialog);
    // Read after the window opens, so only updates caused by the reset are counted.
    const int updatesBefore = dialog.recorder.windowUpdates;
    driver.type(Ctl::NOMBRE, "Ana");
    // With AutoRefresh on, the reset redraws CANTIDAD as 99 and calls UpdateWindow; with it off,
    // the screen keeps showing 0.
    EXPECT_EQ(driver.text(Ctl::CANTIDAD), autoRefresh ? "99" : "0");
    EXPECT_EQ(dialog.recorder.windowUpdates > updatesBefore, autoRefresh);
    driver.press(Ctl::CANCELAR);
  }
}

TEST_F(WindowManagerTest, ARejectedEntrySaysWhyAndKeepsTheFocusOnWhatWasTyped) {
  Dialog& dialog = newDialog();
  open(dialog);
  // A good value first, so the later checks can see the variable keep 3 through each refusal.
  driver.type(Ctl::CANTIDAD, "3");
  // Three refusals: text that is not a number, six digits, and a negative number.
  for (const char* typed : {"muchos", "123456", "-4"}) {
    SCOPED_TRACE(typed);
    const std::size_t before = driver.messages().size();
    // The OK answer is queued before typing, since each refusal shows a message that needs one.
    driver.answerNext(Button::Ok);
    driver.type(Ctl::CANTIDAD, typed);
    ASSERT_EQ(driver.messages().size(), before + 1) << "the reason is shown";
    EXPECT_FALSE(driver.messages().back().text.empty());
    EXPECT_EQ(driver.focus(), Ctl::CANTIDAD);
    EXPECT_EQ(driver.text(Ctl::CANTIDAD), typed) << "what was typed stays, to be corrected";
    EXPECT_EQ(dialog.cantidad, 3) << "the variable keeps its last good value";
  }
  driver.press(Ctl::CANCELAR);
}

TEST_F(WindowManagerTest, TheHistoryKeyAndTheDittoButtonRestoreAFieldAsItWasAtTheLastCompletion) {
  Dialog& dialog = newDialog();
  dialog.historyKey = kDitto;
  dialog.withToolbar = true;
  open(dialog);
  driver.type(Ctl::DESCRIPCION, "Banco del Sur");
  driver.type(Ctl::DOMICILIO, "Mitre 100");
  // The required name is typed last, so OK completes with both BANCOS fields already filled.
  driver.type(Ctl::NOMBRE, "Ana");
  // This completion saves the history, which now holds "Banco del Sur" and "Mitre 100"; the edits
  // after it are not saved.
  driver.press(Ctl::OK);
  ASSERT_EQ(dialog.completions, 1);
  driver.type(Ctl::DOMICILIO, "Belgrano 5");
  driver.type(Ctl::DESCRIPCION, "Otro banco");

  // Ctrl+H pressed in DESCRIPCION brings back that field alone.
  driver.pressKey(Ctl::DESCRIPCION, kDitto);
  EXPECT_EQ(driver.text(Ctl::DESCRIPCION), "Banco del Sur");
  EXPECT_EQ(driver.text(Ctl::DOMICILIO), "Belgrano 5") << "only the focused field comes back";

  driver.type(Ctl::DOMICILIO, "Belgrano 6");
  // The history button acts on DOMICILIO, the field typed into last.
  driver.press(ToolbarButton::History);
  EXPECT_EQ(driver.text(Ctl::DOMICILIO), "Mitre 100");
  driver.press(Ctl::CANCELAR);
}

TEST_F(WindowManagerTest, NotificationsFromAnotherThreadReachTakeNotify) {
  Dialog& dialog = newDialog();
  int thread = 0;
  driver.start([&] {
    // Notes the window's thread number, so the notification can be addressed to that thread.
    thread = threadNumber();
    response = dialog.Run();
  });
  ASSERT_TRUE(notifyThread(thread, 12, 34));
  // Waits until the window has handled the notification before reading it.
  driver.waitIdle();
  EXPECT_EQ(dialog.notified.code, 12);
  EXPECT_EQ(dialog.notified.parameter, 34);
  // The thread value carries the sender's number, the test thread's, not the window's.
  EXPECT_EQ(dialog.notified.thread, threadNumber());
  driver.press(Ctl::CANCELAR);
}

TEST_F(WindowManagerTest, TheResizerSpreadsTheDesignedLayoutOverALargerWindowAndKeepsItInASmallerOne) {
  LaidOutWindow& window = newLaidOutWindow();
  run([&window] { return window.Run(); });
  // The designed places inside the 200 by 120 window.
  const Rect sheet{4, 4, 192, 80}, entry{8, 20, 100, 10}, button{8, 100, 40, 14};
  ASSERT_EQ(driver.place(Lay::HOJA), sheet);

  // Worked: 400 by 240 doubles both sides. The sheet 4,4,192,80 becomes 8,8,384,160 and the button
  // 8,100,40,14 becomes 16,200,80,14. The entry's x, y and width double, to 16,40,200, but its
  // height stays 10.
  driver.resize(400, 240);
  EXPECT_EQ(driver.place(Lay::HOJA), (Rect{8, 8, 384, 160})) << "the sheet takes the extra height";
  EXPECT_EQ(driver.place(Lay::NOMBRE), (Rect{16, 40, 200, 10})) << "an entry keeps its height";
  EXPECT_EQ(driver.place(Lay::ACEPTAR), (Rect{16, 200, 80, 14}));

  // Width 300 is 1.5 times the design, so x goes 4→6 and width 192→288, while a height below 120
  // keeps the designed y values and heights.
  driver.resize(300, 60);  // wider, but lower than designed
  EXPECT_EQ(driver.place(Lay::HOJA), (Rect{6, 4, 288, 80}));
  EXPECT_EQ(driver.place(Lay::ACEPTAR), (Rect{12, 100, 60, 14}));

  // Both sides are now below the design, so every control returns to its designed place.
  driver.resize(150, 90);
  EXPECT_EQ(driver.place(Lay::HOJA), sheet);
  EXPECT_EQ(driver.place(Lay::NOMBRE), entry);
  EXPECT_EQ(driver.place(Lay::ACEPTAR), button);
  driver.press(Lay::ACEPTAR);
  ASSERT_TRUE(driver.finished());
  // Resize is null once the window has ended.
  EXPECT_EQ(window.Resize, nullptr) << "Kill let the resizer go";
}

TEST_F(WindowManagerTest, ABrowseSeesTheWindowsEventsAndIsSetSelectingOnlyUnderASelectRequest) {
  for (const std::uint8_t request : {std::uint8_t{0}, std::uint8_t{ChangeRecord}, std::uint8_t{SelectRecord}}) {
    SCOPED_TRACE(static_cast<int>(request));
    LaidOutWindow& window = newLaidOutWindow();
    window.request = request;
    run([&window] { return window.Run(); });
    // Typing into the entry gives the browse events to count.
    driver.type(Lay::NOMBRE, "Ana");
    EXPECT_GT(window.browse.events, 0);
    // Of the three requests, only SelectRecord sets the browse selecting; 0 and ChangeRecord leave
    // it unset.
    EXPECT_EQ(window.browse.selecting, request == SelectRecord);
    driver.press(Lay::ACEPTAR);
    ASSERT_TRUE(driver.finished());
  }
}

TEST(WindowManagerMisuse, AddingToListsInitHasNotMadeIsAProgrammingError) {
  HaltTrap trap;
  struct Case {
    const char* name;
    std::function<void(WindowManager&)> misuse;
  };
  // One of each object that the cases add; each case then uses a new WindowManager that was never
  // initialised.
  ui::WindowComponent component;
  ui::ToolbarUpdateClass target;
  ui::WindowResizer resizer;
  const Case cases[] = {
      {"component", [&](WindowManager& w) { w.AddItem(component); }},
      {"button", [](WindowManager& w) { w.AddItem(Ctl::OK, RequestCompleted); }},
      {"form target without a toolbar", [&](WindowManager& w) { w.AddItem(target); }},
      {"history field without its record", [](WindowManager& w) { w.AddHistoryField(Ctl::NOMBRE, 1); }},
      {"form work without a primary table", [](WindowManager& w) { w.PrimeUpdate(); }},
      {"resizer before the window is open", [&](WindowManager& w) { w.AddItem(resizer); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Never initialised, so every case misuses a window that has none of the lists Init makes.
    WindowManager window;
    EXPECT_NE(testing_support::programmingErrorOf(Module::WINDOWMGR, [&] { c.misuse(window); }), "");
  }
}

}  // namespace
