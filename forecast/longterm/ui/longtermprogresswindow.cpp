/*
 * Shows the percentage of a running forecast and lets the user stop it. The button, Esc and
 * closing the window all lead to cancel(), which resets the bar, hides the window and then calls
 * onCancel. The window stops no work itself; that is up to the onCancel handler.
 */
#include "forecast/longterm/ui/longtermprogresswindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

LongTermProgressWindow::LongTermProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(QString::fromUtf8("Создание таблицы\nдолгосрочных астрологических влияний"), this);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  bar_ = new QProgressBar(this);
  bar_->setRange(0, 100);
  layout->addWidget(bar_);
  cancel_ = new QPushButton(QString::fromUtf8("Отмена"), this);
  layout->addWidget(cancel_, 0, Qt::AlignCenter);
  connect(cancel_, &QPushButton::clicked, this, &LongTermProgressWindow::cancel);
  setMinimumWidth(340);
}

void LongTermProgressWindow::setProgress(int percent) { bar_->setValue(percent); }
int LongTermProgressWindow::progress() const { return bar_->value(); }

void LongTermProgressWindow::cancel() {
  bar_->setValue(0);
  hide();
  // The handler may be unset, and calling an empty std::function throws.
  if (onCancel) onCancel();
}

void LongTermProgressWindow::closeEvent(QCloseEvent* event) {
  // The close is refused and cancel() hides the window instead, so it can be shown again. A
  // close() from code cancels too.
  event->ignore();
  cancel();
}

void LongTermProgressWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) cancel();
  else QWidget::keyPressEvent(event);
}

}  // namespace vm
