/*
 * Brings up the process-wide objects in start-up's order in the constructor and takes them down in
 * reverse in the destructor; the store is prepared before the dictionary starts, and its read-only
 * state is handed to the data layer.
 */
#include "app/headless.h"

#include <QGuiApplication>

#include <cstdlib>
#include <iostream>

#include "app/data_setup.h"
#include "app_state/globals.h"
#include "data/data_store.h"
#include "dictionary_access/dictionary_init.h"
#include "errors/global_errors.h"
#include "util/ini_mgr.h"

namespace app {

Headless::Headless(bool printing) {
  if (printing) {
    // Set only when it is unset, so a platform the user names is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!QGuiApplication::instance()) qt_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
  resetBusinessVariables();
  GlobalErrors.Init(errors::threadErrorStatus);
  INIMgr.Init("radezo.INI", util::INIClass::kSettingsFile, 0);
  const SetupReport setup = prepareStore(data::threadSession());
  ready_ = setup.ok();
  readOnly_ = setup.readOnly;
  if (!ready_) std::cerr << "varnobc: no se pudo preparar la base de datos: " << setup.failure() << "\n";
  // Printing only reads: a store on read-only media serves it as well.
  data::setStoreReadOnly(setup.readOnly);
  dictionary::access::DctInit();
}

Headless::~Headless() {
  dictionary::access::DctKill();
  INIMgr.Kill();
  GlobalErrors.Kill();
}

}  // namespace app
