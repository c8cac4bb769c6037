#pragma once
// Fonts, printers and PDF writers need the one application object of the process: a test program that draws
// report pages registers this environment, which makes it once and leaves it until exit.

#include <gtest/gtest.h>
#include <QGuiApplication>

namespace testing_support {

class GuiApplication : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "varnobc_test";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
  }
};

}  // namespace testing_support
