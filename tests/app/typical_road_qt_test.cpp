// The road the office staff take every month, through the real program offscreen: the frame opened on a data
// directory `varnobc init` prepared, a business added through the business form, its month declared with the
// business picked from the look-up list, the slip saved as PDF from the preview, and the frame closed from its
// menu with every thread ended. A timer plays the user with Qt's own mouse and key clicks on the widgets. With
// VARNOBC_WINDOW_PICTURES=DIR every window drawn is also kept as a PNG.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/main_frame.h"
#include "app/startup.h"
#include "dictionary/fields.h"
#include "dictionary_access/access.h"
#include "dictionary_access/dictionary_init.h"
#include "errors/error_status.h"
#include "errors/global_errors.h"
#include "procedures/browse_comercios.h"
#include "procedures/lookup_window.h"
#include "procedures/update_banco.h"
#include "procedures/update_comercio.h"
#include "procedures/win_declaracion_jurada.h"
#include "qt_front_end/list_control.h"
#include "qt_front_end/qt_front_end.h"
#include "report_preview/preview_controls.h"
#include "runtime/process/last_error.h"
#include "runtime/process/threads.h"
#include "runtime/values/date.h"
#include "runtime/values/text.h"
#include "runtime/window/front_end.h"
#include "tests/support/command.h"
#include "tests/support/person_at_screen.h"
#include "tests/support/printed_slip.h"
#include "tests/support/scratch_store.h"
#include "tests/support/widgets_application.h"

namespace {

using runtime::qt::QtFrontEnd;
using runtime::qt::QtWindow;
using testing::HasSubstr;
using testing_support::quoted;
using testing_support::runCommand;

namespace Banco = procedures::BancoCtl;
namespace Comercios = procedures::ComerciosCtl;
namespace Comercio = procedures::ComercioCtl;
namespace Declaracion = procedures::DeclaracionCtl;
namespace Lookup = procedures::LookupCtl;
namespace Preview = reports::PreviewCtl;

using testing_support::Missed;
using testing_support::settle;
QtFrontEnd& front() { return testing_support::qtFront(); }
QtWindow* window(const char* captionUtf8) { return testing_support::shownWindow(captionUtf8); }

template <class W>
W* widget(QtWindow* in, runtime::ControlId id) {
  auto* found = dynamic_cast<W*>(in->control(id));
  if (!found) throw Missed("no widget for control " + std::to_string(id) + " in \"" + in->caption() + "\"");
  return found;
}

QString textOf(QtWindow* in, runtime::ControlId id) {
  if (auto* edit = dynamic_cast<QLineEdit*>(in->control(id))) return edit->text().trimmed();
  return widget<QLabel>(in, id)->text().trimmed();
}

void click(QtWindow* in, runtime::ControlId button) {
  QTest::mouseClick(widget<QAbstractButton>(in, button), Qt::LeftButton);
  settle();
}

// Key clicks for every character, accented letters too (QTest's own only knows ASCII).
void keyClicks(QWidget* target, const QString& text) {
  for (const QChar c : text) {
    const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Click, target, key, QString(c), Qt::NoModifier);
  }
}

// Clicks into the entry, replaces what it holds and leaves it with Tab.
void type(QtWindow* in, runtime::ControlId entry, const QString& text) {
  auto* edit = widget<QLineEdit>(in, entry);
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Tab);
  settle();
}

void trigger(QAction* action) {
  if (!action) throw Missed("no such action");
  action->trigger();
}

// Answers the message box on screen with the button of that text; gives back what the box said.
QString answer(const QString& button) {
  QMessageBox* box = front().messageBox();
  if (!box || !box->isVisible()) throw Missed("no message box to answer " + button.toStdString());
  const QString said = box->text();
  for (QAbstractButton* b : box->buttons()) {
    if (b->text() == button) {
      b->click();
      settle();
      return said;
    }
  }
  throw Missed("the box \"" + said.toStdString() + "\" has no button " + button.toStdString());
}

// The texts of a list's rows as shown, each row's cells joined by " | ".
QStringList rowsOf(QtWindow* in, runtime::ControlId list) {
  QTableWidget* table = widget<runtime::qt::ListControl>(in, list)->table();
  QStringList rows;
  for (int r = 0; r < table->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c) {
      if (const QTableWidgetItem* item = table->item(r, c)) cells << item->text().trimmed();
    }
    if (!cells.join("").isEmpty()) rows << cells.join(" | ");
  }
  return rows;
}

