// The demonstration window through the Qt front end, offscreen: the widgets show what the model published,
// and clicks and keys on them reach the procedure as the test driver's actions do. With the picture option
// every window drawn is also written as a PNG.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "demo_window.h"
#include "qt_front_end/list_control.h"
#include "qt_front_end/page_pixmap.h"
#include "qt_front_end/qt_front_end.h"
#include "runtime/process/threads.h"
#include "runtime/report/page_file.h"
#include "runtime/report_render/qt_text.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "runtime/window/window.h"
#include "runtime/window/window_runtime.h"
#include "runtime/window/window_thread.h"
#include "tests/support/widgets_application.h"

using namespace runtime;
using runtime::qt::QtFrontEnd;
using runtime::qt::QtWindow;

namespace {

template <class W>
W* widget(QtWindow* window, ControlId id) {
  // A control that is missing, or is not a widget of type W, throws with its id, so a wrong id
  // fails the test with a message instead of a null dereference.
  auto* found = dynamic_cast<W*>(window->control(id));
  if (!found) throw std::runtime_error("no widget for control " + std::to_string(id));
  return found;
}

// Types into an entry and leaves it by giving the focus to another control, as the user does with Tab.
void typeInto(QtFrontEnd& front, QtWindow* window, ControlId entry, ControlId next, const QString& text) {
  auto* edit = widget<QLineEdit>(window, entry);
  edit->setFocus();
  // Selecting everything first makes the typed keys replace the entry's text instead of adding to
  // it.
  edit->selectAll();
  QTest::keyClicks(edit, text);
  // Moving the focus away is what makes the entry lose it, as leaving with Tab does; the test
  // reads results only after settle returns true.
  window->control(next)->setFocus();
  ASSERT_TRUE(front.settle());
}

QAbstractButton* boxButton(QMessageBox* box, const QString& text) {
  for (QAbstractButton* b : box->buttons()) {
    // The comparison is exact, so the '&' mnemonic marker must be part of the text, as in "&SI";
    // with no match the caller gets nullptr and asserts on it.
    if (b->text() == text) return b;
  }
  return nullptr;
}

TEST(QtFrontEnd, RunsTheDemonstrationAndDrawsItsWindows) {
  testing_support::widgetsApplication();
  QTemporaryDir pictures;
  demo::EventLog log;
  {
    QtFrontEnd front;
    // A developer who sets the option keeps the pictures to look at; otherwise they go to a temporary folder.
    front.setPictureDirectory(qEnvironmentVariable("VARNOBC_WINDOW_PICTURES", pictures.path()));
    // The demonstration runs on its own thread while this thread runs Qt; its window can be looked
    // up only after settle.
    startThread([&] { demo::runDemo(log); });
    ASSERT_TRUE(front.settle());
    QtWindow* demoWindow = front.window(fromUtf8(demo::kCaption));
    ASSERT_NE(demoWindow, nullptr);
    demoWindow->main()->activateWindow();
    // Qt delivers focus changes only within the active window, so the focus moves made by typeInto
    // need the demonstration window active.
    QApplication::setActiveWindow(demoWindow->main());
    auto* estado = widget<QLabel>(demoWindow, demo::Ctl::ESTADO);

    // A comma is accepted as the decimal separator: the entry redisplays "1234,5" as "1.234,50"
    // while the status shows the number the demonstration read, "1234.50".
    typeInto(front, demoWindow, demo::Ctl::IMPORTE, demo::Ctl::CANTIDAD, "1234,5");
    EXPECT_EQ(widget<QLineEdit>(demoWindow, demo::Ctl::IMPORTE)->text(), "1.234,50");
    EXPECT_EQ(estado->text(), "Importe 1234.50");
    // "12,345" is refused, and the entry keeps what was typed.
    typeInto(front, demoWindow, demo::Ctl::IMPORTE, demo::Ctl::CANTIDAD, "12,345");
    EXPECT_EQ(widget<QLineEdit>(demoWindow, demo::Ctl::IMPORTE)->text(), "12,345");
    // The expected reason comes from reading the same text through the same picture, so the test
    // holds even if the refusal's wording changes.
    const auto reason = std::get<std::string>(Picture::parse("n-17.2")->read("12,345"));
    EXPECT_EQ(estado->text(), runtime::toQt("Rechazado: " + reason));

    QTest::mouseClick(widget<QCheckBox>(demoWindow, demo::Ctl::ACTIVO), Qt::LeftButton);
    ASSERT_TRUE(front.settle());
    EXPECT_TRUE(widget<QCheckBox>(demoWindow, demo::Ctl::ACTIVO)->isChecked());
    EXPECT_EQ(estado->text(), "Activo");

    QTest::mouseClick(widget<QPushButton>(demoWindow, demo::Ctl::PREGUNTAR), Qt::LeftButton);
    ASSERT_TRUE(front.settle());
    QMessageBox* box = front.messageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QString::fromUtf8("¿Continúa?\nSegunda línea"));
    EXPECT_EQ(box->windowTitle(), "Pregunta");
    EXPECT_FALSE(demoWindow->main()->centralWidget()->isEnabled());  // the box stands over its thread's window
    ASSERT_NE(boxButton(box, "&SI"), nullptr);
    boxButton(box, "&SI")->click();
    ASSERT_TRUE(front.settle());
    // "&SI" reaches the procedure as answer 1.
    EXPECT_EQ(estado->text(), "Respuesta 1");
    EXPECT_TRUE(demoWindow->main()->centralWidget()->isEnabled());

    // The TABS control is a frame; its tab bar is found among its children, and switching to index
    // 1 shows FILAS and hides OBS.
    auto* tabs = widget<QFrame>(demoWindow, demo::Ctl::TABS)->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(1);
    ASSERT_TRUE(front.settle());
    auto* list = widget<qt::ListControl>(demoWindow, demo::Ctl::FILAS);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(demoWindow->control(demo::Ctl::OBS)->isVisible());
    // The table shows nine rows; after PageDown the top row shows 10, and the demonstration
    // reports that row as "Fila 10".
    ASSERT_EQ(list->table()->rowCount(), 9);
    EXPECT_EQ(list->table()->item(0, 1)->text(), QString::fromUtf8("Artículo 1"));
    list->table()->setFocus();
    QTest::keyClick(list->table(), Qt::Key_PageDown);
    ASSERT_TRUE(front.settle());
    EXPECT_EQ(list->table()->item(0, 0)->text(), "10");
    EXPECT_EQ(estado->text(), "Fila 10");

    QTest::mouseClick(widget<QPushButton>(demoWindow, demo::Ctl::SEGUNDA), Qt::LeftButton);
    ASSERT_TRUE(front.settle());
    QtWindow* second = front.window(fromUtf8(demo::kSecondCaption));
    ASSERT_NE(second, nullptr);
    // While the second window is open, the first window's central widget is disabled; closing the
    // second removes it and the status shows what it answered.
    EXPECT_FALSE(demoWindow->main()->centralWidget()->isEnabled());
    QTest::mouseClick(widget<QPushButton>(second, demo::Ctl::CERRAR), Qt::LeftButton);
    ASSERT_TRUE(front.settle());
    EXPECT_EQ(front.window(fromUtf8(demo::kSecondCaption)), nullptr);
    EXPECT_EQ(estado->text(), "Segunda: inicial");

    QTest::mouseClick(widget<QPushButton>(demoWindow, demo::Ctl::HILO), Qt::LeftButton);
    ASSERT_TRUE(front.settle());
    QtWindow* own = front.window(fromUtf8(demo::kThreadCaption));
    ASSERT_NE(own, nullptr);
    // By the time settle returns, the window opened from its own thread already shows its progress
    // at 100.
    EXPECT_EQ(widget<QProgressBar>(own, demo::Ctl::PROGRESO)->value(), 100);
    QTest::mouseClick(widget<QPushButton>(own, demo::Ctl::TERMINAR), Qt::LeftButton);

    // Closing from the frame makes the demonstration ask first; answering "&SI" lets it end, and
    // joinAllThreads waits for its thread before the window is checked as gone.
    demoWindow->outer()->close();  // the close box: the demonstration asks first
    ASSERT_TRUE(front.settle());
    ASSERT_NE(front.messageBox(), nullptr);
    boxButton(front.messageBox(), "&SI")->click();
    ASSERT_TRUE(front.settle());
    joinAllThreads();
    EXPECT_EQ(front.window(fromUtf8(demo::kCaption)), nullptr);

    // Each window drawn has left a picture; every file must load as an image wider than 100
    // pixels.
    ASSERT_GE(front.pictures().size(), 5u);
    for (const QString& path : front.pictures()) {
      const QImage image(path);
      EXPECT_FALSE(image.isNull()) << path.toStdString();
      EXPECT_GT(image.width(), 100) << path.toStdString();
    }
  }
}

