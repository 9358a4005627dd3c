#pragma once
// Answers every message box that comes up modally while it lives, with one button (or closes
// it when the box has no such button), and writes down what each box said and whose window
// it stood in front of.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

namespace vm::testsupport {

class BoxAnswerer {
 public:
  explicit BoxAnswerer(QMessageBox::StandardButton answer) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      asked << box->text();
      owners << (box->parentWidget() ? box->parentWidget()->window() : nullptr);
      if (QAbstractButton* b = box->button(answer)) b->click();
      else box->reject();
    });
    timer_.start();
  }
  QStringList asked;
  QList<QWidget*> owners;  // the window each box stood in front of

 private:
  QTimer timer_;
};

}  // namespace vm::testsupport
