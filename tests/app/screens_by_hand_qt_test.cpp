// The clerk's screens as a person reaches them, on the real program offscreen: every click goes to the frame's
// top-level window at a point (Qt's hit-testing picks the widget), every key to the widget that holds the
// keyboard. A sweep over each window the road opens clicks every enabled control at its centre, types a key
// as the window opens and walks it with Tab, while a tap keeps those inputs from the procedures (so the sweep
// changes nothing); then the road goes on with the inputs reaching them. The towns the office keeps are
// swept too: their list from the menu, their form, and the town look-up with its update buttons.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QToolBar>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/startup.h"
#include "procedures/browse_comercios.h"
#include "procedures/lookup_window.h"
#include "procedures/tabla_csv.h"
#include "procedures/update_banco.h"
#include "procedures/update_comercio.h"
#include "procedures/update_localidad.h"
#include "procedures/update_titular.h"
#include "procedures/win_ayuda.h"
#include "procedures/win_declaracion_jurada.h"
#include "procedures/win_fecha.h"
#include "qt_front_end/list_control.h"
#include "qt_front_end/qt_front_end.h"
#include "report_preview/preview_controls.h"
#include "runtime/process/threads.h"
#include "runtime/values/text.h"
#include "runtime/window/front_end.h"
#include "tests/support/command.h"
#include "tests/support/person_at_screen.h"
#include "tests/support/scratch_store.h"
#include "tests/support/widgets_application.h"

namespace {

using runtime::ControlDef;
using runtime::ControlId;
using runtime::ControlType;
using runtime::Input;
using runtime::qt::QtFrontEnd;
using runtime::qt::QtWindow;
using testing_support::clickAt;
using testing_support::Missed;
using testing_support::Press;
using testing_support::pressKey;
using testing_support::typeText;

namespace Comercios = procedures::ComerciosCtl;
namespace Comercio = procedures::ComercioCtl;
namespace Declaracion = procedures::DeclaracionCtl;
namespace Lookup = procedures::LookupCtl;
namespace Localidad = procedures::LocalidadCtl;

QtFrontEnd& front() { return testing_support::qtFront(); }
using testing_support::settle;
QtWindow* window(const char* captionUtf8) { return testing_support::shownWindow(captionUtf8); }

constexpr auto* widget = &testing_support::shownControl;

constexpr auto* table = &testing_support::shownList;

QString selectedRow(QtWindow* in, ControlId list) {
  QTableWidget* t = table(in, list);
  const auto rows = t->selectionModel()->selectedRows();
  if (rows.isEmpty()) return {};
  QStringList cells;
  for (int c = 0; c < t->columnCount(); ++c) {
    if (const QTableWidgetItem* item = t->item(rows.front().row(), c)) cells << item->text().trimmed();
  }
  return cells.join(" | ");
}

QString entryText(QtWindow* in, ControlId id) {
  if (auto* edit = qobject_cast<QLineEdit*>(widget(in, id))) return edit->text();
  if (auto* label = qobject_cast<QLabel*>(widget(in, id))) return label->text();
  throw Missed("control " + std::to_string(id) + " shows no text");
}

QMessageBox* shownBox() {
  QMessageBox* box = front().messageBox();
  if (!box || !box->isVisible()) throw Missed("no message box on screen");
  return box;
}

// Clicks the button of the message box on screen (by its text); gives back what the box said.
QString answer(const QString& button) {
  QMessageBox* box = shownBox();
  const QString said = box->text();
  for (QAbstractButton* b : box->buttons()) {
    if (b->text() == button) {
      clickAt(b);
      settle();
      return said;
    }
  }
  throw Missed("the box \"" + said.toStdString() + "\" has no button " + button.toStdString());
}

using testing_support::typeInto;

// Whether a cell shows its whole text: drawn at its column's width it looks as it does in a column wide
// enough for anything (compared on the side the text is aligned to).
bool showsWhole(QTableWidget* t, int row, int column) {
  const QTableWidgetItem* item = t->item(row, column);
  if (!item || !(item->textAlignment() & (Qt::AlignRight | Qt::AlignLeft))) return true;
  const int designed = t->columnWidth(column);
  const auto grabCell = [&] { return t->viewport()->grab(t->visualItemRect(item)).toImage(); };
  const QImage shown = grabCell();
  t->setColumnWidth(column, designed + 400);
  QImage wide = grabCell();
  t->setColumnWidth(column, designed);
  const bool right = item->textAlignment() & Qt::AlignRight;
  wide = wide.copy(right ? wide.width() - shown.width() : 0, 0, shown.width(), shown.height());
  return shown.convertToFormat(QImage::Format_RGB32) == wide.convertToFormat(QImage::Format_RGB32);
}

// Clicks the toolbar button of a window's toolbar item, where the toolbar shows it.
void clickAction(QtWindow* in, ControlId id) {
  QAction* action = in->action(id);
  QToolBar* bar = in->main()->findChild<QToolBar*>();
  QWidget* button = action && bar ? bar->widgetForAction(action) : nullptr;
  if (!button || !button->isVisible()) throw Missed("no toolbar button " + std::to_string(id) + " in " + in->caption());
  clickAt(button);
}

constexpr auto* frameWindow = &testing_support::shownFrame;

// The sweep over one window.
class Sweep {
 public:
  // What went wrong, one line each (empty when the window is usable by hand).
  std::vector<std::string> over(QtWindow* window) {
    problems_.clear();
    window_ = window;
    runtime::qt::setInputTap([this](const QtWindow& from, const Input& input) {
      if (&from == window_) tapped_.push_back(input);
      return true;
    });
    firstKey();
    clicks();
    tabWalk();
    runtime::qt::setInputTap({});
    window_->refresh();
    window_->activate();
    return problems_;
  }

