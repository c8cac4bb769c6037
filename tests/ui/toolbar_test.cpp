// The navigation toolbar: which target takes it, which buttons each target enables under each request, the
// tips it puts on them, and what its buttons do in a browse and in a form.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/testing/halt_trap.h"
#include "runtime/values/text.h"
#include "runtime/window/queue.h"
#include "tests/support/programming_error.h"
#include "tests/support/window_framework_test.h"
#include "ui/toolbar_buttons.h"
#include "ui/toolbar_class.h"
#include "ui/toolbar_listbox_class.h"
#include "ui/toolbar_update_class.h"

namespace {

using namespace runtime;

namespace Ctl {
enum : ControlId { TABS = 1, TAB1, LIST_A, TAB2, LIST_B, INSERTAR, CAMBIAR, BORRAR, ELEGIR, AYUDA, BUSCAR, NOMBRE, OK };
}

// The window's toolbar holds every navigation button, so that their state and tips can be read.
WindowDef withToolbar(std::string caption) {
  // Each toolbar button's caption is just its id as text, so the tests tell buttons apart by id
  // alone and never by label.
  const auto tool = [](ControlId id) { return button(id, std::to_string(id)); };
  WindowDef w(std::move(caption));
  w.at(0, 0, 260, 150);
  // Fourteen buttons, 3000 through 3013, the whole range that enabledButtons scans, so every
  // button a target could enable or disable is there to be read.
  w.toolbar({tool(3000), tool(3001), tool(3002), tool(3003), tool(3004), tool(3005), tool(3006), tool(3007), tool(3008),
             tool(3009), tool(3010), tool(3011), tool(3012), tool(3013)});
  return w;
}

// The element of the queue that both lists show; only its name is displayed, in the single column.
struct Row {
  std::string name;
};

// Notes what reaches a browse's lists and buttons, and the help key.
class Watcher : public ui::WindowComponent {
 public:
  // Each note is a pair of event code and one more number: the control for any event on either
  // list, the control for an Accepted below the toolbar range (the browse's own buttons, which
  // toolbar presses reach), and the key code for an alert key.
  Level TakeEvent() override {
    const WindowEvent& e = owner->event();
    if (e.control == Ctl::LIST_A || e.control == Ctl::LIST_B) seen.emplace_back(e.code, e.control);
    if (e.code == Event::Accepted && e.control < ToolbarButton::First) seen.emplace_back(e.code, e.control);
    if (e.code == Event::AlertKey) seen.emplace_back(e.code, e.keyCode);
    // Benign on every event, so the watcher only observes and never stops the window's own
    // handling.
    return Level::Benign;
  }
  // Counted so the select test can check that the window's buffers were updated exactly once
  // before the browse ended.
  void Update() override { ++updates; }

