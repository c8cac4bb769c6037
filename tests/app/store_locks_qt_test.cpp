// The store's locks survive the program's file dialogs. Closing any descriptor of radezo.db drops every POSIX
// lock this process holds on it; a dialog that opened and closed the database to show its type would let
// another station, closing its own connection, take the store for itself and delete the log (radezo.db-wal)
// this station still writes to. Here the program is started the way an office starts it, inside its data
// folder, shows its printer set-up (with the file chooser of "print to file") and the preview's "Guardar como
// PDF..." on the offscreen platform; then another process writes and closes the database; then this one
// commits a declaration. A third process must read it, the log must still be there, and /proc/locks must
// still list this process's lock on the database.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "dictionary/fields.h"
#include "dictionary_access/access.h"
#include "dictionary_access/dictionary_init.h"
#include "errors/error_status.h"
#include "errors/global_errors.h"
#include "qt_front_end/qt_front_end.h"
#include "report_preview/preview_controls.h"
#include "report_preview/preview_pages.h"
#include "runtime/files/data_folder.h"
#include "runtime/process/last_error.h"
#include "runtime/process/threads.h"
#include "runtime/report/preview_queue.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"
#include "runtime/window/window_runtime.h"
#include "tests/support/command.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/widgets_application.h"
#include "util/ini_class.h"

namespace {

namespace fs = std::filesystem;
using dictionary::Table;
using testing_support::quoted;
using testing_support::runCommand;

// The POSIX locks /proc/locks lists for this process on the file's inode. A line reads
// "id: POSIX ADVISORY READ pid major:minor:inode start end" ("->" before the type for a waiting request).
int locksHeldOn(const fs::path& file) {
  struct stat info {};
  if (stat(file.c_str(), &info) != 0) return 0;
  std::ifstream locks("/proc/locks");
  int held = 0;
  for (std::string line; std::getline(locks, line);) {
    std::istringstream fields(line);
    std::string id, type, mode, access, pid, where;
    fields >> id >> type;
    if (type == "->") continue;  // waiting, not held
    fields >> mode >> access >> pid >> where;
    const std::string inode = where.substr(where.rfind(':') + 1);
    if (type == "POSIX" && pid == std::to_string(getpid()) && inode == std::to_string(info.st_ino)) ++held;
  }
  return held;
}

runtime::report::Page onePage() {
  namespace r = runtime::report;
  r::BoxItem frame;
  frame.at = {400, 400, 7400, 3000};
  frame.penWidth = 40;
  return r::Page{r::kA4, {frame}};
}

// The modal file chooser the printer set-up opens for "print to file", cancelled once it is up.
void cancelFileChooserWhenShown(bool& shown) {
  QTimer::singleShot(200, [&shown] {
    if (auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      shown = true;
      chooser->reject();
    } else {
      cancelFileChooserWhenShown(shown);
    }
  });
}

class StoreLocks : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::widgetsApplication();
    const auto init = runCommand(std::string(VARNOBC_BINARY) + " --data " + quoted(directory.path()) + " init 2>&1");
    ASSERT_EQ(init.status, 0) << init.out;
    runtime::setDataFolder(directory.path());
    GlobalErrors.Init(errors::threadErrorStatus);
    dictionary::access::DctInit();
  }
  void TearDown() override {
    dictionary::access::DctKill();
    GlobalErrors.Kill();
  }

  std::string sqlite(const std::string& sql) const {
    const auto result = runCommand("sqlite3 -separator '|' " + quoted(database) + " '" + sql + "' 2>&1");
    return result.status == 0 ? result.out : "sqlite3 failed: " + result.out;
  }

  testing_support::ScratchDirectory directory;  // the working directory too, as when started inside it
  fs::path database = directory.path() / "radezo.db";
};