constexpr ControlId kOpen = 11;

void runProcedure(std::atomic<int>& closeDowns) {
  // A minimal procedure with one entry, run on a thread of its own; it counts each CloseDown until
  // accept returns false, which is why the counter is atomic.
  WindowDef def("Procedimiento");
  def.font("Arial", 8).at(0, 0, 120, 40);
  def.add(prompt("Dato:").at(4, 4, 30, 10));
  def.add(entry(1, Binding(), "s20").at(36, 4, 70, 10));
  Window w(std::move(def));
  WindowEvent e;
  while (w.accept(e)) closeDowns += e.code == Event::CloseDown;
}

// The frame runs on the GUI thread itself, as the program's does: while it waits for input Qt keeps running.
TEST(QtFrontEnd, TheFrameHoldsProcedureWindowsAndClosingItEndsThem) {
  testing_support::widgetsApplication();
  QtFrontEnd front;
  std::atomic<int> closeDowns{0};
  int step = 0;
  int insideFrame = 0;
  QTimer driver;
  // The timer runs on the GUI thread alongside the frame's accept loop; the first step opens two
  // procedures through the menu item, the second closes the frame once both are shown.
  QObject::connect(&driver, &QTimer::timeout, [&] {
    QtWindow* frame = front.window("VARNOBC");
    // The timer can fire before the frame exists; it simply waits for the next tick.
    if (!frame) return;
    if (step == 0) {
      frame->action(kOpen)->trigger();
      frame->action(kOpen)->trigger();
      step = 1;
    } else if (step == 1 && frame->area()->subWindowList().size() == 2 && WindowThread::allIdle()) {
      insideFrame = static_cast<int>(frame->area()->subWindowList().size());
      frame->main()->close();
      step = 2;
    }
  });
  driver.start(10);

  WindowDef def("VARNOBC");
  def.frame().font("Arial", 8).at(0, 0, 400, 300).statusBar({100});
  def.menuBar({menu(10, "&Empresas").with({item(kOpen, "Carga de Empresas").statusText("Abre un procedimiento")})});
  def.toolbar({button(12, "Ayuda")});
  Window frame(std::move(def));
  WindowEvent e;
  while (frame.accept(e)) {
    // Each Accepted from kOpen starts a procedure thread; two triggers give two threads, two
    // sub-windows and, on closing, two CloseDown events.
    if (e.code == Event::Accepted && e.control == kOpen) startThread([&] { runProcedure(closeDowns); });
  }
  driver.stop();
  EXPECT_EQ(insideFrame, 2);
  EXPECT_EQ(closeDowns, 2);
  // No thread is still running once the frame's loop ends, so closing the frame has ended both
  // procedures.
  EXPECT_EQ(runningThreads(), 0u);
  joinAllThreads();  // as the program does before it ends
}

