#pragma once
// F1 in any window of the program presses that window's "Справка" button, so every help
// button is reached from the keyboard as well. Windows that give F1 a meaning of their own
// (the reading windows) keep it: their shortcut takes the key first.
#include <QObject>

class QAbstractButton;
class QWidget;

namespace vm {

class HelpKeyFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The visible, enabled "Справка" button of a window, or none.
QAbstractButton* HelpButtonOf(QWidget* window);

}  // namespace vm
