// The whole program offscreen, as `varnobc` runs it: start-up, the frame on the main thread with Qt, a
// procedure of the tests started twice from the menu, the printer set-up, and the shutdown that ends every
// thread and puts the desktop's full-window dragging back. A timer plays the user while the frame runs.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QTimer>
#include <functional>
#include <set>

#include "app/main_frame.h"
#include "app/startup.h"
#include "runtime/files/desktop_settings.h"
#include "runtime/process/threads.h"
#include "runtime/window/window_thread.h"
#include "tests/app/menu_test_procedure.h"
#include "tests/support/file_text.h"
#include "tests/support/scratch_store.h"
#include "tests/support/widgets_application.h"
#include "util/fuzzy_class.h"

namespace {

using testing_support::TestProcedureRuns;

// Takes the visible top-level QMainWindow that holds a QMdiArea, so a main window without the MDI
// area is not mistaken for the frame; null until the frame is shown.
QMainWindow* frameWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* main = qobject_cast<QMainWindow*>(widget);
    if (main && main->isVisible() && main->findChild<QMdiArea*>()) return main;
  }
  return nullptr;
}

// findChildren searches recursively under the menu bar and matches the exact text, & mnemonic
// included; the first match wins, and the result is null when none matches.
QAction* menuAction(QMainWindow* frame, const QString& text) {
  for (QAction* action : frame->menuBar()->findChildren<QAction*>()) {
    if (action->text() == text) return action;
  }
  return nullptr;
}

// Plays the user: each step runs when the previous one is done and its condition holds.
class Script {
 public:
  using Step = std::function<bool()>;  // true once done
  // The timer ticks every 20 ms only while an event loop runs, here inside runProgram. A step
  // returning false is retried on the next tick, and after the last step ticks do nothing. The
  // lambda captures this, so a Script must stay where it was built while its timer can fire.
  explicit Script(std::vector<Step> steps) : steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (next_ < steps_.size() && steps_[next_]()) ++next_;
    });
    timer_.start(20);
  }
  bool finished() const { return next_ == steps_.size(); }

 private:
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  QTimer timer_;
};

class ProgramTest : public ::testing::Test {
 protected:
  // Makes sure a QApplication exists before any widget or the Script's timer is used.
  ProgramTest() { testing_support::widgetsApplication(); }

  std::string settingsFile() const { return testing_support::fileText(directory.path() / "radezo.INI"); }
  // The first step of every script: the frame is on screen; notes how windows are dragged meanwhile.
  bool frameShown() {
    frame = frameWindow();
    // Read on the tick the frame first shows, so it holds the value in force while the program
    // runs, not the one the test set beforehand.
    if (frame) draggingWhileOpen = runtime::dragFullWindows();
    return frame != nullptr;
  }

  testing_support::ScratchStore directory;
  TestProcedureRuns runs;
  // Built after runs, following member order, because it captures runs by reference.
  app::MenuProcedures procedures = testing_support::menuWithTestProcedure(runs);
  QMainWindow* frame = nullptr;
  // Stays -1 when the frame never showed.
  int draggingWhileOpen = -1;
};

TEST_F(ProgramTest, OpensTheFrameStartsAProcedureTwiceAndEndsEverythingWhenTheFrameCloses) {
  // Set to 1 before start, so the test can see the program switch it to 0 while open and put 1
  // back at exit.
  runtime::setDragFullWindows(1);
  QString caption;
  QStringList menuBar;
  std::set<QString> procedureTitles;
  Script script({
      [&] { return frameShown(); },
      [&] {
        caption = frame->windowTitle();
        for (QAction* action : frame->menuBar()->actions()) menuBar << action->text();
        QAction* cargar = menuAction(frame, "Carga de Empresas");
        if (!cargar) return false;
        // Triggered twice in a row to start two runs; the next step waits for two sub-windows and
        // for every window thread to be idle before closing the frame.
        cargar->trigger();
        cargar->trigger();
        return true;
      },
      [&] {
        const auto windows = frame->findChild<QMdiArea*>()->subWindowList();
        if (windows.size() < 2 || !runtime::WindowThread::allIdle()) return false;
        for (QMdiSubWindow* window : windows) procedureTitles.insert(window->windowTitle());
        frame->close();
        return true;
      },
  });
  EXPECT_EQ(app::runProgram(procedures), 0);
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(caption, "Sindicato de Empleados de Comercio");
  EXPECT_EQ(menuBar, (QStringList{"&Archivo", "&Empresas", "&Declaracion Jurada", QString::fromUtf8("&Cuenta Depósito"),
                                  "&Cobranzas", "Ayuda", "&Salir"}))
      << "the padding blanks are trimmed on screen";
  EXPECT_EQ(procedureTitles, std::set<QString>{testing_support::kTestProcedureCaption});
  const std::vector<int> threads = runs.threads();
  // Two runs on different thread numbers show that each menu start got a thread of its own.
  ASSERT_EQ(threads.size(), 2u);
  EXPECT_NE(threads[0], threads[1]);
  EXPECT_EQ(runtime::runningThreads(), 0u);
  EXPECT_EQ(draggingWhileOpen, 0);
  EXPECT_EQ(runtime::dragFullWindows(), 1) << "put back at exit";
  EXPECT_FALSE(FuzzyMatcher.Inited());
  EXPECT_NE(settingsFile().find("[Sectors]"), std::string::npos) << "the settings manager wrote its index at exit";
}

TEST_F(ProgramTest, FullWindowDraggingThatWasOffStaysOffAndThePrinterSetUpIsRemembered) {
  // Starting with dragging off checks that the program leaves it off at exit instead of forcing it
  // on.
  runtime::setDragFullWindows(0);
  bool fuzzyOptions = false;
  Script script({
      [&] { return frameShown(); },
      [&] {
        fuzzyOptions = FuzzyMatcher.GetOption(1) && !FuzzyMatcher.GetOption(2);
        menuAction(frame, "&Configuracion Impresora")->trigger();
        return true;
      },
      [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) return false;
        dialog->accept();
        return true;
      },
      [&] {
        // Polls on each tick until the settings file holds an [Impresora] section, written after
        // the print dialog is accepted.
        if (settingsFile().find("[Impresora]") == std::string::npos) return false;
        frame->close();
        return true;
      },
  });
  EXPECT_EQ(app::runProgram(procedures), 0);
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(draggingWhileOpen, 0);
  EXPECT_EQ(runtime::dragFullWindows(), 0);
  EXPECT_TRUE(fuzzyOptions);
}

}  // namespace