 private:
  static bool reachable(ControlType type) {
    switch (type) {
      case ControlType::Entry:
      case ControlType::Button:
      case ControlType::Check:
      case ControlType::Text:
      case ControlType::List:
      case ControlType::Spin:
      case ControlType::Image: return true;
      default: return false;
    }
  }
  static bool takesTab(ControlType type) {
    return type != ControlType::Image && (reachable(type) || type == ControlType::Sheet);
  }

  const runtime::ControlView* viewOf(const runtime::WindowView& view, ControlId id) const {
    for (const auto& c : view.controls) {
      if (c.id == id) return &c;
    }
    return nullptr;
  }

  static std::string describe(const QWidget* w) {
    std::string out;
    for (; w; w = w->parentWidget())
      out += std::string(w->metaObject()->className()) + ":" + w->objectName().toStdString() + " < ";
    return out.empty() ? "nothing" : out;
  }

  void problem(const std::string& what) { problems_.push_back(window_->caption() + ": " + what); }

  // The first key typed after the window opens reaches the control the model says has the focus.
  void firstKey() {
    const auto view = window_->link()->view();
    struct Spy : QObject {
      QObject* first = nullptr;
      bool eventFilter(QObject* watched, QEvent* event) override {
        // The window system hands the key to the top-level window, which gives it to the keyboard's widget.
        if (event->type() == QEvent::KeyPress && !first && watched->isWidgetType()) first = watched;
        return false;
      }
    } spy;
    qApp->installEventFilter(&spy);
    tapped_.clear();
    pressKey(Qt::Key_F12);
    qApp->removeEventFilter(&spy);
    const ControlId reached = spy.first ? window_->controlOf(spy.first) : 0;
    // A list takes the key itself (its locator's), not only the widget around it.
    const auto focused =
        std::find_if(window_->link()->def().controls().begin(), window_->link()->def().controls().end(),
                     [&](const ControlDef& c) { return c.id == view->focus; });
    if (focused != window_->link()->def().controls().end() && focused->type == ControlType::List &&
        std::none_of(tapped_.begin(), tapped_.end(),
                     [&](const Input& in) { return in.kind == Input::Kind::Key && in.control == view->focus; })) {
      problem("the list " + std::to_string(view->focus) + " did not take the first key typed");
    }
    if (reached != view->focus) {
      problem("the first key reached control " + std::to_string(reached) + " (" +
              describe(qobject_cast<QWidget*>(spy.first)) + "), the focus is on " + std::to_string(view->focus));
    }
  }

