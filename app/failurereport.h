#pragma once
// How failures inside timers reach the user. A guarded timer stops, shows the system's
// failure box and ends the program when it is closed; the dispatcher, which guards
// nothing itself, passes its failures to the application's error report and runs on.
#include <QString>

class QTimer;
class QWidget;

namespace vm {

// The three-line text of the failure box, an empty line after the first.
QString failureBoxText();

// Shows the failure box and ends the program at once when it is closed.
[[noreturn]] void showFailureAndExit(QWidget* parent);

// The application's error report for a failure nothing else caught; the program runs on.
void reportUnhandledFailure(QWidget* parent, const QString& what);

// Runs the body of a guarded timer; any failure stops the timer and ends the program.
template <typename Body>
void runGuardedTimer(QTimer* timer, QWidget* parent, Body body);

}  // namespace vm

#include <QTimer>
#include <exception>

template <typename Body>
void vm::runGuardedTimer(QTimer* timer, QWidget* parent, Body body) {
  try {
    body();
  } catch (...) {
    if (timer) timer->stop();
    showFailureAndExit(parent);
  }
}
