#pragma once
// Widgets in the tests: one application for the whole program (off screen), and
// a message presenter that records the boxes and answers them.
#include "ui/messages.h"

#include <QApplication>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <cstdlib>

namespace vm::testsupport {

inline QApplication& WidgetApplication() {
  static int argc = 1;
  static char name[] = "chartdata_tests";
  static char* argv[] = {name, nullptr};
  if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: the test input devices outlive every static of the program.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// The push button of a window with this text; nullptr when it has none.
// Letters beyond ASCII typed one by one, as the keyboard gives them.
inline void TypeLetters(QWidget* field, const QString& text) {
  for (QChar letter : text)
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

inline QPushButton* FindButton(QWidget& window, const QString& text) {
  for (QPushButton* b : window.findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

// The first visible top-level window of this kind; nullptr while none shows (found by
// dynamic_cast: a window class made from a template has no meta-object of its own).
template <typename Window>
Window* VisibleWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* window = dynamic_cast<Window*>(w); window && window->isVisible()) return window;
  return nullptr;
}

class RecordingMessages : public MessagePresenter {
 public:
  RecordingMessages() { SetMessagePresenter(this); }
  ~RecordingMessages() override { SetMessagePresenter(nullptr); }
  void inform(QWidget*, const QString& text) override { shown << text; }
  bool confirm(QWidget*, const QString& text) override {
    shown << text;
    return answer;
  }
  bool ask(QWidget*, const QString&, const QString& text, bool) override {
    shown << text;
    return answer;
  }
  QStringList shown;
  bool answer = true;
};

}  // namespace vm::testsupport
