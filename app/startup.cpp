#include "app/startup.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/automatic_backup.h"
#include "app/data_setup.h"
#include "app/leftover_reservations.h"
#include "app/main_frame.h"
#include "app/thread_dictionary.h"
#include "app_state/globals.h"
#include "data/data_store.h"
#include "dictionary_access/dictionary_init.h"
#include "errors/global_errors.h"
#include "errors/message_ids.h"
#include "qt_front_end/qt_program.h"
#include "runtime/files/data_folder.h"
#include "runtime/files/desktop_settings.h"
#include "runtime/process/threads.h"
#include "runtime/storage/sqlite/sqlite_session.h"
#include "runtime/values/text.h"
#include "runtime/window/session_end.h"
#include "runtime/window/window_runtime.h"
#include "ui/message_window_service.h"
#include "util/fuzzy_class.h"
#include "util/ini_mgr.h"

namespace app {
namespace {

constexpr std::string_view kStartupCaption = "El programa no pudo iniciarse";

// The store as messages name it: the database file, or the server's database.
std::string databaseName() { return data::storeName(data::currentStore()); }

// The frame with the Qt front end; returns once it has closed and every procedure thread has ended.
void runFrame(const MenuProcedures& procedures) {
  runtime::SessionEndWatch sessionEnd(runtime::threadNumber());
  runtime::qt::QtProgram qt;
  ui::MessageWindowInstalled messageWindow;
  // Said once for the store, as a table opened read-only says it: every table opens read-only from here on.
  if (data::storeReadOnly()) {
    GlobalErrors.SetErrors();
    GlobalErrors.SetFile(runtime::fromUtf8(databaseName()));
    GlobalErrors.TakeError(errors::msg::NoWriteAccess);
  }
  // Before any window can reserve a record: what dead stations left goes first (its failures can be shown now).
  removeLeftoverReservations();
  // The day's backup runs beside the frame; a store that cannot be written is not backed up from here.
  if (!data::storeReadOnly()) startDailyBackup();
  Main(procedures);
  // Closing the frame has closed every procedure's windows; their threads may still be finishing.
  runtime::joinAllThreads();
  sessionEnd.stop();  // its request wakes the front end, which ends with `qt`
}

// Why the data directory's database could not be set up, and what the user can do about it (UTF-8).
std::string setupFailure(const SetupReport& setup) {
  const std::string database = databaseName();
  if (setup.code == 0) {
    return "No se puede usar la base de datos " + database + ": " + setup.failure() +
           "|Las tablas que este programa comparte deben tener las columnas que define su diccionario.";
  }
  if (data::isServerLocation(data::currentStore())) {
    return "No se pudo abrir la base de datos " + database + ": " + setup.failure() +
           ".|Verifique que el servidor esté en marcha y se pueda llegar a él desde esta estación, y que el usuario "
           "tenga permiso sobre la base de datos.";
  }
  return "No se pudo abrir la base de datos " + database + ": " + setup.failure() + ".|Verifique que la carpeta " +
         std::filesystem::path(database).parent_path().string() +
         " exista, que tenga permiso de escritura y que ningún otro programa tenga bloqueada la base de datos.";
}

}  // namespace

int startupFailed(std::string_view reason) {
  std::string line(reason);
  std::replace(line.begin(), line.end(), '|', ' ');
  std::cerr << "varnobc: " << line << "\n";
  if (!runtime::qt::QtProgram::missingScreen().empty()) return 1;
  // The user must see it: a desktop start has no terminal. The end of the session closes the box as its
  // button does, and the program still ends with the failure's status.
  auto thread = runtime::WindowThread::current();
  runtime::SessionEndWatch sessionEnd([thread] {
    thread->abandon();
    return true;
  });
  runtime::qt::QtProgram qt;
  runtime::message(runtime::fromUtf8(reason), kStartupCaption, Icon::Hand);
  sessionEnd.stop();  // its request wakes the front end, which ends with `qt`
  return 1;
}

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
  if (const SetupReport setup = prepareStore(data::threadSession()); !setup.ok()) {
    const int status = startupFailed(setupFailure(setup));
    INIMgr.Kill();
    FuzzyMatcher.Kill();
    GlobalErrors.Kill();
    return status;
  } else {
    data::setStoreReadOnly(setup.readOnly);
    // errors::msg::NoWriteAccess says the folder cannot be written; the settings file beside the store is kept
    // for this run.
    INIMgr.KeepForThisRun(setup.readOnly);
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