void clickRow(QtWindow* in, runtime::ControlId list, int row) {
  QTableWidget* table = widget<runtime::qt::ListControl>(in, list)->table();
  const QRect cell = table->visualRect(table->model()->index(row, 1));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  settle();
}

QMainWindow* frameWindow() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* main = qobject_cast<QMainWindow*>(top);
    if (main && main->isVisible() && main->findChild<QMdiArea*>()) return main;
  }
  return nullptr;
}

QAction* menuItem(QMainWindow* frame, const QString& text) {
  for (QAction* action : frame->menuBar()->findChildren<QAction*>()) {
    if (action->text() == text) return action;
  }
  return nullptr;
}

// Plays the user (each step runs when the previous one is done); a step that misses what it looks for stops
// the road and closes the frame. A step that triggers a menu item of the frame ends there, since the frame
// answers it only when the step returns.
struct Script : testing_support::Script {
  explicit Script(std::vector<Step> steps)
      : testing_support::Script(std::move(steps), [] {
          if (QMainWindow* frame = frameWindow()) frame->close();
        }) {}
};

class TypicalRoad : public ::testing::Test {
 protected:
  TypicalRoad() {
    testing_support::widgetsApplication();
    initResult = runCommand(std::string(quoted(VARNOBC_BINARY)) + " --data " +
                            testing_support::quoted(directory.location()) + " init");
  }

  // The rows of a query on the store, as another program reads them.
  std::string sql(const std::string& query) const { return directory.sql(query); }

  testing_support::ScratchStore directory;
  testing_support::CommandResult initResult;
  std::filesystem::path pdf = directory.path() / "boleta marzo.pdf";
};