  // Every enabled control shown answers a click at its centre, and only it.
  void clicks() {
    const auto view = window_->link()->view();
    for (const ControlDef& c : window_->link()->def().controls()) {
      const runtime::ControlView* shown = viewOf(*view, c.id);
      QWidget* w = window_->control(c.id);
      if (!reachable(c.type) || !shown || !shown->visible || !shown->enabled || !w) continue;
      tapped_.clear();
      const ControlId keyboard = window_->controlOf(QApplication::focusWidget());
      const bool hadKeyboard = keyboard == c.id;
      // A list is clicked on its first row, where there is one (its centre may lie below its rows).
      QWidget* target = w;
      QPoint point = w->rect().center();
      if (auto* list = dynamic_cast<runtime::qt::ListControl*>(w); list && list->table()->rowCount() > 0) {
        target = list->table()->viewport();
        point = list->table()->visualRect(list->table()->model()->index(0, 0)).center();
      }
      QWidget* under = testing_support::widgetUnder(target, point);
      clickAt(target, Press::Left, point);
      QApplication::processEvents();
      std::set<ControlId> reached;
      for (const Input& input : tapped_) {
        // The keyboard coming back to where it was (a click on a picture, which takes none) tells nothing.
        if (input.kind == Input::Kind::Focus && input.control == keyboard && input.control != c.id) continue;
        reached.insert(input.control);
      }
      // A control that already has the keyboard has nothing to tell about a click on it (an empty list, an
      // entry): the window system's choice of widget is what shows that the click reached it.
      const bool quietList = hadKeyboard && reached.empty() &&
                             (c.type == ControlType::Entry || (c.type == ControlType::List && shown->rows.empty()));
      if (window_->controlOf(under) != c.id || (reached != std::set<ControlId>{c.id} && !quietList)) {
        std::string got;
        for (ControlId r : reached) got += " " + std::to_string(r);
        problem("a click on control " + std::to_string(c.id) + " (\"" + runtime::toUtf8(c.text) +
                "\") reached:" + (got.empty() ? " nothing" : got) + "; under the pointer: " + describe(under));
      }
    }
  }

  // Tab from the first control visits every control that takes the keyboard once, in the designed order,
  // and comes back to the first; Shift+Tab goes back.
  void tabWalk() {
    const auto view = window_->link()->view();
    std::vector<ControlId> order;
    for (const ControlDef& c : window_->link()->def().controls()) {
      const runtime::ControlView* shown = viewOf(*view, c.id);
      if (takesTab(c.type) && shown && shown->visible && shown->enabled && window_->control(c.id))
        order.push_back(c.id);
    }
    if (order.empty()) return;
    window_->control(order.front())->setFocus(Qt::TabFocusReason);
    std::vector<ControlId> visited;
    for (std::size_t i = 0; i < order.size(); ++i) {
      pressKey(Qt::Key_Tab);
      visited.push_back(window_->controlOf(QApplication::focusWidget()));
    }
    std::vector<ControlId> expected(order.begin() + 1, order.end());
    expected.push_back(order.front());
    if (visited != expected) {
      std::string want, got;
      for (ControlId id : expected) want += " " + std::to_string(id);
      for (ControlId id : visited) got += " " + std::to_string(id);
      problem("Tab visited" + got + " instead of" + want);
    }
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    if (window_->controlOf(QApplication::focusWidget()) != order.back()) problem("Shift+Tab did not go back");
  }

  QtWindow* window_ = nullptr;
  std::vector<Input> tapped_;
  std::vector<std::string> problems_;
};

class ScreensByHand : public ::testing::Test {
 protected:
  ScreensByHand() {
    testing_support::widgetsApplication();
    initResult = testing_support::runCommand(std::string(testing_support::quoted(VARNOBC_BINARY)) + " --data " +
                                             testing_support::quoted(directory.location()) + " init");
  }

  // The rows of a query on the store, as another program reads them.
  std::string sql(const std::string& query) const { return directory.sql(query); }