constexpr ControlId kMenuButton = 21, kSaveButton = 22, kBar = 23;

// A window that opens maximised, with a scroll bar and buttons that ask for a popup menu and a file name;
// what came back goes to `answers` ("menu 2", "file /x.pdf", "scroll 150").
void runServices(std::mutex& mutex, std::vector<std::string>& answers) {
  WindowDef def("Servicios");
  def.font("Arial", 8).at(0, 0, 160, 80).maximized();
  def.add(button(kMenuButton, "&Menu").at(4, 4, 40, 14));
  def.add(button(kSaveButton, "&Guardar").at(50, 4, 40, 14));
  def.add(scrollBar(kBar, false).at(4, 30, 100, 10));
  Window w(std::move(def));
  // The test reads these back as the bar's maximum 300 and page step 100.
  w.setScrollRange(kBar, 300, 100);
  WindowEvent e;
  while (w.accept(e)) {
    std::string answer;
    if (e.code == Event::Accepted && e.control == kMenuButton) {
      // The number returned counts the separator as a position: choosing "&Dos" answers 3, and
      // closing the menu without a choice answers 0.
      answer = "menu " + std::to_string(popupMenu({{"&Uno", false, true}, PopupItem::line(), {"&Dos", true, true}}));
    }
    if (e.code == Event::Accepted && e.control == kSaveButton) {
      const auto file = saveFileDialog({"Guardar", "informe.pdf", "Documentos PDF", "pdf"});
      // When no name comes back, the answer records "-".
      answer = "file " + (file ? file->string() : std::string("-"));
    }
    if (e.code == Event::NewSelection && e.control == kBar) answer = "scroll " + std::to_string(w.value(kBar));
    if (!answer.empty()) {
      // The test thread reads `answers` through `last` while this thread writes it, hence the lock
      // on both sides.
      std::lock_guard lock(mutex);
      answers.push_back(answer);
    }
  }
}