TEST_F(TypicalRoad, AddsABusinessDeclaresItsMonthSavesTheSlipAndClosesWithEveryThreadEnded) {
  ASSERT_EQ(initResult.status, 0) << initResult.out;
  QMainWindow* frame = nullptr;
  QStringList businessRows, lookupRows, boxes;
  QString provinceShown, businessPicked, nameShown, art100Deposit, csDeposit, total, businessAfter;
  bool pdfWritten = false, declarationActive = false, declarationFocused = false;
  Script script({
      [&] {
        frame = frameWindow();
        if (!frame) return false;
        QApplication::setActiveWindow(frame);
        trigger(menuItem(frame, QString::fromUtf8("&Cuenta Depósito")));
        return true;
      },
      [&] {
        // The deposit account first: its bank code begins each of the slip's bar codes.
        settle();
        QtWindow* account = window("Insertando Registro");
        type(account, Banco::BAN1_NOMBRE, QString::fromUtf8("Banco de la Nación"));
        type(account, Banco::BAN1_CUENTA, "4021-77");
        type(account, Banco::BAN1_CODIGO, "01107");
        click(account, Banco::OK);
        trigger(menuItem(frame, "Carga de Empresas"));
        return true;
      },
      [&] {
        settle();
        QtWindow* browse = window("Consulta de Empresas");
        click(browse, Comercios::INSERT3);
        QtWindow* form = window("Insertando Registro");
        type(form, Comercio::COM1_RAZONSOCIAL, QString::fromUtf8("Almacén La Estrella"));
        type(form, Comercio::COM1_CUIT, "30712345671");
        type(form, Comercio::COM1_PROVINCIA, "14");
        provinceShown = textOf(form, Comercio::PR1_DESCRIPCION);
        click(form, Comercio::OK);
        businessRows = rowsOf(browse, Comercios::BROWSE1);
        trigger(menuItem(frame, "&Declaracion Jurada"));
        return true;
      },
      [&] {
        settle();
        QtWindow* declaration = window("Genera la Declaracion Jurada");
        click(declaration, Declaracion::CALLLOOKUP);
        QtWindow* lookup = window("Selecciona Comercio");
        lookupRows = rowsOf(lookup, Lookup::BROWSE);
        clickRow(lookup, Lookup::BROWSE, 0);
        click(lookup, Lookup::SELECT);
        // The keyboard goes back to the declaration, not to the business list of the other procedure.
        declarationActive = frame->findChild<QMdiArea*>()->currentSubWindow() == declaration->outer();
        declarationFocused = declaration->main()->isAncestorOf(QApplication::focusWidget());
        businessPicked = textOf(declaration, Declaracion::G_EMPRESA);
        nameShown = textOf(declaration, Declaracion::COM1_RAZONSOCIAL);
        type(declaration, Declaracion::G_MES, "3");
        type(declaration, Declaracion::G_ANO, "2024");
        type(declaration, Declaracion::G_REMUNART100, "123456,78");
        type(declaration, Declaracion::G_PERART100, "7");
        type(declaration, Declaracion::G_REMUNCS, "50000");
        type(declaration, Declaracion::G_PERCS, "5");
        art100Deposit = textOf(declaration, Declaracion::G_DEPOSART100);
        csDeposit = textOf(declaration, Declaracion::G_DEPOSCS);
        total = textOf(declaration, Declaracion::G_TOTAL);
        click(declaration, Declaracion::BUTTON4);
        boxes << answer("&SI") << answer("&SI");
        QtWindow* preview = window("Vista previa");
        trigger(preview->action(Preview::kSaveAsPdf));
        settle();
        QFileDialog* dialog = front().saveFileDialog();
        if (!dialog) throw Missed("no file dialog");
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (!name) throw Missed("the file dialog has no name entry");
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        keyClicks(name, QString::fromStdString(pdf.string()));
        QTest::keyClick(name, Qt::Key_Return);
        settle();
        pdfWritten = std::filesystem::exists(pdf);
        trigger(preview->action(Preview::kExitButton));
        settle();
        businessAfter = textOf(declaration, Declaracion::COM1_RAZONSOCIAL);
        trigger(menuItem(frame, "&Salir"));
        return true;
      },
  });
  EXPECT_EQ(app::runProgram(), 0);
  EXPECT_TRUE(script.finished()) << script.failure();
  EXPECT_EQ(runtime::runningThreads(), 0u);

  // The business form and the list.
  EXPECT_EQ(provinceShown, QString::fromUtf8("Córdoba"));
  ASSERT_EQ(businessRows.size(), 1) << businessRows.join("\n").toStdString();
  EXPECT_THAT(businessRows[0].toStdString(), HasSubstr("Almacén La Estrella | 30-71234567-1"));
  EXPECT_EQ(sql(R"(SELECT "ID", "RAZONSOCIAL", "CUIT", "PROVINCIA" FROM "Comercio")"),
            "1|Almacén La Estrella|30712345671|14\n")
      << "the pattern's dashes are shown, not stored";

  // The declaration window.
  ASSERT_EQ(lookupRows.size(), 1);
  EXPECT_THAT(lookupRows[0].toStdString(), HasSubstr("Almacén La Estrella"));
  EXPECT_TRUE(declarationActive) << "after the look-up list closed";
  EXPECT_TRUE(declarationFocused) << "after the look-up list closed";
  EXPECT_EQ(businessPicked, "1");
  EXPECT_EQ(nameShown, QString::fromUtf8("Almacén La Estrella"));
  EXPECT_EQ(art100Deposit, "2.469,14") << "2 % of 123.456,78, rounded half up to the cent";
  EXPECT_EQ(csDeposit, "1.000,00");
  EXPECT_EQ(total, "3.469,14");
  EXPECT_EQ(boxes, (QStringList{QString::fromUtf8("Confirma la Operación...?"), "Imprime la Boleta.?"}));
  EXPECT_EQ(businessAfter, "") << "the window is ready for the next declaration";

  // What was stored: the month's row with its slip number, and the figures copied back into the business.
  const std::string stored =
      sql(R"(SELECT "COMERCIO", "FECHA", "REMUNART100", "EMPLEAART100", "DEPOSIART100", "REMUNART101", )"
          R"("EMPLEAART101", "DEPOSIART101", "BOLETA" FROM "CTA_COME")");
  const std::string march = std::to_string(runtime::makeDate(1, 3, 2024));
  EXPECT_THAT(stored,
              testing::MatchesRegex("1\\|" + march + "\\|12345678\\|7\\|246914\\|5000000\\|5\\|100000\\|[0-9]+\n"));
  const std::string slip = sql(R"(SELECT "BOLETA" FROM "CTA_COME")");
  EXPECT_EQ(sql(R"(SELECT "REMUNART100", "PERSART100", "DEPOSART100", "REMUNCS", "PERSCS", "DEPOSCS" FROM "Comercio")"),
            "12345678|7|246914|5000000|5|100000\n");

  // The slip the bank gets.
  ASSERT_TRUE(pdfWritten);
  const auto text = runCommand("pdftotext -layout -enc UTF-8 " + quoted(pdf) + " -");
  ASSERT_EQ(text.status, 0);
  EXPECT_THAT(text.out, HasSubstr("Almacén La Estrella"));
  for (const char* figure : {"123.456,78", "2.469,14", "50.000,00", "1.000,00", "3.469,14"}) {
    EXPECT_THAT(text.out, HasSubstr(figure));
  }
  ASSERT_FALSE(slip.empty());
  EXPECT_THAT(text.out, testing::ContainsRegex("Boleta Nro: 0*" + slip.substr(0, slip.size() - 1) + "\n"));
  EXPECT_EQ(sql(R"(SELECT "NOMBRE", "CUENTA", "CODIGO" FROM "BANCODEP")"), "Banco de la Nación|4021-77|01107\n");
  // Each bar code the bank reads begins with the bank's code typed in the deposit account, once per copy.
  const std::vector<std::string> codes = testing_support::slipBarCodes(pdf);
  EXPECT_EQ(codes.size(), 3u) << testing::PrintToString(codes);
  for (const std::string& code : codes) EXPECT_THAT(code, testing::StartsWith("*01107")) << code;
}