  testing_support::ScratchStore directory;
  testing_support::CommandResult initResult;
};

TEST_F(ScreensByHand,
       EveryWindowOfTheMonthTakesClicksKeysAndTabAndAFormAsksAboutWhatWasBeingTypedWhenTheProgramCloses) {
  ASSERT_EQ(initResult.status, 0) << initResult.out;
  Sweep sweep;
  std::vector<std::string> problems;
  const auto swept = [&](QtWindow* w) {
    const auto found = sweep.over(w);
    problems.insert(problems.end(), found.begin(), found.end());
  };
  // A window a menu item opened: swept, then closed with its button.
  const auto sweepAndClose = [&](const char* caption, ControlId closeButton) {
    settle();
    QtWindow* shown = window(caption);
    swept(shown);
    clickAt(widget(shown, closeButton));
    settle();
  };
  QMainWindow* frame = nullptr;
  bool browseFits = false, formOpenedByClick = false, popupByRightClick = false;
  QString provinceByTyping, provinceBySearch, searchShown, provinceShown, refusal, refusalTitle, refusedSelection;
  QString closeQuestion, pickedShown, cutFigures, townAdded, withoutAccount;
  int declarationRows = 0;
  std::int64_t offsetBeforeWheel = -1, offsetAfterWheel = -1;
  testing_support::Script script(
      {
          [&] {
            frame = frameWindow();
            QApplication::setActiveWindow(frame);
            testing_support::chooseMenu(frame->menuBar(), "&Empresas", "Carga de Empresas");
            return true;
          },
          [&] {
            settle();
            QtWindow* browse = window("Consulta de Empresas");
            const QRect room = frame->findChild<QMdiArea*>()->viewport()->rect();
            browseFits = room.contains(browse->outer()->geometry());
            swept(browse);
            clickAt(widget(browse, Comercios::INSERT3));
            settle();
            QtWindow* form = window("Insertando Registro");
            formOpenedByClick = true;
            swept(form);
            typeInto(form, Comercio::COM1_RAZONSOCIAL, QString::fromUtf8("Almacén La Estrella"));
            typeInto(form, Comercio::COM1_CUIT, "30712345671");
            clickAt(widget(form, Comercio::CALLLOOKUP2));
            settle();
            QtWindow* provinces = nullptr;
            provinces = window("Selecciona Provincia");
            swept(provinces);
            // By description, keys typed on the list locate at once...
            clickAt(provinces->main()->findChild<QTabBar*>(), Press::Left,
                    provinces->main()->findChild<QTabBar*>()->tabRect(1).center());
            settle();
            clickAt(widget(provinces, Lookup::BROWSE));
            typeText("tuc");
            settle();
            provinceByTyping = selectedRow(provinces, Lookup::BROWSE);
            // ... and so does the search entry, which shows what is searched.
            clickAt(widget(provinces, Lookup::SEARCH2));
            pressKey(Qt::Key_A, Qt::ControlModifier);
            typeText("cha");
            settle();
            provinceBySearch = selectedRow(provinces, Lookup::BROWSE);
            searchShown = entryText(provinces, Lookup::SEARCH2);
            clickAt(widget(provinces, Lookup::SELECT));
            settle();
            provinceShown = entryText(form, Comercio::PR1_DESCRIPCION).trimmed();
            clickAt(widget(form, Comercio::OK));
            settle();
            return true;
          },
          [&] {
            testing_support::chooseMenu(frame->menuBar(), "&Empresas", "Localidades");
            return true;
          },
          [&] {
            // The towns the office keeps: the list and its form, a town added by hand.
            settle();
            QtWindow* towns = window("Consulta de Localidades");
            swept(towns);
            clickAt(widget(towns, Lookup::INSERT));
            settle();
            QtWindow* town = window("Insertando Registro");
            swept(town);
            typeInto(town, Localidad::LOC_DESCRIPCION, QString::fromUtf8("Villa María"));
            typeInto(town, Localidad::LOC_CODPOSTAL, "5900");
            clickAt(widget(town, Localidad::OK));
            settle();
            townAdded = selectedRow(towns, Lookup::BROWSE);
            clickAt(widget(towns, Lookup::CLOSE));
            settle();
            testing_support::chooseMenu(frame->menuBar(), QString::fromUtf8("&Cuenta Depósito"));
            return true;
          },
          [&] {
            sweepAndClose("Insertando Registro", procedures::BancoCtl::CANCEL);  // the deposit account, none stored yet
            testing_support::chooseMenu(frame->menuBar(), "Ayuda", "Ayuda");
            return true;
          },
          [&] {
            sweepAndClose("Acerca de Sistema de SEC", procedures::AyudaCtl::CANCEL);
            testing_support::chooseMenu(frame->menuBar(), "&Empresas", "Boletas Emitidas");
            return true;
          },
          [&] {
            sweepAndClose("Ingrese Fecha", procedures::FechaCtl::CANCELBUTTON);
            testing_support::chooseMenu(frame->menuBar(), "&Archivo", "Exportar tabla...");
            return true;
          },
          [&] {
            sweepAndClose("Exportar tabla", procedures::TablaCsvCtl::CANCELAR);
            testing_support::chooseMenu(frame->menuBar(), "&Archivo", "Importar tabla...");
            return true;
          },
          [&] {
            sweepAndClose("Importar tabla", procedures::TablaCsvCtl::CANCELAR);
            testing_support::chooseMenu(frame->menuBar(), "&Declaracion Jurada");
            return true;
          },
          [&] {
            settle();
            QtWindow* declaration = window("Genera la Declaracion Jurada");
            swept(declaration);
            clickAt(widget(declaration, Declaracion::CALLLOOKUP));
            settle();
            QtWindow* businesses = window("Selecciona Comercio");
            swept(businesses);
            // A right click on the business opens the list's popup menu, where the user chooses it.
            QTableWidget* rows = table(businesses, Lookup::BROWSE);
            clickAt(rows->viewport(), Press::Right, rows->visualRect(rows->model()->index(0, 0)).center());
            settle();
            QMenu* popup = front().popupMenu();
            popupByRightClick = popup && popup->isVisible();
            if (!popupByRightClick) throw Missed("no popup menu on the list");
            for (QAction* action : popup->actions()) {
              if (action->text() == "&Elegir") clickAt(popup, Press::Left, popup->actionGeometry(action).center());
            }
            settle();
            pickedShown = entryText(declaration, Declaracion::COM1_RAZONSOCIAL).trimmed();
            // A refused month says why, in a box titled with the organisation's name, and stays selected.
            typeInto(declaration, Declaracion::G_MES, "1311");
            refusal = shownBox()->text();
            refusalTitle = shownBox()->windowTitle();
            answer("&Aceptar");
            refusedSelection = qobject_cast<QLineEdit*>(widget(declaration, Declaracion::G_MES))->selectedText();
            // The month declared, and its slip in the preview.
            typeInto(declaration, Declaracion::G_MES, "3");
            typeInto(declaration, Declaracion::G_ANO, "2024");
            typeInto(declaration, Declaracion::G_REMUNART100, "987654,32");
            typeInto(declaration, Declaracion::G_PERART100, "7");
            typeInto(declaration, Declaracion::G_REMUNCS, "987654,32");
            typeInto(declaration, Declaracion::G_PERCS, "5");
            clickAt(widget(declaration, Declaracion::BUTTON4));
            settle();
            answer("&SI");
            answer("&SI");
            // The deposit account was left empty: the slip says what its bar codes lack, and prints if told so.
            withoutAccount = answer(QString::fromUtf8("&SI"));
            QtWindow* preview = window("Vista previa");
            swept(preview);
            // The wheel over the page scrolls it down.
            const auto offset = [preview] {
              for (const auto& c : preview->link()->view()->controls) {
                if (c.id == reports::PreviewCtl::kVerticalScroll) return c.visible ? c.value : std::int64_t{-1};
              }
              return std::int64_t{-1};
            };
            offsetBeforeWheel = offset();
            testing_support::wheelAt(widget(preview, reports::PreviewCtl::kFirstPageImage), -3);
            settle();
            offsetAfterWheel = offset();
            clickAction(preview, reports::PreviewCtl::kExitButton);
            settle();
            clickAt(widget(declaration, Declaracion::CANCEL));
            settle();
            // The declarations list of the business shows whole figures at its designed widths.
            QtWindow* browse = window("Consulta de Empresas");
            QTabBar* tabs = widget(browse, Comercios::SHEET2)->findChild<QTabBar*>();
            if (!tabs) throw Missed("no sheet of declarations and affiliates");
            clickAt(tabs, Press::Left, tabs->tabRect(0).center());
            settle();
            QTableWidget* declarations = table(browse, Comercios::LIST4);
            for (int c = 0; c < declarations->columnCount(); ++c) {
              if (!declarations->item(0, c)) continue;
              if (!showsWhole(declarations, 0, c)) cutFigures += declarations->item(0, c)->text().trimmed() + " ";
            }
            declarationRows = declarations->rowCount();
            // The affiliates' form of the business.
            clickAt(tabs, Press::Left, tabs->tabRect(1).center());
            settle();
            clickAt(widget(browse, Comercios::INSERT));
            settle();
            QtWindow* affiliate = window("Insertando Registro");
            swept(affiliate);
            clickAt(widget(affiliate, procedures::TitularCtl::CANCEL));
            settle();
            // A name half typed in the business form when the program is closed from its menu.
            clickAt(widget(browse, Comercios::CHANGE3));
            settle();
            QtWindow* form = window("Cambiando Registro");
            for (const auto& [button, caption] : {std::pair{Comercio::CALLLOOKUP3, "Selecciona  Tipo Contribuyentente"},
                                                  std::pair{Comercio::CALLLOOKUP, "Selecciona Localidad "}}) {
              clickAt(widget(form, button));
              settle();
              QtWindow* lookup = window(caption);
              swept(lookup);
              clickAt(widget(lookup, Lookup::CLOSE));
              settle();
            }
            clickAt(widget(form, Comercio::COM1_RAZONSOCIAL));
            pressKey(Qt::Key_End);
            typeText(" SRL");
            testing_support::chooseMenu(frame->menuBar(), "&Salir");
            return true;
          },
          [&] {
            settle();
            // The half-typed name counts: the form asks whether to drop the change; the user drops it.
            closeQuestion = answer(QString::fromUtf8("&Sí"));
            return true;
          },
      },
      [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
          if (auto* main = qobject_cast<QMainWindow*>(top); main && main->findChild<QMdiArea*>()) main->close();
        }
      });
  EXPECT_EQ(app::runProgram(), 0);
  ASSERT_TRUE(script.finished()) << script.failure();
  EXPECT_EQ(runtime::runningThreads(), 0u);
  EXPECT_THAT(problems, testing::IsEmpty());