TEST_F(StoreLocks, FileDialogsLeaveTheLocksSoAnotherStationClosingKeepsTheLogAndTheDeclarationIsStored) {
  dictionary::access::TableAccess& declarations = *dictionary::access::accessPointer(Table::CTA_COMERCIO);
  declarations.Open();
  ASSERT_EQ(declarations.PrimeRecord(), Level::Benign) << runtime::lastErrorText();
  ASSERT_GT(locksHeldOn(database), 0) << "the open store holds its lock on radezo.db";

  util::INIClass settings;
  settings.Init(runtime::inDataFolder("radezo.INI").string());
  runtime::report::PreviewQueue pages;
  pages.add(onePage());
  bool chooserShown = false, printDialogShown = false, saveDialogShown = false;
  {
    runtime::qt::QtFrontEnd front;
    runtime::startThread([&] {
      std::string printer;
      runtime::printerSetup(printer);
      reports::previewPages(pages, settings);
    });
    ASSERT_TRUE(front.settle());
    QPrintDialog* printDialog = front.printDialog();
    ASSERT_NE(printDialog, nullptr);
    printDialogShown = printDialog->isVisible();
    // "Print to file" names its file with a chooser of its own (Qt's "..." button next to the name).
    for (QToolButton* button : printDialog->findChildren<QToolButton*>()) {
      if (button->objectName() != "fileBrowser") continue;
      button->setEnabled(true);
      cancelFileChooserWhenShown(chooserShown);
      button->click();
    }
    printDialog->reject();
    ASSERT_TRUE(front.settle());

    runtime::qt::QtWindow* preview = front.window("Vista previa");
    ASSERT_NE(preview, nullptr);
    preview->action(reports::PreviewCtl::kSaveAsPdf)->trigger();
    ASSERT_TRUE(front.settle());
    QFileDialog* saveDialog = front.saveFileDialog();
    ASSERT_NE(saveDialog, nullptr);
    saveDialogShown = saveDialog->isVisible();
    // Even when the user goes to the data folder, the list of its files leaves the database alone.
    saveDialog->setDirectory(QString::fromStdString(directory.path().string()));
    ASSERT_TRUE(front.settle());
    saveDialog->reject();
    ASSERT_TRUE(front.settle());
    preview->action(reports::PreviewCtl::kExitButton)->trigger();
    ASSERT_TRUE(front.settle());
    runtime::joinAllThreads();
  }
  settings.Kill();
  EXPECT_TRUE(printDialogShown);
  EXPECT_TRUE(chooserShown) << "the printer set-up's file chooser was opened and cancelled";
  EXPECT_TRUE(saveDialogShown);

  // Another station writes and closes: it must not find the store free to check-point and delete the log.
  EXPECT_EQ(sqlite("CREATE TABLE otra_estacion(x); DROP TABLE otra_estacion;"), "");
  EXPECT_TRUE(fs::exists(directory.path() / "radezo.db-wal")) << "the log of the station still working";

  CTA2::COMERCIO = 7;
  CTA2::FECHA = runtime::makeDate(1, 5, 2024);
  CTA2::REMUNART100 = runtime::Decimal::cents(1234567);
  CTA2::EMPLEAART100 = 4;
  CTA2::BOLETA = "31";
  ASSERT_EQ(declarations.Insert(), Level::Benign) << runtime::lastErrorText();

  EXPECT_TRUE(fs::exists(directory.path() / "radezo.db-wal"));
  EXPECT_GT(locksHeldOn(database), 0) << "this station's lock on radezo.db is still listed in /proc/locks";
  EXPECT_EQ(sqlite("SELECT COMERCIO, REMUNART100, EMPLEAART100, BOLETA FROM CTA_COME"), "7|1234567|4|31\n")
      << "a third process reads the declaration committed after the dialogs";
  declarations.Close();
  const auto check = runCommand(std::string(VARNOBC_BINARY) + " --data " + quoted(directory.path()) + " check 2>&1");
  EXPECT_EQ(check.status, 0) << check.out;
}

}  // namespace