  // Set by the browser before the watcher is added; TakeEvent reads the current event through it,
  // so it has to be in place before any event arrives.
  ui::WindowManager* owner = nullptr;
  std::vector<std::pair<int, int>> seen;
  std::atomic<int> updates{0};
};

// Two lists on two tabs, each with its list target, and the browse's own buttons (change disabled, no delete
// button, no locate button).
class Browser : public ui::WindowManager {
 public:
  Level Init() override {
    const Level level = WindowManager::Init();
    if (level != Level::Benign) return level;
    // The toolbar goes into the window before any target is registered; the misuse test at the end
    // expects AddTarget on a toolbar that has not been initialised to be a programming error.
    AddItem(toolbar);
    watcher.owner = this;
    AddItem(watcher);
    // Both targets get the same four browse buttons. ChangeButton names a button that is disabled
    // below, so the target leaves 3002 off. No delete or locate button is set, so 3003 and 3011
    // stay off.
    for (ui::ToolbarListboxClass* target : {&first, &second}) {
      target->InsertButton = Ctl::INSERTAR;
      target->ChangeButton = Ctl::CAMBIAR;
      target->SelectButton = Ctl::ELEGIR;
      target->HelpButton = Ctl::AYUDA;
    }
    // Each target is keyed by its list's control id; SetTarget and the tab switch in the scroll
    // test pick the target through that id.
    toolbar.AddTarget(first, Ctl::LIST_A);
    toolbar.AddTarget(second, Ctl::LIST_B);
    // One row, so that both lists have something to show and to scroll.
    rows.add({"uno"});
    WindowDef w = withToolbar("Lista");
    // Each list sits on its own tab, so only one of them is in view at a time; the scroll test
    // relies on this when it switches tabs.
    w.add(sheet(Ctl::TABS)
              .at(4, 4, 250, 100)
              .with({
                  tab(Ctl::TAB1, "Primera")
                      .with({list(Ctl::LIST_A, listOf(rows, &Row::name), {column("Nombre", 100, Align::Left, "s20")})
                                 .at(8, 20, 200, 60)
                                 .pages()}),
                  tab(Ctl::TAB2, "Segunda")
                      .with({list(Ctl::LIST_B, listOf(rows, &Row::name), {column("Nombre", 100, Align::Left, "s20")})
                                 .at(8, 20, 200, 60)
                                 .pages()}),
              }));
    w.add(button(Ctl::INSERTAR, "&Agregar").at(4, 110, 40, 14));
    // Disabled here, so the first test expects the list target to leave the toolbar's change
    // button, 3002, off as well.
    w.add(button(Ctl::CAMBIAR, "&Cambiar").at(48, 110, 40, 14).disabled());
    w.add(button(Ctl::ELEGIR, "&Elegir").at(92, 110, 40, 14));
    w.add(button(Ctl::AYUDA, "A&yuda").at(136, 110, 40, 14));
    Open(std::move(w));
    // F1 is registered as an alert key, so pressing toolbar help reaches TakeEvent as AlertKey
    // carrying Key::F1.
    MyWindow->alert(0, Key::F1);
    // Called with 0 rather than a list id; the first test still expects the first list's target to
    // drive the toolbar once the window is open.
    toolbar.SetTarget(0);
    return Level::Benign;
  }

  ui::ToolbarClass toolbar;
  ui::ToolbarListboxClass first, second;
  // Both lists read from this one queue.
  Queue<Row> rows;
  Watcher watcher;
};

// A form with its update target; it notes the request in force at each completion.
class Form : public ui::WindowManager {
 public:
  // The request and history key are only stored here; Init applies them at its own points.
  Form(std::uint8_t request, int historyKey) : request_(request), historyKey_(historyKey) {}

  Level Init() override {
    // Request is set before the base Init, as every window in these tests does; the other settings
    // follow only once Init has returned Benign.
    Request = request_;
    const Level level = WindowManager::Init();
    if (level != Level::Benign) return level;
    HistoryKey = historyKey_;
    // The toolbar's pending move lands in vcr, which TakeCompleted copies, so each completion
    // records which toolbar button led to it.
    VCRRequest = &vcr;
    OKControl = Ctl::OK;
    target.HelpButton = Ctl::AYUDA;
    AddItem(toolbar);
    WindowDef w = withToolbar("Ficha");
    w.add(entry(Ctl::NOMBRE, bind(nombre), "s20").at(8, 8, 100, 10));
    w.add(button(Ctl::OK, "&Aceptar").at(8, 110, 40, 14));
    w.add(button(Ctl::AYUDA, "A&yuda").at(52, 110, 40, 14));
    Open(std::move(w));
    // Added after the toolbar; the window manager misuse test expects a form target added to a
    // window with no toolbar to be a programming error.
    AddItem(target);
    return Level::Benign;
  }
  Level TakeCompleted() override {
    // One entry per completion, in order; for example, pressing 3009 under insert is expected to
    // leave {3009}.
    completions.push_back(vcr);
    return Level::Benign;
  }

  ui::ToolbarClass toolbar;
  ui::ToolbarUpdateClass target;
  std::int32_t vcr = 0;
  std::string nombre;
  std::vector<std::int32_t> completions;

 private:
  std::uint8_t request_;
  int historyKey_;
};

// Keeps every browser and form alive for the whole test, so a window opened in one step can still
// be read or closed in a later one.
class ToolbarTest : public testing_support::WindowFrameworkTest {
 protected:
  // The body runs before the browsers and forms vectors are destroyed, so no procedure is left
  // running on a window while it is being freed.
  ~ToolbarTest() override { driver.endProcedures(); }