TEST(QtFrontEnd, ShowsMaximisedWindowsPopupMenusFileDialogsAndScrollBars) {
  testing_support::widgetsApplication();
  QTemporaryDir folder;
  std::mutex mutex;
  std::vector<std::string> answers;
  const auto last = [&] {
    std::lock_guard lock(mutex);
    // Before any answer, `last` returns an empty string.
    return answers.empty() ? std::string() : answers.back();
  };
  QtFrontEnd front;
  startThread([&] { runServices(mutex, answers); });
  ASSERT_TRUE(front.settle());
  QtWindow* window = front.window("Servicios");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->outer()->isMaximized());
  ASSERT_TRUE(front.settle());
  // After the second settle the model's view has the room the maximised window got, wider than the
  // 160 asked for.
  const Rect place = window->link()->view()->place;
  EXPECT_GT(place.width, 160) << "the model knows the room the screen gave it";
  EXPECT_TRUE(window->link()->view()->maximized);

  widget<QPushButton>(window, kMenuButton)->click();
  ASSERT_TRUE(front.settle());
  QMenu* menu = front.popupMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 3);
  EXPECT_EQ(menu->actions()[0]->text(), "&Uno");
  EXPECT_TRUE(menu->actions()[1]->isSeparator());
  EXPECT_TRUE(menu->actions()[2]->isChecked());
  // The third action, the checked one, is triggered before the menu closes, so the answer is 3.
  menu->actions()[2]->trigger();
  menu->close();
  ASSERT_TRUE(front.settle());
  EXPECT_EQ(last(), "menu 3");
  widget<QPushButton>(window, kMenuButton)->click();
  ASSERT_TRUE(front.settle());
  ASSERT_NE(front.popupMenu(), nullptr);
  // Closing the menu with nothing chosen answers 0.
  front.popupMenu()->close();
  ASSERT_TRUE(front.settle());
  EXPECT_EQ(last(), "menu 0");

  widget<QPushButton>(window, kSaveButton)->click();
  ASSERT_TRUE(front.settle());
  QFileDialog* dialog = front.saveFileDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->defaultSuffix(), "pdf");
  // Pointing the dialog at the temporary folder keeps the file out of the working directory; the
  // default suffix turns "salida" into "salida.pdf" there.
  dialog->setDirectory(folder.path());
  auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), "informe.pdf") << "the name offered";
  name->setText("salida");                  // typed without the extension
  static_cast<QDialog*>(dialog)->accept();  // the save button
  ASSERT_TRUE(front.settle());
  EXPECT_EQ(last(), "file " + QDir(folder.path()).filePath("salida.pdf").toStdString());

  auto* bar = widget<QScrollBar>(window, kBar);
  EXPECT_EQ(bar->maximum(), 300);
  EXPECT_EQ(bar->pageStep(), 100);
  // Moving the bar reaches the procedure as NewSelection and comes back as "scroll 150".
  bar->setValue(150);
  ASSERT_TRUE(front.settle());
  EXPECT_EQ(last(), "scroll 150");

  window->outer()->close();
  ASSERT_TRUE(front.settle());
  // Closing the window ends the services loop; joinAllThreads waits for that thread, so the shared
  // mutex and vector stay in scope while it runs.
  joinAllThreads();
}

}  // namespace

TEST(QtPageImage, APageIsDrawnOnWhiteAndAPageLeftOutIsAnEmptyGreyFrame) {
  testing_support::widgetsApplication();
  namespace r = runtime::report;
  QTemporaryDir folder;
  const std::string file = folder.filePath("p1.vrp").toStdString();
  // A black box over the left half of the sheet, from top to bottom.
  r::BoxItem box{{0, 0, r::kA4.width / 2, r::kA4.height}, 0, r::kBlack, true, r::kBlack, 0};
  r::writePageFile(file, r::Page{r::kA4, {box}});
  // The units convert pixels to the dialog units used by the rectangle of the part drawn below.
  const qt::DialogUnits units(qt::fontFor(FontDef{}));
  // At 100 by 140 pixels, x 20 falls in the black left half and x 80 in the white right half.
  const QImage page = qt::pagePixmap({file, PageImage::Look::Page, false, {}}, QSize(100, 140), units).toImage();
  EXPECT_EQ(page.pixelColor(20, 70), QColor(Qt::black));
  EXPECT_EQ(page.pixelColor(80, 70), QColor(Qt::white));
  const QImage frame = qt::pagePixmap({file, PageImage::Look::Frame, false, {}}, QSize(100, 140), units).toImage();
  // The Frame look draws only a grey border, at x 0, and leaves its inside transparent.
  EXPECT_EQ(frame.pixelColor(0, 70), QColor(128, 128, 128));
  EXPECT_EQ(frame.pixelColor(20, 70).alpha(), 0) << "a page left out shows nothing inside its frame";
  // The right half of a page drawn twice as wide as the control: all white.
  const QImage part =
      qt::pagePixmap({file, PageImage::Look::Page, false, {units.unitsX(100), 0, units.unitsX(200), units.unitsY(140)}},
                     QSize(100, 140), units)
          .toImage();
  // Pixel 50 lies in the right half of the page drawn twice as wide, beyond the black box that
  // covers only the left half.
  EXPECT_EQ(part.pixelColor(50, 70), QColor(Qt::white));
}
