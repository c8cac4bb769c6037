#pragma once
// The Qt side of the running program, made on the main thread: the application object (unless one exists
// already), Qt's own dialogs in Spanish, and the front end. Destroy it only once every procedure has ended.

#include <QApplication>
#include <QTranslator>
#include <memory>
#include <string>

#include "qt_front_end/qt_front_end.h"

namespace runtime::qt {

class QtProgram {
 public:
  QtProgram();
  ~QtProgram();
  QtProgram(const QtProgram&) = delete;
  QtProgram& operator=(const QtProgram&) = delete;

  QtFrontEnd& frontEnd() { return *front_; }

  // Why no window could be shown (no display to show it on), in Spanish; empty when one can.
  static std::string missingScreen();

 private:
  std::unique_ptr<QApplication> application_;
  QTranslator translator_;
  std::unique_ptr<QtFrontEnd> front_;
};

}  // namespace runtime::qt
