#pragma once
// The one QApplication of a test program that shows windows on the Qt front end: made on first use and left
// until the process ends (destroying it among the static objects at exit would outlive parts of Qt it needs).

#include <QApplication>

namespace testing_support {

inline QApplication& widgetsApplication() {
  static int argc = 1;
  static char name[] = "varnobc_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace testing_support
