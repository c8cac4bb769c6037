// The small windows on the Qt front end: each opens, draws its controls, and closes from its own button.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <cstdlib>
#include <functional>
#include <string>

#include "app_state/globals.h"
#include "dictionary_access/dictionary_init.h"
#include "errors/global_errors.h"
#include "procedures/browse_comercios.h"
#include "procedures/update_banco.h"
#include "procedures/update_titular.h"
#include "procedures/win_ayuda.h"
#include "procedures/win_declaracion_jurada.h"
#include "procedures/win_fecha.h"
#include "qt_front_end/qt_front_end.h"
#include "runtime/process/threads.h"
#include "runtime/values/text.h"
#include "tests/support/scratch_store.h"
#include "tests/support/widgets_application.h"
#include "tests/support/window_framework_test.h"
#include "ui/message_window_service.h"
#include "ui/requests.h"
#include "util/ini_mgr.h"

namespace procedures {
namespace {

// Each case pairs the caption its window is found by (converted from UTF-8 before the lookup), the
// procedure run on its own thread, and the control that must be a push button closing the window.
struct Case {
  const char* caption;  // UTF-8
  std::function<void()> procedure;
  runtime::ControlId closeButton;
};

// The test itself drives each window and never types into it: it waits until the front end
// settles, finds the window by caption, clicks the close control, settles again and joins the
// procedure's thread before the next case starts.
TEST(ProcedureWindowsOnQt, EachOpensWithItsControlsAndClosesFromItsButton) {
  testing_support::widgetsApplication();
  testing_support::ScratchStore dir;
  testing_support::GlobalErrorsUp errors;
  ui::MessageWindowInstalled messageWindow;
  INIMgr.Init("radezo.INI");  // the help window's caption takes the organisation's name from the settings
  const Case cases[] = {
      {"Ingrese Fecha", [] { Win_Fecha(); }, FechaCtl::CANCELBUTTON},
      {"Insertando Registro", [] { UpdateBanco(); }, BancoCtl::CANCEL},
      {"Acerca de Sistema de SEC", [] { Win_Ayuda(); }, AyudaCtl::CANCEL},
      {"Genera la Declaracion Jurada", [] { Win_DeclaracionJurada(); }, DeclaracionCtl::CANCEL},
      {"Consulta de Empresas", [] { BrowseComercios(); }, ComerciosCtl::CLOSE},
      {"Insertando Registro",
       [] {
         // The request is set before the holder's form starts, so it opens as the insertion its
         // caption names.
         GlobalRequest = InsertRecord;
         UpdateTitular();
       },
       TitularCtl::CANCEL},
  };
  runtime::qt::QtFrontEnd front;
  // When the variable is set, the front end is given that folder; otherwise it keeps its own
  // setting.
  if (const char* pictures = std::getenv("VARNOBC_WINDOW_PICTURES")) front.setPictureDirectory(pictures);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // The dictionary is opened and closed on the procedure's own thread, around the procedure,
    // while this thread only drives the front end.
    runtime::startThread([&c] {
      dictionary::access::DctInit();
      c.procedure();
      dictionary::access::DctKill();
    });
    ASSERT_TRUE(front.settle());
    runtime::qt::QtWindow* window = front.window(runtime::fromUtf8(c.caption));
    ASSERT_NE(window, nullptr);
    // The cast yields null when the control is absent or is not a push button, and the next
    // assertion fails.
    auto* close = dynamic_cast<QPushButton*>(window->control(c.closeButton));
    ASSERT_NE(close, nullptr);
    close->click();
    ASSERT_TRUE(front.settle());
    // Joining comes after the second settle, once the click has let the procedure return, so no
    // thread is left when the next case starts.
    runtime::joinAllThreads();
  }
  // This pairs with the Init above.
  INIMgr.Kill();
}

}  // namespace
}  // namespace procedures
