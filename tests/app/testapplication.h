#pragma once
// One application object for the whole app test program, whichever test asks first.
#include <QApplication>

namespace vm::testsupport {

inline QApplication& SharedTestApplication() {
  static int argc = 1;
  static char name[] = "app_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: the input devices a modal window brings up outlive every static.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace vm::testsupport