  EXPECT_TRUE(browseFits) << "the frame opens large enough for the business browse";
  EXPECT_TRUE(formOpenedByClick);
  EXPECT_TRUE(popupByRightClick);
  EXPECT_EQ(declarationRows, 1);
  EXPECT_EQ(offsetBeforeWheel, 0) << "the slip opens at the top of its page, with a vertical scroll bar";
  EXPECT_GT(offsetAfterWheel, 0) << "the wheel over the page scrolls it";
  EXPECT_EQ(cutFigures, "") << "figures of the declarations list that do not show whole";
  EXPECT_EQ(pickedShown, QString::fromUtf8("Almacén La Estrella")) << "chosen from the popup menu";
  EXPECT_THAT(provinceByTyping.toStdString(), testing::HasSubstr("Tucum"));
  EXPECT_THAT(provinceBySearch.toStdString(), testing::HasSubstr("Chaco"));
  EXPECT_EQ(searchShown, "CHA");
  EXPECT_EQ(provinceShown, "Chaco");
  EXPECT_FALSE(refusal.isEmpty());
  EXPECT_EQ(refusalTitle, QString::fromUtf8("Sindicato de Empleados de Comercio"));
  EXPECT_EQ(refusedSelection, "1311");
  EXPECT_EQ(closeQuestion, QString::fromUtf8("¿Desea Ud.cancelar?")) << "the change typed last was seen";
  EXPECT_EQ(sql(R"(SELECT "RAZONSOCIAL" FROM "Comercio")"), "Almacén La Estrella\n") << "dropped as the user answered";
  EXPECT_THAT(withoutAccount.toStdString(), testing::HasSubstr("No hay una cuenta de depósito cargada"));
  EXPECT_THAT(townAdded.toStdString(), testing::HasSubstr("Villa María")) << "the town added is the one chosen";
  EXPECT_EQ(sql(R"(SELECT "DESCRIPCION", "CODPOSTAL" FROM "LOCALIDA")"), "Villa María|5900\n");
}

}  // namespace
