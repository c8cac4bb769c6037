// "&Archivo" > "Importar tabla..." and "Exportar tabla..." on the real program offscreen, as a person does it:
// the menu and the table's row clicked where the screen shows them (Qt's hit-testing picks the widget), the
// row moved to with the arrow keys, the options ticked and the separator typed, the file named in the file
// dialog, the outcome read from the work window and its list of refused lines, then "&Cerrar" clicked.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/startup.h"
#include "dictionary/tables.h"
#include "procedures/tabla_csv.h"
#include "qt_front_end/list_control.h"
#include "qt_front_end/qt_front_end.h"
#include "runtime/process/threads.h"
#include "tests/support/command.h"
#include "tests/support/person_at_screen.h"
#include "tests/support/scratch_store.h"
#include "tests/support/widgets_application.h"

namespace {

namespace fs = std::filesystem;
using runtime::ControlId;
using runtime::qt::QtWindow;
using testing::HasSubstr;
using testing_support::clickAt;
using testing_support::Missed;
using testing_support::pressKey;
using testing_support::settle;
using testing_support::typeInto;
using testing_support::typeText;
// Aliases for the support lookups of a control, a list and the frame as they are shown on screen.
constexpr auto* widget = &testing_support::shownControl;
constexpr auto* table = &testing_support::shownList;
constexpr auto* frameWindow = &testing_support::shownFrame;
namespace Ctl = procedures::TablaCsvCtl;
namespace Work = procedures::TablaCsvWorkCtl;

QtWindow* window(const char* captionUtf8) { return testing_support::shownWindow(captionUtf8); }

// Clicks the list's first row, then goes down with the arrow key to the table's row.
void chooseTable(QtWindow* in, std::string_view name) {
  // The Down presses come from the table's index in dictionary::kTables, so a table at index 3
  // needs three presses from the first row; this relies on the list showing its tables in that
  // order.
  const runtime::TableDef* def = dictionary::findTable(name);
  if (!def) throw Missed("no table " + std::string(name));
  QTableWidget* rows = table(in, Ctl::TABLAS);
  // The click on the centre of the first row's cell gives the list the focus and a current row, so
  // the arrow key moves within it.
  clickAt(rows->viewport(), testing_support::Press::Left, rows->visualRect(rows->model()->index(0, 0)).center());
  settle();
  for (auto row = def - dictionary::kTables.data(); row > 0; --row) pressKey(Qt::Key_Down);
  settle();
}

// Types the file's name into the file dialog on screen and presses Enter.
void nameFile(const fs::path& file) {
  // The same dialog is looked up for both import and export; a missing or hidden one throws
  // Missed.
  QFileDialog* dialog = testing_support::qtFront().saveFileDialog();
  if (!dialog || !dialog->isVisible()) throw Missed("no file dialog");
  auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
  if (!name) throw Missed("the file dialog has no name entry");
  clickAt(name);
  // Ctrl+A selects any name the dialog offers, so the typed text replaces it; typing the full path
  // makes the dialog's current folder irrelevant.
  pressKey(Qt::Key_A, Qt::ControlModifier);
  typeText(QString::fromStdString(file.string()));
  pressKey(Qt::Key_Return);
  settle();
}

// What the work window says when its work is done: its text, its bar, the rows of its list.
struct Outcome {
  std::string text;
  // Set to -1 until read, so an outcome that was never filled differs from an empty bar.
  int progress = -1;
  std::vector<std::string> refused;  // cells joined by " | "
  bool closeEnabled = false;
};

// Called with listsRefusals false for the export's work window, whose list is not read.
Outcome readWork(QtWindow* work, bool listsRefusals) {
  Outcome outcome;
  // qobject_cast gives null for a control of another kind, and either null throws Missed rather
  // than being dereferenced.
  auto* text = qobject_cast<QPlainTextEdit*>(widget(work, Work::ESTADO));
  auto* bar = qobject_cast<QProgressBar*>(widget(work, Work::PROGRESO));
  if (!text || !bar) throw Missed("the work window shows no text or no bar");
  outcome.text = text->toPlainText().toStdString();
  outcome.progress = bar->value();
  outcome.closeEnabled = widget(work, Work::CERRAR)->isEnabled();
  if (listsRefusals) {
    QTableWidget* rows = table(work, Work::RECHAZADAS);
    for (int r = 0; r < rows->rowCount(); ++r) {
      std::string cells;
      for (int c = 0; c < rows->columnCount(); ++c) {
        // A cell with no item adds nothing, not even the separator, and each text is trimmed
        // before joining.
        if (const QTableWidgetItem* item = rows->item(r, c))
          cells += (cells.empty() ? "" : " | ") + item->text().trimmed().toStdString();
      }
      outcome.refused.push_back(cells);
    }
  }
  return outcome;
}

std::string readFile(const fs::path& file) {
  // Opened in binary, so the CR LF endings and the leading bytes are compared as written.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TableCsvByHand, ATableComesInAndGoesOutThroughTheScreens) {
  testing_support::widgetsApplication();
  const testing_support::ScratchStore directory;
  const auto init = testing_support::runCommand(std::string(testing_support::quoted(VARNOBC_BINARY)) + " --data " +
                                                testing_support::quoted(directory.location()) + " init");
  ASSERT_EQ(init.status, 0) << init.out;
  const fs::path in = directory.path() / "localidades.csv";
  const fs::path out = directory.path() / "salida.csv";
  std::ofstream(in, std::ios::binary) << "ID;DESCRIPCION;CODPOSTAL\r\n7;San Martín;5000\r\n8;" << std::string(41, 'x')
                                      << ";\r\n9;Añatuya;3760\r\n";
  QMainWindow* frame = nullptr;
  Outcome imported, exported;
  // The first two steps end by choosing the next menu item and the last chooses "&Salir", so each
  // step finds the window the one before it opened.
  testing_support::Script script({
                                     [&] {
                                       frame = frameWindow();
                                       // The frame is made active so the keys pressed later reach
                                       // its focused widget.
                                       QApplication::setActiveWindow(frame);
                                       testing_support::chooseMenu(frame->menuBar(), "&Archivo", "Importar tabla...");
                                       return true;
                                     },
                                     [&] {
                                       settle();
                                       QtWindow* choice = window("Importar tabla");
                                       chooseTable(choice, "LOCALIDAD");
                                       clickAt(widget(choice, Ctl::PARCIAL));
                                       settle();
                                       clickAt(widget(choice, Ctl::ACEPTAR));
                                       settle();
                                       nameFile(in);
                                       // Read before CERRAR is clicked, while the work window is
                                       // still shown.
                                       imported = readWork(window("Importar tabla LOCALIDAD"), true);
                                       clickAt(widget(window("Importar tabla LOCALIDAD"), Work::CERRAR));
                                       settle();
                                       testing_support::chooseMenu(frame->menuBar(), "&Archivo", "Exportar tabla...");
                                       return true;
                                     },
                                     [&] {
                                       settle();
                                       QtWindow* choice = window("Exportar tabla");
                                       chooseTable(choice, "LOCALIDAD");
                                       // The separator and decimal sign typed here show in the
                                       // exported file as "|" between the fields.
                                       typeInto(choice, Ctl::SEPARADOR, "|");
                                       typeInto(choice, Ctl::DECIMAL, ".");
                                       clickAt(widget(choice, Ctl::ACEPTAR));
                                       settle();
                                       nameFile(out);
                                       exported = readWork(window("Exportar tabla LOCALIDAD"), false);
                                       clickAt(widget(window("Exportar tabla LOCALIDAD"), Work::CERRAR));
                                       settle();
                                       testing_support::chooseMenu(frame->menuBar(), "&Salir");
                                       return true;
                                     },
                                 },
                                 [] {
                                   for (QWidget* top : QApplication::topLevelWidgets()) {
                                     if (auto* main = qobject_cast<QMainWindow*>(top);
                                         main && main->findChild<QMdiArea*>())
                                       main->close();
                                   }
                                 });
  // Once the program has ended, the script must have run every step and no thread may be left.
  EXPECT_EQ(app::runProgram(), 0);
  ASSERT_TRUE(script.finished()) << script.failure();
  EXPECT_EQ(runtime::runningThreads(), 0u);

  // Rows 7 and 9 are added and none updated; the 41-character description is refused by its line
  // number, 3, with the field's limit of 40.
  EXPECT_THAT(imported.text, HasSubstr("LOCALIDAD: 2 registros agregados, 0 actualizados"));
  EXPECT_THAT(imported.text, HasSubstr("1 línea rehusada, que no se guardó"));
  EXPECT_EQ(imported.refused, std::vector<std::string>{"3 | DESCRIPCION: tiene 41 caracteres y entran 40"});
  EXPECT_EQ(imported.progress, 100);
  EXPECT_TRUE(imported.closeEnabled);
  // Only the two accepted rows reach the stored table, with their accented text intact.
  EXPECT_EQ(directory.sql(R"(SELECT "ID", "DESCRIPCION", "CODPOSTAL" FROM "LOCALIDA" ORDER BY 1)"),
            "7|San Martín|5000\n9|Añatuya|3760\n");

  EXPECT_THAT(exported.text, HasSubstr("LOCALIDAD: 2 registros escritos en " + out.string()));
  EXPECT_EQ(exported.progress, 100);
  // The export starts with the UTF-8 byte order mark, then the header, with CR LF after every
  // line.
  EXPECT_EQ(readFile(out), "\xEF\xBB\xBFID|DESCRIPCION|CODPOSTAL\r\n7|San Martín|5000\r\n9|Añatuya|3760\r\n");
}

}  // namespace
