/*
 * Sets up Qt: a QApplication from fixed arguments if none exists, Qt's Spanish translation when
 * found, then the front end, dropped before the translator is removed.
 */
#include "qt_front_end/qt_program.h"

#include <QLibraryInfo>

namespace runtime::qt {
namespace {

// Static, because QApplication needs its argc and argv to outlive it.
int argumentCount = 1;
char programName[] = "varnobc";
char* arguments[] = {programName, nullptr};

}  // namespace

std::string QtProgram::missingScreen() {
  // Any one of these set counts as a screen.
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    if (!qEnvironmentVariableIsEmpty(name)) return {};
  }
  return "no hay pantalla donde mostrar la ventana principal (DISPLAY no está definido)";
}

QtProgram::QtProgram() {
  if (!QApplication::instance()) application_ = std::make_unique<QApplication>(argumentCount, arguments);
  // The toolkit's own dialogs (the printer set-up) speak the program's language when its translation is there.
  if (translator_.load(QLocale(QLocale::Spanish, QLocale::Argentina), "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&translator_);
  }
  front_ = std::make_unique<QtFrontEnd>();
}

QtProgram::~QtProgram() {
  front_.reset();
  QApplication::removeTranslator(&translator_);
}

}  // namespace runtime::qt
