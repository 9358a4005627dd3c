#pragma once
// One application object for the whole synastry test program, whichever test asks first.
#include <QApplication>

namespace vm::synastrytest {

inline QApplication& testApplication() {
  static int argc = 1;
  static char name[] = "synastry_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: the input devices a window brings up outlive every static.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace vm::synastrytest