  Browser& openBrowser() {
    // The unique_ptr keeps each window at a fixed address while the vector grows, because both the
    // run lambda and the returned reference hold on to it.
    auto& browser = *browsers.emplace_back(std::make_unique<Browser>());
    run([&browser] { return browser.Run(); });
    return browser;
  }
  Form& openForm(std::uint8_t request, int historyKey = 0) {
    auto& form = *forms.emplace_back(std::make_unique<Form>(request, historyKey));
    run([&form] { return form.Run(); });
    return form;
  }
  // The navigation buttons from 3000 to 3013 that are enabled.
  std::set<ControlId> enabledButtons() const {
    std::set<ControlId> on;
    for (ControlId id = ToolbarButton::First; id <= ToolbarButton::Help; ++id) {
      if (driver.enabled(id)) on.insert(id);
    }
    return on;
  }

  std::vector<std::unique_ptr<Browser>> browsers;
  std::vector<std::unique_ptr<Form>> forms;
};

TEST_F(ToolbarTest, AListTargetEnablesTheMovesAndTheButtonsOfItsBrowseThatExistAndAreEnabled) {
  openBrowser();
  // 3000 is the toolbar's own and no target touches it; change is disabled in the browse, delete and locate
  // do not exist there, and history has no meaning in a list.
  EXPECT_EQ(enabledButtons(), (std::set<ControlId>{3000, 3001, 3004, 3005, 3006, 3007, 3008, 3009, 3010, 3013}));
  // The literals with accented letters carry _cp, and the plain ASCII ones do not.
  const std::map<ControlId, std::string_view> tips = {
      {3005, "Ultima Página"_cp},   {3006, "Primera Página"_cp},   {3007, "Próxima Página"_cp},
      {3008, "Página Anterior"_cp}, {3009, "Próximo Registro"_cp}, {3010, "Registro Anterior"},
      {3001, "Nuevo Registro"},
  };
  // Streams the id on failure, so a mismatch names the button.
  for (const auto& [id, tip] : tips) EXPECT_EQ(driver.tip(id), tip) << id;
}

TEST_F(ToolbarTest, TheMovesScrollTheListInViewAndOnlyItsTargetTakesTheToolbar) {
  Browser& browser = openBrowser();
  const std::vector<std::pair<ControlId, int>> moves = {{3005, Event::ScrollBottom}, {3006, Event::ScrollTop},
                                                        {3007, Event::PageDown},     {3008, Event::PageUp},
                                                        {3009, Event::ScrollDown},   {3010, Event::ScrollUp}};
  // seen is cleared before each press, so every move must reach the first list as exactly one
  // scroll event and nothing else.
  for (const auto& [button, scroll] : moves) {
    browser.watcher.seen.clear();
    driver.press(button);
    EXPECT_EQ(browser.watcher.seen, (std::vector<std::pair<int, int>>{{scroll, Ctl::LIST_A}})) << button;
  }
  driver.selectTab(Ctl::TABS, 2);  // the first list goes out of view: the second one's target takes over
  browser.watcher.seen.clear();
  driver.press(3007);
  EXPECT_EQ(browser.watcher.seen, (std::vector<std::pair<int, int>>{{Event::PageDown, Ctl::LIST_B}}));
  // Ends this browse, so the fixture's destructor finds no open window.
  driver.closeWindow();
}

TEST_F(ToolbarTest, InsertAndHelpPressTheBrowsesButtonAndKeyAndSelectEndsTheBrowseCompleted) {
  Browser& browser = openBrowser();
  // Insert is expected to press the browse's INSERTAR button, and help to raise the F1 alert key,
  // in that order in seen.
  driver.press(3001);
  driver.press(3013);
  EXPECT_EQ(browser.watcher.seen,
            (std::vector<std::pair<int, int>>{{Event::Accepted, Ctl::INSERTAR}, {Event::AlertKey, Key::F1}}));
  // Select, 3004, ends the browse with RequestCompleted.
  driver.press(3004);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_EQ(browser.watcher.updates, 1) << "the window's buffers are updated before it ends";
}

TEST_F(ToolbarTest, AFormTargetEnablesWhatItsRequestAllowsWithItsTips) {
  struct Case {
    std::uint8_t request;
    int historyKey;
    std::set<ControlId> enabled;
  };
  // Worked: an insert with no history key enables only 3001 and 3009 besides 3000 and help; Ctrl+H
  // adds 3012. A change enables the moves and 3011, but not 3002, 3003, or 3012 when the key is 0.
  const Case cases[] = {
      {InsertRecord, 0, {3000, 3001, 3009, 3013}},
      {InsertRecord, Key::CtrlH, {3000, 3001, 3009, 3012, 3013}},
      {ChangeRecord, 0, {3000, 3001, 3005, 3006, 3007, 3008, 3009, 3010, 3011, 3013}},
      // Under any other request the toolbar is off up to history; help is left as it was.
      {ViewRecord, Key::CtrlH, {3013}},
      {DeleteRecord, 0, {3013}},
  };
  for (const Case& c : cases) {
    // Failures are labelled with the request and history key as numbers.
    SCOPED_TRACE(std::to_string(c.request) + " " + std::to_string(c.historyKey));
    // Each case opens a new form; the ones before it stay owned by the fixture after closeWindow.
    openForm(c.request, c.historyKey);
    EXPECT_EQ(enabledButtons(), c.enabled);
    // Under an insert, both insert and next-record carry the same save-and-add tip.
    if (c.request == InsertRecord) {
      EXPECT_EQ(driver.tip(3001), "Guardar Registro y agregar otro registro");
      EXPECT_EQ(driver.tip(3009), "Guardar Registro y agregar otro registro");
    }
    if (c.request == ChangeRecord) {
      EXPECT_EQ(driver.tip(3005), "Grabar cambios e ir al Ultimo Registro");
      EXPECT_EQ(driver.tip(3007), "Grabar cambios e ir a la Próxima Página"_cp);
      EXPECT_EQ(driver.tip(3001), "Grabar este registro y Agregar uno Nuevo");
    }
    if (c.request == ViewRecord || c.request == DeleteRecord) {
      // Under view or delete, the insert button is expected to carry no tip at all.
      EXPECT_EQ(driver.tip(3001), "");
    }
    driver.closeWindow();
  }
}

TEST_F(ToolbarTest, AFormsMovesSaveTheRecordAndLeaveTheMoveForTheBrowse) {
  Form& inserting = openForm(InsertRecord);
  // Under an insert, next-record completes the form with vcr at 3009, leaving the move itself to
  // the browse that opened the form.
  driver.press(3009);
  EXPECT_EQ(inserting.completions, std::vector<std::int32_t>{3009});
  driver.closeWindow();

  Form& changing = openForm(ChangeRecord);
  // Two presses give two completions in order, so the form is still accepting presses after the
  // first one.
  driver.press(3005);
  driver.press(3001);
  EXPECT_EQ(changing.completions, (std::vector<std::int32_t>{3005, 3001}));
  driver.closeWindow();
}

// Each programmingErrorOf call yields non-empty text when the call raised a programming error
// under TOOLBARMGR; HaltTrap is held for the whole test.
TEST(ToolbarMisuse, UsingTheToolbarBeforeInitOrSelectingAnUnknownTargetIsAProgrammingError) {
  HaltTrap trap;
  ui::WindowManager window;
  ui::ToolbarListboxClass target;
  // Never initialised, so both AddTarget and SetTarget on it are expected to fail.
  ui::ToolbarClass notInited;
  EXPECT_NE(testing_support::programmingErrorOf(Module::TOOLBARMGR, [&] { notInited.AddTarget(target, 5); }), "");
  EXPECT_NE(testing_support::programmingErrorOf(Module::TOOLBARMGR, [&] { notInited.SetTarget(5); }), "");
  ui::ToolbarClass toolbar;
  toolbar.Init(window);
  toolbar.AddTarget(target, 5);
  // 6 was never added as a target; only 5 was.
  EXPECT_NE(testing_support::programmingErrorOf(Module::TOOLBARMGR, [&] { toolbar.SetTarget(6); }), "");
  // With a target registered but none selected yet, DisplayButtons fails; after SetTarget(5),
  // current() returns that target.
  EXPECT_NE(testing_support::programmingErrorOf(Module::TOOLBARMGR, [&] { toolbar.DisplayButtons(); }), "")
      << "no target is current yet";
  toolbar.SetTarget(5);
  EXPECT_EQ(toolbar.current(), &target);
}

}  // namespace
