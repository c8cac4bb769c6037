#include "app/startup.h"

#include <filesystem>
#include <iostream>

#include "app/data_setup.h"
#include "app/globals.h"
#include "errors/global_errors.h"
#include "runtime/threads.h"
#include "util/ini_mgr.h"

namespace app {

int runProgram() {
  resetBusinessVariables();
  runtime::ThreadScope firstThread;
  GlobalErrors.Init(errors::threadErrorStatus);
  INIMgr.Init("radezo.INI", util::INIClass::kSettingsFile, 0);
  // A new data directory gets its tables, keys and initial data before anything reads them.
  if (const SetupReport setup = prepareDataDirectory("."); !setup.ok()) {
    std::cerr << "varnobc: no se pudo preparar la base de datos: " << setup.error << " (error " << setup.code << ")\n";
    INIMgr.Kill();
    GlobalErrors.Kill();
    return 1;
  }
  // The main frame and its menu arrive with the window runtime; until then the program reports where
  // it would work and what it can do from the command line.
  std::cout << "VARNOBC " << VARNOBC_VERSION << " - directorio de datos: " << std::filesystem::current_path().string()
            << "\nLa ventana principal todavía no está disponible en esta versión; vea `varnobc --help` para las "
               "herramientas de línea de comandos.\n";
  // Every thread has ended before the settings manager goes: a window closing on another thread may
  // still save its placement.
  runtime::joinAllThreads();
  INIMgr.Update();
  INIMgr.Kill();
  GlobalErrors.Kill();
  return 0;
}

}  // namespace app