// A business stored as another station would, on a thread of its own (its connection goes with it).
void storeBusiness(const std::string& utf8Name, const std::string& cuit) {
  std::thread station([&] {
    runtime::ThreadScope scope;
    GlobalErrors.Init(errors::threadErrorStatus);
    dictionary::access::DctInit();
    dictionary::access::TableAccess& file = *Access::COMERCIO;
    file.Open();
    EXPECT_EQ(file.PrimeRecord(), Level::Benign) << runtime::lastErrorText();
    COM1::RAZONSOCIAL = runtime::fromUtf8(utf8Name);
    COM1::CUIT = cuit;
    EXPECT_EQ(file.Insert(), Level::Benign) << runtime::lastErrorText();
    file.Close();
    dictionary::access::DctKill();
    GlobalErrors.Kill();
  });
  station.join();
}

// Clicks the default button of the message box on screen; gives back its caption and text.
QString answerDefault() {
  QMessageBox* box = front().messageBox();
  if (!box || !box->isVisible()) throw Missed("no message box");
  const QString said = box->windowTitle() + ": " + box->text();
  box->defaultButton()->click();
  settle();
  return said;
}

// The office's store the user may only read: a folder on a medium the user may only read, or a read-only database
// on the server. Root ignores the permission bits, so under root the test on a folder runs itself again as nobody,
// who owns the folder it prepares and then takes its write rights away.
TEST_F(TypicalRoad, OnAStoreTheUserMayOnlyReadItListsAndRefusesASaveKeepingWhatWasTyped) {
  if (geteuid() == 0 && !directory.postgres()) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const auto child =
        runCommand("cd /tmp && env -u XDG_RUNTIME_DIR HOME=/tmp setpriv --reuid=65534 --regid=65534 --clear-groups " +
                   testing_support::quoted(self) +
                   " --gtest_filter=" + ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() +
                   "." + ::testing::UnitTest::GetInstance()->current_test_info()->name() + " 2>&1");
    EXPECT_EQ(child.status, 0) << child.out;
    EXPECT_THAT(child.out, HasSubstr("[  PASSED  ] 1 test")) << child.out;
    return;
  }
  ASSERT_EQ(initResult.status, 0) << initResult.out;
  storeBusiness("Almacén La Estrella", "30712345671");
  if (directory.postgres()) {
    ASSERT_EQ(directory.makeReadOnly(), "");
  } else {
    ASSERT_EQ(runCommand("sqlite3 radezo.db 'PRAGMA wal_checkpoint(TRUNCATE)' >/dev/null").status, 0);
  }
  const auto before = runCommand("ls -A --full-time " + quoted(directory.path())).out;
  const std::string storedBefore = sql(R"(SELECT "ID", "RAZONSOCIAL", "CUIT" FROM "Comercio")");
  if (!directory.postgres()) {
    ASSERT_EQ(chmod("radezo.db", 0444), 0);
    ASSERT_EQ(chmod(directory.path().c_str(), 0555), 0);
  }

  QMainWindow* frame = nullptr;
  QStringList startBoxes, businessRows, refusal;
  QString nameKept;
  bool formStayed = false;
  Script script({
      [&] {
        // Said once, before the frame, for the whole store.
        QMessageBox* box = front().messageBox();
        if (!box || !box->isVisible()) return false;
        startBoxes << answerDefault();
        return true;
      },
      [&] {
        frame = frameWindow();
        if (!frame) return false;
        QApplication::setActiveWindow(frame);
        trigger(menuItem(frame, "Carga de Empresas"));
        return true;
      },
      [&] {
        settle();
        QtWindow* browse = window("Consulta de Empresas");
        businessRows = rowsOf(browse, Comercios::BROWSE1);
        click(browse, Comercios::CHANGE3);
        QtWindow* form = window("Cambiando Registro");
        type(form, Comercio::COM1_RAZONSOCIAL, QString::fromUtf8("Almacén La Estrella Federal"));
        click(form, Comercio::OK);
        refusal << answerDefault();
        // A second answer only when the form asks whether to try again.
        if (QMessageBox* box = front().messageBox(); box && box->isVisible()) refusal << answerDefault();
        formStayed = window("Cambiando Registro") != nullptr;
        nameKept = textOf(window("Cambiando Registro"), Comercio::COM1_RAZONSOCIAL);
        trigger(menuItem(frame, "&Salir"));
        return true;
      },
      [&] {
        // The form holds a change: leaving it is asked, and "&Sí" lets the program end.
        QMessageBox* box = front().messageBox();
        if (!box || !box->isVisible()) return false;
        answer(QString::fromUtf8("&Sí"));
        return true;
      },
  });
  // Whatever else the program shows is noted (and answered) so that the test can say it.
  QStringList otherBoxes;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QMessageBox* box = front().messageBox();
    if (box && box->isVisible() && (script.finished() || box->windowTitle() == QString::fromUtf8("Configuración"))) {
      otherBoxes << answerDefault();
    }
  });
  watch.start(50);
  const int status = app::runProgram();
  if (!directory.postgres()) {
    chmod(directory.path().c_str(), 0755);
    chmod("radezo.db", 0644);
  }

  EXPECT_EQ(status, 0);
  EXPECT_TRUE(script.finished()) << script.failure();
  EXPECT_EQ(runtime::runningThreads(), 0u);
  ASSERT_EQ(startBoxes.size(), 1);
  EXPECT_THAT(startBoxes[0].toStdString(), HasSubstr("Acceso Denegado: No pudo obtener acceso de escritura en Tabla"));
  EXPECT_THAT(startBoxes[0].toStdString(), HasSubstr(directory.postgres() ? directory.location() : "radezo.db"));
  ASSERT_EQ(businessRows.size(), 1) << businessRows.join("\n").toStdString();
  EXPECT_THAT(businessRows[0].toStdString(), HasSubstr("Almacén La Estrella | 30-71234567-1"));
  ASSERT_FALSE(refusal.empty());
  // The store refuses the transaction of the save, saying it can only be read.
  const std::string store = directory.postgres() ? directory.location() : (directory.path() / "radezo.db").string();
  EXPECT_THAT(refusal[0].toStdString(), HasSubstr("Transacción Cancelada: Error: (La base de datos " + store + " "))
      << refusal.join("\n").toStdString();
  EXPECT_THAT(refusal[0].toStdString(), HasSubstr(" lectura"));
  EXPECT_THAT(refusal[0].toStdString(), HasSubstr("(5)) al intentar enmarcar una transacción sobre tabla Comercio."));
  EXPECT_TRUE(formStayed);
  EXPECT_EQ(nameKept, QString::fromUtf8("Almacén La Estrella Federal"));
  EXPECT_TRUE(otherBoxes.empty()) << otherBoxes.join("\n").toStdString();
  // Nothing was written: the store as it was, and nothing made or changed beside it (radezo.INI neither).
  EXPECT_EQ(sql(R"(SELECT "ID", "RAZONSOCIAL", "CUIT" FROM "Comercio")"), storedBefore);
  EXPECT_EQ(runCommand("ls -A --full-time " + quoted(directory.path())).out, before);
}

}  // namespace
