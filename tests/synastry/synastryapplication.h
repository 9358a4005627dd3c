#pragma once
// One application object for the synastry computation tests (the sheet draws text, which
// needs the platform's fonts), whichever test asks first.
#include <QGuiApplication>

namespace vm::synastrytest {

inline QGuiApplication& SharedTestApplication() {
  static int argc = 1;
  static char name[] = "synastry_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: the platform's devices outlive every static.
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  return *app;
}

}  // namespace vm::synastrytest
