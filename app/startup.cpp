#include "app/startup.h"

#include <iostream>

#include "app/data_setup.h"
#include "app/globals.h"
#include "app/main_frame.h"
#include "app/thread_dictionary.h"
#include "dictionary/access/dictionary_init.h"
#include "errors/global_errors.h"
#include "runtime/desktop_settings.h"
#include "runtime/qt/qt_program.h"
#include "runtime/session_end.h"
#include "runtime/threads.h"
#include "ui/message_window_service.h"
#include "util/fuzzy_class.h"
#include "util/ini_mgr.h"

namespace app {
namespace {

// The frame with the Qt front end; returns once it has closed and every procedure thread has ended.
void runFrame(const MenuProcedures& procedures) {
  runtime::SessionEndWatch sessionEnd(runtime::threadNumber());
  runtime::qt::QtProgram qt;
  ui::MessageWindowInstalled messageWindow;
  Main(procedures);
  // Closing the frame has closed every procedure's windows; their threads may still be finishing.
  runtime::joinAllThreads();
}

}  // namespace

int runProgram(const MenuProcedures& procedures) {
  if (const std::string why = runtime::qt::QtProgram::missingScreen(); !why.empty()) {
    std::cerr << "varnobc: " << why << ".\n";
    return 1;
  }
  resetBusinessVariables();
  registerThreadDictionary();
  runtime::ThreadScope firstThread;
  GlobalErrors.Init(errors::threadErrorStatus);
  FuzzyMatcher.Init();
  FuzzyMatcher.SetOption(1, true);
  FuzzyMatcher.SetOption(2, false);
  INIMgr.Init("radezo.INI", util::INIClass::kSettingsFile, 0);
  // A new data directory gets its tables, keys and initial data before anything reads them.
  if (const SetupReport setup = prepareDataDirectory("."); !setup.ok()) {
    std::cerr << "varnobc: no se pudo preparar la base de datos: " << setup.error << " (error " << setup.code << ")\n";
    INIMgr.Kill();
    FuzzyMatcher.Kill();
    GlobalErrors.Kill();
    return 1;
  }
  dictionary::access::DctInit();
  // Windows are dragged as an outline while the program runs; the setting comes back at exit.
  lCurrentFDSetting = runtime::dragFullWindows();
  if (lCurrentFDSetting == 1) runtime::setDragFullWindows(0);
  runFrame(procedures);
  INIMgr.Update();
  if (lCurrentFDSetting == 1) runtime::setDragFullWindows(1);
  dictionary::access::DctKill();
  INIMgr.Kill();
  FuzzyMatcher.Kill();
  GlobalErrors.Kill();
  return 0;
}

int runProgram() { return runProgram(programProcedures()); }

}  // namespace app
